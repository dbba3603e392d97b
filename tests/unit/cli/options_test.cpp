#include "cli/options.h"

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "support/recording_console.h"

namespace {

const std::string kUsage =
    "Usage of prog:\n"
    "  -out string\n"
    "    \tself-test report path (default stdout)\n"
    "  -selftest\n"
    "    \trun the headless data self-test and exit\n"
    "  -version\n"
    "    \tprint the version and exit\n";

ParsedCommandLine parse(std::vector<std::string> args, RecordingConsole& console) {
  args.insert(args.begin(), "prog");
  return parseOptions(args, console);
}

}  // namespace

TEST(Options, ParsesTheForms) {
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
    EXPECT_EQ(p.exitCode, -1);
    EXPECT_EQ(p.options.version, c.version);
    EXPECT_EQ(p.options.selftest, c.selftest);
    EXPECT_EQ(p.options.out, c.out);
    EXPECT_EQ(console.errors, "");
  }
}

TEST(Options, ErrorsAndHelp) {
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{"-bogus"}, 2, "flag provided but not defined: -bogus\n" + kUsage},
      {{"-out"}, 2, "flag needs an argument: -out\n" + kUsage},
      {{"-selftest=yes"}, 2, "invalid boolean value \"yes\" for -selftest: parse error\n" + kUsage},
      {{"---x"}, 2, "bad flag syntax: ---x\n" + kUsage},
      {{"-h"}, 0, kUsage},
      {{"--help", "-bogus"}, 0, kUsage},
  };
  for (const auto& c : cases) {
    RecordingConsole console;
    const ParsedCommandLine p = parse(c.args, console);
    EXPECT_EQ(p.exitCode, c.code) << c.args[0];
    EXPECT_EQ(console.errors, c.err);
    EXPECT_EQ(console.output, "");
  }
}

TEST(CommandLine, VersionWinsAndOutAloneStartsTheTray) {
  RecordingConsole console;
  EXPECT_EQ(runCommandLine({"prog", "-selftest", "-version"}, console), 0);
  EXPECT_EQ(console.output, "Tindrel 1.0.1\n");
  EXPECT_EQ(runCommandLine({"prog", "-out", "x.json"}, console), -1);
  EXPECT_EQ(runCommandLine({"prog"}, console), -1);
}
