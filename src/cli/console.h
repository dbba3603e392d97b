#pragma once

#include <string_view>

// Where the command line writes: the standard handles the process was started with.
class Console {
 public:
  virtual void out(std::string_view text) = 0;
  virtual void err(std::string_view text) = 0;

 protected:
  ~Console() = default;
};
