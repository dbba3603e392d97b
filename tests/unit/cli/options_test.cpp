/*
 * Checks parseOptions and runCommandLine: flags with one or two dashes, a value after "=" or in
 * the next argument, and parsing that stops at the first argument that is not a flag. Each case
 * runs on a fresh RecordingConsole, so the errors and output it collects belong to that case
 * alone. An exitCode of -1 means parsing finished without asking to exit, while 0 and 2 come with
 * the usage text on the error stream.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "support/recording_console.h"

namespace {

// The usage text expected after every error and for help; it names the program "prog", the first
// argument parse inserts, and lists the flags in alphabetical order with their defaults.
const std::string kUsage =
    "Usage of prog:\n"
    "  -n int\n"
    "    \tnumber of -search results to print, 0 for all (default 20)\n"
    "  -out string\n"
    "    \tself-test report path (default stdout)\n"
    "  -search string\n"
    "    \tprint the best matches for the query, a kaomoji and its label per line, and exit\n"
    "  -selftest\n"
    "    \trun the headless data self-test and exit\n"
    "  -version\n"
    "    \tprint the version and exit\n";

// Takes the arguments by value so the program name can be put in front, as a real argv has it,
// without touching the case table.
ParsedCommandLine parse(std::vector<std::string> args, RecordingConsole& console) {
  args.insert(args.begin(), "prog");
  return parseOptions(args, console);
}

}  // namespace

TEST(Options, ParsesTheForms) {
  // A value joined by "=" keeps any later "=" signs, booleans accept F and 1, and "-out=" sets an
  // empty path; parsing stops at a plain word, at "--" or at a lone "-", leaving later flags
  // unread, and a text flag takes the next argument even when it looks like a flag.
  const struct {
    std::vector<std::string> args;
    bool version, selftest;
    std::string out;
  } cases[] = {
      {{}, false, false, ""},
      {{"-version"}, true, false, ""},
      {{"--selftest", "-out", "r.json"}, false, true, "r.json"},
      {{"-out=a=b", "-selftest=true"}, false, true, "a=b"},
      {{"-selftest=F", "--version=1"}, true, false, ""},
      {{"-out="}, false, false, ""},
      {{"-selftest", "word", "-version"}, false, true, ""},
      {{"-selftest", "--", "-version"}, false, true, ""},
      {{"-", "-version"}, false, false, ""},
      {{"-out", "-version"}, false, false, "-version"},
  };
  for (const auto& c : cases) {
    RecordingConsole console;
    const ParsedCommandLine p = parse(c.args, console);
    // None of these cases asks the caller to exit.
    EXPECT_EQ(p.exitCode, -1);
    EXPECT_EQ(p.options.version, c.version);
    EXPECT_EQ(p.options.selftest, c.selftest);
    EXPECT_EQ(p.options.out, c.out);
    EXPECT_EQ(console.errors, "");
  }
}

// Each failure exits with 2 and prints one message line, then the usage; help exits with 0 and
// prints only the usage, still on the error stream. Help is acted on as soon as it is read, so the
// unknown flag after --help is never reported, and -n must be a decimal number of at least 0 that
// fits its field.
TEST(Options, ErrorsAndHelp) {
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{"-bogus"}, 2, "flag provided but not defined: -bogus\n" + kUsage},
      {{"-out"}, 2, "flag needs an argument: -out\n" + kUsage},
      {{"-selftest=yes"}, 2, "invalid boolean value \"yes\" for -selftest: parse error\n" + kUsage},
      {{"-search", "cat", "-n", "x"}, 2, "invalid value \"x\" for flag -n: parse error\n" + kUsage},
      {{"-n=5x"}, 2, "invalid value \"5x\" for flag -n: parse error\n" + kUsage},
      {{"-n", "-1"}, 2, "invalid value \"-1\" for flag -n: must be 0 or more\n" + kUsage},
      {{"-n=99999999999999999999"}, 2, "invalid value \"99999999999999999999\" for flag -n: value out of range\n" + kUsage},
      {{"-search"}, 2, "flag needs an argument: -search\n" + kUsage},
      {{"-search", "cat", "-n"}, 2, "flag needs an argument: -n\n" + kUsage},
      {{"---x"}, 2, "bad flag syntax: ---x\n" + kUsage},
      {{"-h"}, 0, kUsage},
      {{"--help", "-bogus"}, 0, kUsage},
  };
  for (const auto& c : cases) {
    RecordingConsole console;
    const ParsedCommandLine p = parse(c.args, console);
    // The first argument labels a failing case.
    EXPECT_EQ(p.exitCode, c.code) << c.args[0];
    EXPECT_EQ(console.errors, c.err);
    // Nothing reaches the output stream, not even for help.
    EXPECT_EQ(console.output, "");
  }
}

// Defaults are search off, an empty query and 20 lines; the word "dog" after the query ends
// parsing, so the -n 3 behind it is ignored, and "007" reads as decimal 7.
TEST(Options, ParsesTheSearch) {
  const struct {
    std::vector<std::string> args;
    bool search;
    std::string query;
    int64_t lines;
  } cases[] = {
      {{}, false, "", 20},
      {{"-search", "table flip"}, true, "table flip", 20},
      {{"--search=cat", "-n", "3"}, true, "cat", 3},
      {{"-n=0", "-search", ""}, true, "", 0},
      {{"-search", "-n"}, true, "-n", 20},  // a text option takes the next argument as it is
      {{"-search", "cat", "dog", "-n", "3"}, true, "cat", 20},
      {{"-n", "007"}, false, "", 7},
  };
  for (const auto& c : cases) {
    RecordingConsole console;
    const ParsedCommandLine p = parse(c.args, console);
    EXPECT_EQ(p.exitCode, -1);
    EXPECT_EQ(p.options.search, c.search);
    EXPECT_EQ(p.options.query, c.query);
    EXPECT_EQ(p.options.lines, c.lines);
  }
}

// With both -selftest and -version only the version is printed and the exit code is 0; -out
// without -selftest, like no flags at all, returns -1 and runs no command-line mode.
TEST(CommandLine, VersionWinsAndOutAloneStartsTheTray) {
  RecordingConsole console;
  EXPECT_EQ(runCommandLine({"prog", "-selftest", "-version"}, console), 0);
  EXPECT_EQ(console.output, "Tindrel 1.0.1\n");
  EXPECT_EQ(runCommandLine({"prog", "-out", "x.json"}, console), -1);
  EXPECT_EQ(runCommandLine({"prog"}, console), -1);
}

TEST(CommandLine, AFailedWriteOfTheVersionOrReportFails) {
  // outResult makes writes to the output fail with the given message; runCommandLine then exits
  // with 1 and says what it was writing.
  for (const char* mode : {"-version", "-selftest"}) {
    RecordingConsole console;
    console.outResult = fail("No space left on device");
    EXPECT_EQ(runCommandLine({"prog", mode}, console), 1) << mode;
    EXPECT_EQ(console.errors, std::string(mode) == "-version"
                                  ? "could not write the version: No space left on device\n"
                                  : "selftest failed: could not write the report: No space left on device\n");
  }
}
