#pragma once

#include <string>

#include "cli/console.h"

// Keeps what the command line writes, for comparison; outResult stands for how
// the output ends (set an error to play a full disk).
class RecordingConsole final : public Console {
 public:
  void out(std::string_view text) override { output += text; }
  void err(std::string_view text) override { errors += text; }
  Status finishOut() override { return outResult; }
  std::string output, errors;
  Status outResult;
};
