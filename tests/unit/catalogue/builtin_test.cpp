// The built-in catalogue: its figures are pinned here and change with it, in the same commit.
#include <gtest/gtest.h>

#include "catalogue/builtin.h"
#include "catalogue/index.h"
#include "catalogue/query.h"
#include "cli/selftest.h"

namespace {

const Index& builtin() {
  static const std::unique_ptr<const Index> index = loadIndex(builtinCatalogue()).value();
  return *index;
}

}  // namespace

TEST(BuiltinCatalogue, EmbeddedCompactly) {
  const std::string_view data = builtinCatalogue();
  EXPECT_TRUE(data.starts_with("[{\"t\":"));
  EXPECT_TRUE(data.ends_with("]}]") || data.ends_with("\"]}]"));
  EXPECT_EQ(data.find('\n'), std::string_view::npos);
  EXPECT_EQ(builtin().Entries.size(), 8058u);
  EXPECT_EQ(builtin().Cats.size(), 117u);
}

TEST(BuiltinCatalogue, EveryShorthandAndSelftestQueryFindsEnough) {
  std::vector<std::string> queries(std::begin(kSelftestQueries), std::end(kSelftestQueries));
  for (const Alias& a : aliases) queries.emplace_back(a.shorthand);
  for (const std::string& q : queries) EXPECT_GE(builtin().Filter(q, "").size(), 20u) << q;
  for (const char* q : {"creepy smile", "table flip", "bear hug", "cat dance", "sad rain"})
    EXPECT_GE(builtin().Filter(q, "").size(), 3u) << q;
}

TEST(BuiltinCatalogue, SelftestReportFigures) {
  const std::string report = selftestReport(builtinCatalogue()).value();
  EXPECT_EQ(report.substr(0, report.find(",\"favorites\"")),
            R"({"version":"1.0.1","total":8058,"categories":117,"queries":{"":{"matches":8058,"shown":600},)"
            R"("cat":{"matches":321,"shown":321},"creepy smile":{"matches":85,"shown":85},)"
            R"("e":{"matches":7899,"shown":600},"gf":{"matches":605,"shown":600},)"
            R"("sad":{"matches":511,"shown":511},"shrug":{"matches":233,"shown":233}})");
}
