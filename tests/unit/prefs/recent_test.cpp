#include "prefs/recent.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "support/temp_config.h"

namespace {

Recent numbered(size_t n) {
  Recent r;
  for (size_t i = 0; i < n; ++i) r.push_back("k" + std::to_string(i));
  return r;
}

}  // namespace

TEST(AddRecent, PutsThePickInFrontOnceAndKeepsForty) {
  const Recent ab = {"A", "B"};
  const struct {
    Recent before;
    std::string pick;
    Recent after;
  } cases[] = {
      {{}, "A", {"A"}},
      {ab, "C", {"C", "A", "B"}},
      {ab, "B", {"B", "A"}},  // picked again: moved to the front
      {ab, "A", {"A", "B"}},
      {ab, "", {"A", "B"}},  // an entry without a text
  };
  for (const auto& c : cases) EXPECT_EQ(addRecent(c.before, c.pick), c.after) << c.pick;

  const Recent full = numbered(kMaxRecent);
  const Recent next = addRecent(full, "new");
  ASSERT_EQ(next.size(), kMaxRecent);
  EXPECT_EQ(next.front(), "new");
  EXPECT_EQ(next.back(), "k38");  // the oldest dropped
  EXPECT_EQ(addRecent(full, "k39").front(), "k39");
  EXPECT_EQ(full, numbered(kMaxRecent));  // the list passed in is unchanged
}

TEST(Recent, SaveLoadAndClean) {
  TempConfig cfg;
  EXPECT_EQ(recentPath(), cfg.file("recent.json"));
  const Recent list = {"(╯°□°)╯︵ ┻━┻", "<&>", "not in any catalogue"};
  ASSERT_TRUE(saveRecent(recentPath(), list));  // creates the folder
  EXPECT_EQ(cfg.read("recent.json"), R"(["(╯°□°)╯︵ ┻━┻","\u003c\u0026\u003e","not in any catalogue"])");
  EXPECT_EQ(loadRecent(recentPath()), list);

  const struct {
    std::string file;
    Recent want;
  } cases[] = {
      {R"(["a","","b",null,"a"])", {"a", "b"}},
      {R"(["a",1])", {}},
      {"{}", {}},
      {"[", {}},
      {encodeRecent(numbered(kMaxRecent + 5)), numbered(kMaxRecent)},  // a longer list by hand is cut
  };
  for (const auto& c : cases) {
    cfg.write("recent.json", c.file);
    EXPECT_EQ(loadRecent(recentPath()), c.want) << c.file;
  }
  EXPECT_TRUE(loadRecent(cfg.file("missing.json")).empty());
}

TEST(Recent, ADamagedFileIsKeptAsBackupAndForgettingDeletesBoth) {
  TempConfig cfg;
  cfg.write("recent.json", R"(["hand edited",])");
  ASSERT_TRUE(saveRecent(recentPath(), {"x"}));
  EXPECT_EQ(cfg.read("recent.json.bak"), R"(["hand edited",])");
  EXPECT_EQ(cfg.read("recent.json"), R"(["x"])");
  ASSERT_TRUE(forgetRecent(recentPath()));
  EXPECT_FALSE(readFile(cfg.file("recent.json")));
  EXPECT_FALSE(readFile(cfg.file("recent.json.bak")));
  EXPECT_TRUE(forgetRecent(recentPath()));  // nothing left to delete is fine

  EXPECT_EQ(saveRecent("", {"x"}).error().message, "no config directory");
  cfg.makeUnavailable();
  EXPECT_EQ(recentPath(), "");
}

// The recent chip's tiles: most recent first, one per text even when the
// catalogue holds a text twice, only where the filter found it, and texts the
// catalogue lacks neither shown nor counted.
TEST(RecentPositions, FollowTheListWithinTheFilter) {
  auto idx = loadIndex(R"([{"t":"a","c":"x","g":[],"l":[]},{"t":"b","c":"x","g":[],"l":[]},)"
                       R"({"t":"c","c":"y","g":[],"l":[]},{"t":"a","c":"y","g":[],"l":[]}])");
  ASSERT_TRUE(idx) << idx.error().message;
  const Index& catalogue = **idx;
  const Recent recent = {"gone", "c", "a", "b"};
  const struct {
    Positions found;
    Positions want;
  } cases[] = {
      {{0, 1, 2, 3}, {2, 0, 1}},
      {{2, 3}, {2, 3}},  // category y: its own "a"
      {{1}, {1}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(recentPositions(catalogue, c.found, recent), c.want);
  EXPECT_EQ(recentShown(catalogue, recent), 3);
  EXPECT_EQ(recentShown(catalogue, {}), 0);
}
