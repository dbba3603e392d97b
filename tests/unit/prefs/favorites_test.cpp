/*
 * Checks the favourites list: toggleFavorite as a function that returns a new list, and saving,
 * loading, decoding and backing up its JSON file in a temporary config folder.
 */
#include "prefs/favorites.h"

#include <gtest/gtest.h>

#include "base/files.h"
#include "support/temp_config.h"

// A new text goes to the front, one already present is removed from where it is, and an empty text
// leaves the list unchanged.
TEST(ToggleFavorite, AddsInFrontAndRemovesInPlace) {
  const Favorites empty;
  const Favorites a = toggleFavorite(empty, "A");
  const Favorites ba = toggleFavorite(a, "B");
  EXPECT_EQ(ba, (Favorites{"B", "A"}));
  EXPECT_EQ(toggleFavorite(toggleFavorite(ba, "C"), "B"), (Favorites{"C", "A"}));
  EXPECT_EQ(toggleFavorite(ba, "A"), Favorites{"B"});
  EXPECT_EQ(a, Favorites{"A"});  // the list passed in is unchanged
  EXPECT_EQ(toggleFavorite(ba, ""), ba);  // an entry without a text
  EXPECT_EQ(toggleFavorite(empty, ""), empty);
}

TEST(Favorites, SaveAndLoadRoundTrip) {
  TempConfig cfg;
  const std::string path = favoritesPath();
  EXPECT_EQ(path, cfg.file("favorites.json"));
  const Favorites favs = {"B", "<&> \"q\" \\", "ʕ•ᴥ•ʔ"};
  ASSERT_TRUE(saveFavorites(path, favs));  // creates the folder
  EXPECT_EQ(cfg.read("favorites.json"), R"(["B","\u003c\u0026\u003e \"q\" \\","ʕ•ᴥ•ʔ"])");
  EXPECT_EQ(loadFavorites(path), favs);
  ASSERT_TRUE(saveFavorites(path, {}));
  EXPECT_EQ(cfg.read("favorites.json"), "[]");
}

TEST(Favorites, DecodeCleansOrDiscards) {
  // Empty strings, nulls and repeats are dropped, keeping the first copy, but any other non-string
  // element, a non-array or a truncated file discards the whole list.
  const struct {
    std::string file;
    Favorites favs;
  } cases[] = {
      {R"(["a","","b",null,"a","c"])", {"a", "b", "c"}},
      {R"(["a",1,"b"])", {}},
      {"null", {}},
      {"{}", {}},
      {"[\"a\"", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeFavorites(c.file), c.favs) << c.file;
  TempConfig cfg;
  cfg.write("favorites.json", cases[0].file);
  EXPECT_EQ(loadFavorites(favoritesPath()), cases[0].favs);
  // An empty path and a missing file both load as an empty list.
  EXPECT_TRUE(loadFavorites("").empty());
  EXPECT_TRUE(loadFavorites(cfg.file("missing.json")).empty());
}

// An undecodable file is copied to favorites.json.bak before being overwritten; once the file is
// valid, later saves leave that backup as it was.
TEST(Favorites, AnUndecodableFileIsKeptAsBackupBeforeTheFirstSave) {
  TempConfig cfg;
  cfg.write("favorites.json", R"(["hand edited",])");
  ASSERT_TRUE(saveFavorites(favoritesPath(), {"x"}));
  EXPECT_EQ(cfg.read("favorites.json.bak"), R"(["hand edited",])");
  ASSERT_TRUE(saveFavorites(favoritesPath(), {"y"}));
  EXPECT_EQ(cfg.read("favorites.json.bak"), R"(["hand edited",])");  // a valid file is not backed up
}

TEST(Favorites, SaveErrors) {
  TempConfig cfg;
  // An empty path is the no-config-directory case, the value favoritesPath returns when the folder
  // is unavailable.
  EXPECT_EQ(saveFavorites("", {"x"}).error().message, "no config directory");
  cfg.write("blocker", "a file where a folder must go");
  EXPECT_FALSE(saveFavorites(joinPath(cfg.file("blocker"), "favorites.json"), {"x"}));
  cfg.makeUnavailable();
  EXPECT_EQ(favoritesPath(), "");
}
