/*
 * Checks the JSON report of the headless self-test: its exact text for a small catalogue, its
 * failures, the rounding behind the contrast check, where it is written, and that only the
 * built-in catalogue is read. The report is one line ending in a line feed, holding the version,
 * counts, a fixed set of queries with matches and shown figures, a favourites round-trip check and
 * the theme block.
 */
#include "cli/selftest.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.h"
#include "catalogue/builtin.h"
#include "catalogue/index.h"
#include "cli/command_line.h"
#include "cli/selfchecks.h"
#include "support/recording_console.h"
#include "support/temp_config.h"

namespace {

// The theme block closes every report and does not depend on the catalogue, so each expected
// report ends with it.
const std::string kThemes =
    R"("theme":{"blue":{"accent":"#3fa9f5","accent_dim":"#1c4c6e","panel":"#0c1317","bg":"#070b0d",)"
    R"("text":"#e2f2fd","secondary":"#80c6f8","selected":"#163143","hover":"#11212c","contrast":16.37},)"
    R"("default":{"accent":"#ff6fae","accent_dim":"#72314e","panel":"#180c11","bg":"#0d070a",)"
    R"("text":"#ffe9f2","secondary":"#ff9fc9","selected":"#461f30","hover":"#2e1520","contrast":16.54}},)"
    R"("contrast_ok":true})";

// Loads the catalogue into an index and passes a load error on unchanged, so load errors and
// report errors arrive through one Result.
Result<std::string> reportFor(std::string_view catalogue) {
  auto ix = loadIndex(catalogue);
  if (!ix) return std::unexpected(ix.error());
  return selftestReport(**ix);
}

}  // namespace

TEST(Selftest, ReportOnASmallCatalogue) {
  const auto report = reportFor(R"j([
    {"t":"(=^･ω･^=)","c":"cats","g":["cats","cat"],"l":["Creepy smile"]},
    {"t":"(´;ω;`)","c":"sad","g":["sad","gf"],"l":[]}
  ])j");
  ASSERT_TRUE(report.has_value()) << report.error().message;
  // Queries appear in sorted key order, and "shrug" is listed with zeros even though nothing here
  // matches it.
  EXPECT_EQ(*report,
            R"({"version":"1.0.1","total":2,"categories":2,"queries":{"":{"matches":2,"shown":2},)"
            R"("cat":{"matches":1,"shown":1},"creepy smile":{"matches":1,"shown":1},"e":{"matches":1,"shown":1},)"
            R"("gf":{"matches":1,"shown":1},"sad":{"matches":1,"shown":1},"shrug":{"matches":0,"shown":0}},)"
            R"("favorites":{"count":2,"pinned_ok":true,"roundtrip_ok":true},)" +
                kThemes + "\n");
}

TEST(Selftest, FavouritesCheckNeedsTwoUniqueTexts) {
  // A single entry fails, and so does a catalogue whose texts run a, a, b, b, although it holds
  // two different texts.
  for (const char* catalogue : {R"([{"t":"a"}])", R"([{"t":"a"},{"t":"a"},{"t":"b"},{"t":"b"}])"}) {
    const auto report = reportFor(catalogue);
    ASSERT_FALSE(report.has_value());
    EXPECT_EQ(report.error().message, "favorites: not enough unique faces");
  }
  // An empty catalogue fails earlier, with its own message.
  EXPECT_EQ(reportFor("[]").error().message, "kaomoji data is empty");
}

// roundContrast rounds to two decimals and checkContrast compares that rounded figure with 4.5, so
// 4.495 passes as 4.5 while 4.4949 becomes 4.49 and fails.
TEST(Selftest, ContrastThresholdAppliesToTheRoundedFigure) {
  EXPECT_DOUBLE_EQ(roundContrast(4.495), 4.5);
  EXPECT_DOUBLE_EQ(roundContrast(16.5433), 16.54);
  EXPECT_TRUE(checkContrast("x", "text/panel", roundContrast(4.495)));
  EXPECT_EQ(checkContrast("x", "text/panel", roundContrast(4.4949)).error().message,
            "theme x: text/panel contrast 4.49 below 4.5");
}

TEST(Selftest, WritesTheReportFileOrNothing) {
  TempConfig tmp;
  RecordingConsole console;
  const std::string path = joinPath(tmp.root(), "r.json");
  EXPECT_EQ(runCommandLine({"prog", "-selftest", "-out", path}, console), 0);
  const std::string report = readFile(path).value();
  // find returns the first line feed, so it being the last byte shows the report has exactly one.
  EXPECT_EQ(report.find('\n'), report.size() - 1);  // one line feed, at the end
  EXPECT_EQ(console.output, "");

  const std::string missing = joinPath(tmp.root(), "no/such/r.json");
  // A path whose folder does not exist exits with 1, gives the reason after "selftest failed: "
  // and leaves no file.
  EXPECT_EQ(runCommandLine({"prog", "-selftest", "-out", missing}, console), 1);
  EXPECT_TRUE(console.errors.starts_with("selftest failed: ")) << console.errors;
  EXPECT_FALSE(readFile(missing).has_value());
}

TEST(Selftest, IgnoresTheUsersCatalogueAndLeavesNoTemporaryFolder) {
  TempConfig cfg;
  cfg.write("kaomoji.json", "[broken");
  // Counts entries in the system temporary folder whose names start with kao-fav; equal counts
  // before and after show the run left no such folder behind.
  const auto favFolders = [] {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
      n += fromPath(e.path().filename()).starts_with("kao-fav");
    return n;
  };
  const size_t before = favFolders();
  RecordingConsole console;
  EXPECT_EQ(runCommandLine({"prog", "-selftest"}, console), 0);
  // The broken user catalogue does not stop the run: the output equals the report of the built-in
  // index.
  EXPECT_EQ(console.output, selftestReport(*builtinIndex().value()).value());
  EXPECT_EQ(favFolders(), before);
}
