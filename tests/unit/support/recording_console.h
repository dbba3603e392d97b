#pragma once

#include <string>

#include "cli/console.h"

// Keeps what the command line writes, for comparison.
class RecordingConsole final : public Console {
 public:
  void out(std::string_view text) override { output += text; }
  void err(std::string_view text) override { errors += text; }
  std::string output, errors;
};
