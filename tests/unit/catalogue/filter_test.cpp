/*
 * Tests queryGroups, which turns a query into one group of alternative words per query word, and
 * Index::Filter and FilterFav. Both return Positions, the zero-based indices of matching entries.
 * The filter tests use a seven-entry catalogue loaded in SetUp, where entries 0 and 6 share a text
 * and entry 5's text is in capitals.
 */
#include <gtest/gtest.h>

#include "catalogue/index.h"
#include "catalogue/query.h"

using Groups = std::vector<WordGroup>;

TEST(QueryGroups, ExpandsShorthandsAndPlurals) {
  const struct {
    std::string query;
    Groups groups;
  } cases[] = {
      {"", {}},
      {" \t\xE3\x80\x80 ", {}},
      {"LOL", {{"lol", "laugh", "laughing", "haha", "joy"}}},
      {"shrug", {{"shrug", "whatever", "meh"}}},
      {"idk dunno",
       {{"idk", "shrug", "unsure", "dunno", "whatever"}, {"dunno", "shrug", "unsure", "whatever"}}},
      {"cats", {{"cats", "cat"}}},
      {"class", {{"class", "clas"}}},
      {"bus", {{"bus"}}},
      {"hugs", {{"hugs", "hug"}}},
      {"meh meh", {{"meh", "bored", "indifferent", "shrug"}, {"meh", "bored", "indifferent", "shrug"}}},
      {"ÉTÉS", {{"étés", "été"}}},
  };
  // Each group starts with the lower-cased word, followed by shorthand expansions or a shorter
  // stem. For example "cats" gives "cat" and "class" gives "clas", while "bus" gets nothing more.
  // A repeated word gives a repeated group, and U+3000 counts as a space.
  for (const auto& c : cases) EXPECT_EQ(queryGroups(c.query), c.groups) << c.query;
}

class FilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ix_ = std::move(loadIndex(R"j([
      {"t":"(◕‿◕)","c":"happy","g":["happy","smile"],"l":["Creepy smile"]},
      {"t":"(ಠ_ಠ)","c":"disapproval","g":["disapproval","stare"],"l":[]},
      {"t":"ʕ•ᴥ•ʔ","c":"bears","g":["bears","bear"],"l":["Bear face"]},
      {"t":"(=^･ω･^=)","c":"cats","g":["cats","cat"],"l":[]},
      {"t":"(╯°□°)╯︵ ┻━┻","c":"table flipping","g":["table","flip"],"l":[]},
      {"t":"CAT","c":"other","g":["caps"],"l":[]},
      {"t":"(◕‿◕)","c":"happy","g":["twin"],"l":[]}
    ])j").value());
  }
  // An empty category means no category filter.
  Positions filter(std::string_view q, std::string_view c = "") const { return ix_->Filter(q, c); }
  std::unique_ptr<const Index> ix_;
};

TEST_F(FilterTest, EveryGroupMustMatch) {
  EXPECT_EQ(filter(""), (Positions{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(filter("  "), filter(""));
  // Entry 3 matches through its category and tags, and entry 5 only through its text "CAT"
  // compared in lower case.
  EXPECT_EQ(filter("cat"), (Positions{3, 5}));  // the capitals of the text itself are found
  EXPECT_EQ(filter("creepy smile"), (Positions{0}));
  EXPECT_EQ(filter("smile bear"), Positions{});
  EXPECT_EQ(filter("flip"), (Positions{4}));  // through "table" and "flipping" too
  EXPECT_EQ(filter("ಠ"), (Positions{1}));
  // Both terms must appear somewhere in the entry, as substrings.
  EXPECT_EQ(filter("e b"), (Positions{2, 4}));  // terms inside longer words count
  EXPECT_EQ(filter("┻ happy"), Positions{});
}

TEST_F(FilterTest, CategoryIsExact) {
  // The category must match in full and with the same case.
  EXPECT_EQ(filter("", "happy"), (Positions{0, 6}));
  EXPECT_EQ(filter("twin", "happy"), (Positions{6}));
  EXPECT_EQ(filter("", "Happy"), Positions{});
  EXPECT_EQ(filter("", "nothing"), Positions{});
}

TEST_F(FilterTest, FavouritesArePinnedInListOrder) {
  // Favourites B (position 4) then A (position 2): the earlier favourite first.
  const std::vector<std::string> favs = {"(╯°□°)╯︵ ┻━┻", "ʕ•ᴥ•ʔ", "not in catalogue"};
  // Favourites come first in list order and the rest follow in catalogue order. A favourite not in
  // the catalogue is ignored, and true keeps only the favourites.
  EXPECT_EQ(ix_->FilterFav("", "", favs, false), (Positions{4, 2, 0, 1, 3, 5, 6}));
  EXPECT_EQ(ix_->FilterFav("", "", favs, true), (Positions{4, 2}));
  EXPECT_EQ(ix_->FilterFav("bear", "", favs, false), (Positions{2}));  // filtered-out favourites stay out
  // A text held by two entries pins both in ascending order; a repeated favourite keeps its first rank.
  const std::vector<std::string> twins = {"CAT", "(◕‿◕)", "CAT"};
  // "CAT" pins entry 5, "(◕‿◕)" pins entries 0 and 6, and the repeated "CAT" adds nothing.
  EXPECT_EQ(ix_->FilterFav("", "", twins, false), (Positions{5, 0, 6, 1, 2, 3, 4}));
  EXPECT_EQ(ix_->FilterFav("", "", {}, true), Positions{});
}
