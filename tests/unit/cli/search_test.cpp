/*
 * Runs -search end to end through runCommandLine over a catalogue written to a temporary config
 * folder, and checks the exit code and the lines printed. Each result line is the kaomoji text, a
 * tab and its first label, with nothing after the tab when the entry has no label.
 */
#include "cli/search.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/files.h"
#include "catalogue/builtin_json.h"
#include "catalogue/index.h"
#include "cli/command_line.h"
#include "cli/stdio_console.h"
#include "support/recording_console.h"
#include "support/temp_config.h"

namespace {

// Inside-word match first in the file, whole words after it; a tab in a label.
const char* kCatalogue = R"j([
  {"t":"(=^･ω･^=)","c":"animals","g":["scat"],"l":["Scatter"]},
  {"t":"ʕ•ᴥ•ʔ","c":"bears","g":["bear"],"l":["Bear face"]},
  {"t":"(=①ω①=)","c":"cats","g":["cat"],"l":["Wide-eyed\tcat","Cat"]},
  {"t":"(^・ω・^ )","c":"cats","g":["catnap"],"l":[]},
  {"t":"cat\nface","c":"misc","g":[],"l":["Two lines"]}
])j";

struct Outcome {
  int code;
  std::string out, err;
};

// A fresh console per call keeps output from earlier calls out of the result.
Outcome search(std::vector<std::string> args) {
  args.insert(args.begin(), "prog");
  RecordingConsole console;
  const int code = runCommandLine(args, console);
  return {code, console.output, console.errors};
}

}  // namespace

TEST(Search, PrintsTheBestMatchesOfTheUsersCatalogue) {
  TempConfig cfg;
  cfg.write("kaomoji.json", kCatalogue);
  // In the expected lines the tab inside a label and the line feed inside a text come out as
  // spaces, so each result stays one line with one tab; the query ignores case, "cats" gives the
  // same list as "cat", -n 0 prints every match, and no match exits with 1 and prints nothing.
  const struct {
    std::vector<std::string> args;
    int code;
    std::string out;
  } cases[] = {
      {{"-search", "cat"}, 0,
       "(=①ω①=)\tWide-eyed cat\n(^・ω・^ )\t\n(=^･ω･^=)\tScatter\ncat face\tTwo lines\n"},
      {{"-search", "CAT", "-n", "2"}, 0, "(=①ω①=)\tWide-eyed cat\n(^・ω・^ )\t\n"},
      {{"-n=1", "--search=bear"}, 0, "ʕ•ᴥ•ʔ\tBear face\n"},
      {{"-search", "cats", "-n", "0"}, 0,
       "(=①ω①=)\tWide-eyed cat\n(^・ω・^ )\t\n(=^･ω･^=)\tScatter\ncat face\tTwo lines\n"},
      {{"-search", "", "-n", "2"}, 0, "(=^･ω･^=)\tScatter\nʕ•ᴥ•ʔ\tBear face\n"},  // catalogue order
      {{"-search", "unicorn"}, 1, ""},
      {{"-search", "cat", "-n", "x"}, 2, ""},
  };
  for (const auto& c : cases) {
    const Outcome r = search(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[1];
    EXPECT_EQ(r.out, c.out) << c.args[1];
  }
}

TEST(Search, DefaultsToTwentyLinesOfTheBuiltInCatalogue) {
  TempConfig cfg;  // no user catalogue
  // The expected list comes from the same FilterBest call with an empty query, cut to at most 20
  // entries, so the test follows whatever order the built-in catalogue ranks to.
  const auto ix = loadIndex(builtinCatalogue()).value();
  const Positions all = ix->FilterBest("", "");
  const Outcome r = search({"-search", ""});
  EXPECT_EQ(r.code, 0);
  std::string want;
  for (size_t k = 0; k < std::min<size_t>(20, all.size()); ++k) {
    const Entry& e = ix->Entries[static_cast<size_t>(all[k])];
    want += std::string(e.T) + "\t" + std::string(e.L.empty() ? "" : e.L.front()) + "\n";
  }
  EXPECT_EQ(r.out, want);
}

// A catalogue that does not parse and a failed write of the results both exit with 2, unlike the 1
// for no matches.
TEST(Search, FailuresExitWithTwo) {
  TempConfig cfg;
  cfg.write("kaomoji.json", "[{");
  Outcome r = search({"-search", "cat"});
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.starts_with("Could not load kaomoji data: ")) << r.err;
  EXPECT_EQ(r.out, "");

  cfg.write("kaomoji.json", kCatalogue);
  RecordingConsole console;
  console.outResult = fail("Broken pipe");
  // runSearch is called directly with the query and line count, skipping option parsing.
  EXPECT_EQ(runSearch("cat", 20, console), 2);
  EXPECT_EQ(console.errors, "search failed: could not write the results: Broken pipe\n");
}

#ifndef _WIN32
// The real streams: a write to a full device fails the command.
TEST(StdioConsole, AFullDeviceFailsTheVersionAndTheReport) {
  // /dev/full opens but fails each write with ENOSPC, so the real stdio stream reports the error
  // the recording console only simulates.
  TempConfig tmp;
  for (const char* mode : {"-version", "-selftest"}) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    const std::string errPath = joinPath(tmp.root(), "err.txt");
    std::FILE* err = std::fopen(errPath.c_str(), "w");
    ASSERT_NE(err, nullptr);
    StdioConsole console(full, err);
    EXPECT_EQ(runCommandLine({"prog", mode}, console), 1) << mode;
    std::fclose(full);
    // The error file is closed before it is read so any buffered text has reached it.
    std::fclose(err);
    EXPECT_NE(readFile(errPath).value().find("No space left on device"), std::string::npos) << mode;
  }
}
#endif
