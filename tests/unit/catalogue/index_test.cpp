/*
 * Tests loadIndex, which builds entries, search texts (hay), category counts and a
 * text-to-positions lookup from catalogue JSON. It also tests readData, which uses kaomoji.json
 * from a TempConfig folder when present and the built-in catalogue otherwise. Further tests cover
 * the limits of 200,000 entries and of kMaxUserCatalogueBytes, and truncated, oversized or
 * malformed input.
 */
#include "catalogue/index.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/files.h"
#include "catalogue/builtin.h"
#include "catalogue/builtin_json.h"
#include "support/temp_config.h"

namespace {

// The caller's unique_ptr owns the loaded index, so the returned reference stays valid as long as
// keep does.
const Index& load(std::unique_ptr<const Index>& keep, std::string_view json) {
  auto r = loadIndex(json);
  EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().message);
  keep = r ? std::move(*r) : nullptr;
  return *keep;
}

}  // namespace

TEST(LoadIndex, BuildsSearchTextsCategoriesAndTextPositions) {
  std::unique_ptr<const Index> keep;
  const Index& ix = load(keep, R"j([
    {"t":"(ÒwÓ)","c":"Mixed","g":["Loud","b"],"l":["Big Eyes","x"]},
    {"t":"a","c":"b b","g":[],"l":["one","two"]},
    {"t":"a","c":"Mixed"},
    null,
    {"T":"z","C":"b b","extra":[1,2]}
  ])j");
  ASSERT_EQ(ix.Entries.size(), 5u);
  // hay joins the lower-cased text, category, tags and labels with single spaces. An empty or
  // missing field leaves an empty slot, which gives the double space in entry 1, two trailing
  // spaces in entry 2 and three spaces for the null entry.
  EXPECT_EQ(ix.hay(0), "(òwó) mixed loud b big eyes x");
  EXPECT_EQ(ix.hay(1), "a b b  one two");
  EXPECT_EQ(ix.hay(2), "a mixed  ");
  EXPECT_EQ(ix.hay(3), "   ");
  // "T" and "C" are still read, so key matching ignores case, and "extra" is skipped.
  EXPECT_EQ(ix.Entries[4].T, "z");
  EXPECT_EQ(ix.Entries[4].C, "b b");

  // Mixed has 2 entries (0 and 2), "b b" has 2 (1 and 4) and "" has 1 (3). Mixed leads the tie
  // because 'M' (0x4D) sorts before 'b' (0x62).
  ASSERT_EQ(ix.Cats.size(), 3u);  // larger first, then byte order: upper case before lower case
  EXPECT_EQ(ix.Cats[0].Name, "Mixed");
  EXPECT_EQ(ix.Cats[0].Count, 2);
  EXPECT_EQ(ix.Cats[1].Name, "b b");
  EXPECT_EQ(ix.Cats[2].Name, "");
  EXPECT_EQ(ix.Cats[2].Count, 1);

  const auto a = ix.byText.find("a");
  // Positions for a shared text come back in ascending order.
  EXPECT_EQ(std::vector<int32_t>(a.begin(), a.end()), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ix.byText.find("(ÒwÓ)").size(), 1u);
  EXPECT_TRUE(ix.byText.find("missing").empty());
}

TEST(LoadIndex, EqualCountsSortByBytes) {
  std::unique_ptr<const Index> keep;
  const Index& ix = load(keep, R"([{"t":"1","c":"thinking"},{"t":"2","c":"fighting"},{"t":"3","c":"fight"},
                                   {"t":"4","c":"Zed"}])");
  std::vector<std::string> names;
  for (const Category& c : ix.Cats) names.emplace_back(c.Name);
  // All counts are 1, so byte order decides: "Zed" comes first for its capital, and "fight"
  // precedes "fighting" as its prefix.
  EXPECT_EQ(names, (std::vector<std::string>{"Zed", "fight", "fighting", "thinking"}));
}

TEST(LoadIndex, Errors) {
  EXPECT_EQ(loadIndex("[]").error().message, "kaomoji data is empty");
  EXPECT_EQ(loadIndex("null").error().message, "kaomoji data is empty");
  // Each of these is refused: a non-array, a wrong field kind, a trailing comma, a string entry
  // and an array entry.
  for (const char* bad : {"", "{}", R"([{"t":1}])", R"([{"g":"x"}])", R"([{"t":"a"},])", "[\"x\"]", "[[]]"})
    EXPECT_FALSE(loadIndex(bad).has_value()) << bad;
}

TEST(ReadData, UserCatalogueReplacesTheBuiltInOne) {
  TempConfig cfg;
  const size_t builtIn = builtinIndex().value()->Entries.size();
  EXPECT_EQ(readData().value()->Entries.size(), builtIn);  // no file

  cfg.write("kaomoji.json", R"([{"t":"x","c":"y","g":[],"l":[]}])");
  EXPECT_EQ(readData().value()->Entries.size(), 1u);

  for (const char* broken : {"[]", "null", "[{", R"([{"t":5}])"}) {
    cfg.write("kaomoji.json", broken);
    // A broken user file is an error rather than a fallback to the built-in catalogue.
    EXPECT_FALSE(readData().has_value()) << broken;  // never silently replaced
  }
}

TEST(LoadIndex, AtMostTwoHundredThousandEntries) {
  const auto catalogue = [](size_t n, const char* entry) {
    std::string s = "[";
    // Each entry is followed by a comma, and the last comma is then replaced by ']'.
    for (size_t i = 0; i < n; ++i) (s += entry) += ',';
    s.back() = ']';
    return s;
  };
  const auto full = loadIndex(catalogue(200000, R"({"t":"x"})"));
  ASSERT_TRUE(full.has_value()) << full.error().message;
  EXPECT_EQ((*full)->Entries.size(), 200000u);
  // 200,001 entries are refused whatever they are, so {} and null entries count toward the limit
  // too.
  for (const char* entry : {R"({"t":"x"})", "{}", "null"})
    EXPECT_EQ(loadIndex(catalogue(200001, entry)).error().message, "kaomoji data has more than 200,000 entries") << entry;
}

TEST(ReadData, AUserCatalogueOverSixtyFourMegabytesIsRefused) {
  TempConfig cfg;
  cfg.write("kaomoji.json", R"([{"t":"x","c":"y"}])");
  // At exactly kMaxUserCatalogueBytes the file is read and then fails as JSON; one byte more gives
  // the size error.
  std::filesystem::resize_file(toPath(cfg.file("kaomoji.json")), kMaxUserCatalogueBytes);  // spaces would do; zeros cost no disk
  EXPECT_NE(readData().error().message, "kaomoji.json is larger than 64 MB");  // at the limit: read, and refused as JSON
  std::filesystem::resize_file(toPath(cfg.file("kaomoji.json")), kMaxUserCatalogueBytes + 1);
  EXPECT_EQ(readData().error().message, "kaomoji.json is larger than 64 MB");
}

TEST(ReadData, UnreadableUserFileFallsBackToTheBuiltInOne) {
  TempConfig cfg;
  // A folder in place of the file makes the read fail, and readData then falls back instead of
  // failing as it does for broken contents.
  ASSERT_TRUE(makeDirs(cfg.file("kaomoji.json")));  // a folder where the file should be
  EXPECT_TRUE(readData().has_value());
  cfg.makeUnavailable();
  EXPECT_TRUE(readData().has_value());
}

TEST(LoadIndex, HostileInputsGiveErrorsNotCrashes) {
  const std::string_view builtin = builtinCatalogue();
  // Every truncation of a real catalogue is refused with a message.
  const std::string_view head = builtin.substr(0, 600);
  // Every prefix of the first 600 bytes, taken 7 bytes apart, is incomplete JSON and must give a
  // non-empty message.
  for (size_t cut = 0; cut < head.size(); cut += 7) {
    auto r = loadIndex(head.substr(0, cut));
    ASSERT_FALSE(r.has_value()) << cut;
    EXPECT_FALSE(r.error().message.empty());
  }
  // About 50 MB: the built-in entries many times over, as one array, past the entry limit.
  std::string big = "[";
  // The outer brackets are dropped so that copies of the body can be joined with commas into one
  // array.
  const std::string_view body = builtin.substr(1, builtin.size() - 2);
  while (big.size() < (50u << 20)) (big += body) += ',';
  big.back() = ']';
  EXPECT_EQ(loadIndex(big).error().message, "kaomoji data has more than 200,000 entries");
  // Invalid UTF-8 and control bytes outside strings.
  EXPECT_FALSE(loadIndex("[\xff]"));
  EXPECT_FALSE(loadIndex(std::string("[\0]", 3)));
  EXPECT_EQ(loadIndex("[{\"t\":\"\xC3\"}]").value()->Entries[0].T, "\xEF\xBF\xBD");
}
