#pragma once

#include <string_view>

#include "base/error.h"

// Where the command line writes: the standard handles the process was started with.
class Console {
 public:
  virtual void out(std::string_view text) = 0;
  virtual void err(std::string_view text) = 0;
  // Once the output is complete: whether all of it arrived (a full disk or a
  // closed pipe fails here), with the reason when it did not.
  virtual Status finishOut() { return {}; }

 protected:
  ~Console() = default;
};
