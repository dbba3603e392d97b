/*
 * Acts on the parsed command line: version, self-test and search are checked in that order, so
 * -version wins over the others. Each one writes its output and returns an exit code; with none of
 * them, -1 lets the tray application start.
 */
#include "cli/command_line.h"

#include "cli/options.h"
#include "cli/search.h"
#include "cli/selftest.h"

int runCommandLine(const std::vector<std::string>& args, Console& console) {
  const ParsedCommandLine parsed = parseOptions(args, console);
  if (parsed.exitCode >= 0) return parsed.exitCode;
  if (parsed.options.version) {
    console.out(std::string(kProgramName) + " " + std::string(kVersion) + "\n");
    // Writing can succeed while delivery fails, as with a closed pipe; finishOut reports that
    // here.
    if (auto r = console.finishOut(); !r) {
      console.err("could not write the version: " + r.error().message + "\n");
      return 1;
    }
    return 0;
  }
  if (parsed.options.selftest) {
    if (auto r = runSelftest(parsed.options.out, console); !r) {
      console.err("selftest failed: " + r.error().message + "\n");
      return 1;
    }
    return 0;
  }
  if (parsed.options.search) return runSearch(parsed.options.query, parsed.options.lines, console);
  return -1;
}
