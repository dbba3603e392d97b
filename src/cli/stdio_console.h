#pragma once

#include <cstdio>

#include "cli/console.h"

// The C streams, standard output and standard error unless told otherwise.
class StdioConsole final : public Console {
 public:
  explicit StdioConsole(std::FILE* out = stdout, std::FILE* err = stderr) : out_(out), err_(err) {}
  void out(std::string_view text) override;
  void err(std::string_view text) override;
  Status finishOut() override;

 private:
  std::FILE* out_;
  std::FILE* err_;
};
