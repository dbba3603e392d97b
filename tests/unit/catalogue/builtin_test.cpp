// The built-in catalogue: the properties the program relies on. Its figures are data and are
// checked by tools/check_catalogue.py; the report's figures come from the loaded index.
#include <gtest/gtest.h>

#include "catalogue/builtin.h"
#include "catalogue/builtin_json.h"
#include "catalogue/index.h"
#include "catalogue/query.h"
#include "cli/selftest.h"
#include "support/same_index.h"

namespace {

// The index the program uses: prepared by the build and read in place.
const Index& builtin() {
  static const std::unique_ptr<const Index> index = builtinIndex().value();
  return *index;
}

}  // namespace

TEST(BuiltinCatalogue, PreparedIndexEqualsTheOneLoadedFromTheJson) {
  const std::unique_ptr<const Index> parsed = loadIndex(builtinCatalogue()).value();
  expectSameIndex(builtin(), *parsed);
}

TEST(BuiltinCatalogue, EmbeddedCompactly) {
  const std::string_view data = builtinCatalogue();
  EXPECT_TRUE(data.starts_with("[{\"t\":"));
  EXPECT_TRUE(data.ends_with("]}]"));  // the last entry's label list, the entry, the array
  EXPECT_EQ(data.find('\n'), std::string_view::npos);
  EXPECT_GE(builtin().Entries.size(), 5000u);
  EXPECT_GE(builtin().Cats.size(), 80u);
}

TEST(BuiltinCatalogue, EveryShorthandAndSelftestQueryFindsEnough) {
  std::vector<std::string> queries(std::begin(kSelftestQueries), std::end(kSelftestQueries));
  for (const Alias& a : aliases) queries.emplace_back(a.shorthand);
  for (const std::string& q : queries) EXPECT_GE(builtin().Filter(q, "").size(), 20u) << q;
  for (const char* q : {"creepy smile", "table flip", "bear hug", "cat dance", "sad rain"})
    EXPECT_GE(builtin().Filter(q, "").size(), 3u) << q;
}

TEST(BuiltinCatalogue, SelftestReportFigures) {
  const Index& ix = builtin();
  auto figures = [&](std::string_view q) {
    const size_t n = ix.Filter(q, "").size();
    return "{\"matches\":" + std::to_string(n) + ",\"shown\":" + std::to_string(std::min<size_t>(n, 600)) + "}";
  };
  const std::string expected = "{\"version\":\"1.0.1\",\"total\":" + std::to_string(ix.Entries.size()) +
                               ",\"categories\":" + std::to_string(ix.Cats.size()) + ",\"queries\":{\"\":" + figures("") +
                               ",\"cat\":" + figures("cat") + ",\"creepy smile\":" + figures("creepy smile") +
                               ",\"e\":" + figures("e") + ",\"gf\":" + figures("gf") + ",\"sad\":" + figures("sad") +
                               ",\"shrug\":" + figures("shrug") + "}";
  const std::string report = selftestReport(ix).value();
  EXPECT_EQ(report.substr(0, report.find(",\"favorites\"")), expected);
  EXPECT_EQ(ix.Filter("", "").size(), ix.Entries.size());
}
