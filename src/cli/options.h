#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/search.h"

struct Options {
  bool version = false;
  bool selftest = false;
  std::string out;
  bool search = false;  // -search was given, even with an empty query
  std::string query;
  int64_t lines = kDefaultSearchLines;  // -n
};

// What the command line asks for: act on the options, or end at once with a code
// (after a help request or a bad command line, the parser has already written its text).
struct ParsedCommandLine {
  Options options;
  int exitCode = -1;  // -1: go on
};

// args[0] is the program's path.
ParsedCommandLine parseOptions(const std::vector<std::string>& args, Console& console);
