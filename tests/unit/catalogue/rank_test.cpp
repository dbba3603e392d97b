#include "catalogue/rank.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/builtin_json.h"

TEST(MatchTier, WholeWordsThenWordStartsThenTheRest) {
  const struct {
    std::string words, query;
    MatchTier want;
  } cases[] = {
      {"stars star night", "star", kWholeWord},
      {"stars starry night", "star", kWordStart},
      {"stars staring eyes", "star", kWordStart},
      {"space lodestar", "star", kElsewhere},
      {"bears  bear hug", "bear", kWholeWord},
      {"table flipping  rage", "flip", kWordStart},  // as typed, above the shorthand's whole "table"
      {"table  rage", "flip", kAliasWholeWord},      // "table" only from the shorthand's expansion
      {"love  kissing", "kiss", kWordStart},
      {"love  heart", "kiss", kAliasWholeWord},
      {"cute  hearts", "kiss", kAliasWordStart},
      {"love  kisses heart", "kisses", kWholeWord},  // the singular counts as typed
      {"dinosaurs t-rex roar", "rex", kWholeWord},   // punctuation ends a word
      {"dinosaurs t-rex roar", "t-rex", kWholeWord},
      {"music (loud) notes", "loud", kWholeWord},
      {"food café  coffee", "café", kWholeWord},
      {"food café  coffee", "é", kElsewhere},  // letters outside ASCII belong to the word
      {"animals  cats cat", "cats", kWholeWord},     // the plural and its stem
      {"animals  kitten", "cats", kElsewhere},       // accepted elsewhere, say in the kaomoji
      {"happy  joyful", "lol", kAliasWordStart},     // "joy", from the shorthand's expansion
      {"happy  joyful smile", "lol smile", kAliasWordStart},  // one word through its shorthand is enough
      {"happy  sunny smile", "sun smile", kWordStart},
      {"happy  sunny smile", "smile sunny", kWholeWord},
      {"happy  sunny smile", "smile unny", kElsewhere},  // the worst word decides
      {"faces ^_^ smile", "^_^", kWholeWord},
      {"faces x^_^y", "^_^", kWholeWord},  // a term of punctuation needs no boundary
      {"anything", "", kWholeWord},
  };
  for (const auto& c : cases)
    EXPECT_EQ(matchTier(c.words, queryGroups(c.query)), c.want) << c.query << " in " << c.words;
}

class RankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ix_ = std::move(loadIndex(R"j([
      {"t":"(☆_☆)","c":"sparkle","g":["lodestar"],"l":["Guiding light"]},
      {"t":"(*^▽^*)","c":"happy","g":["starry"],"l":["Starry eyed"]},
      {"t":"star☆","c":"misc","g":["shine"],"l":[]},
      {"t":"(★‿★)","c":"happy","g":["star"],"l":["Star eyes"]},
      {"t":"(⊙_⊙)","c":"surprised","g":["stare"],"l":["Staring"]},
      {"t":"(-_-)","c":"bored","g":["meh"],"l":[]},
      {"t":"(✧ω✧)","c":"sparkle","g":["star","eyeshadow"],"l":[]}
    ])j").value());
  }
  std::unique_ptr<const Index> ix_;
};

TEST_F(RankTest, BestMatchesFirstKeepingCatalogueOrder) {
  EXPECT_EQ(ix_->Filter("star", ""), (Positions{0, 1, 2, 3, 4, 6}));
  EXPECT_EQ(ix_->FilterBest("star", ""), (Positions{3, 6, 1, 4, 0, 2}));
  EXPECT_EQ(ix_->FilterBest("STARS", ""), (Positions{3, 6, 1, 4, 0, 2}));
  EXPECT_EQ(ix_->FilterBest("star eyes", ""), (Positions{3, 1, 6}));  // "eye" starts "eyed" and "eyeshadow"
  EXPECT_EQ(ix_->FilterBest("star", "sparkle"), (Positions{6, 0}));
  EXPECT_EQ(ix_->FilterBest("", ""), ix_->Filter("", ""));  // no words: catalogue order
  EXPECT_EQ(ix_->FilterBest(" ", "happy"), (Positions{1, 3}));
}

TEST(RankShorthand, TheWordAsTypedComesBeforeItsShorthandsExpansion) {
  const auto ix = loadIndex(R"j([
      {"t":"(♡˙︶˙♡)","c":"love","g":["heart"],"l":["Heart eyes"]},
      {"t":"(˘з˘)","c":"love","g":["pucker"],"l":["Kiss"]},
      {"t":"(*˘︶˘*)","c":"love","g":["kissing","heart"],"l":["Sweet"]},
      {"t":"(¬‿¬)♡","c":"love","g":["hearty"],"l":["Flirt"]},
      {"t":"(✿◠‿◠)","c":"happy","g":["lovely"],"l":["Kissy face"]}
    ])j").value();
  // Whole word "kiss", then words starting with it, then "love" and "heart" from the shorthand.
  EXPECT_EQ(ix->FilterBest("kiss", ""), (Positions{1, 2, 4, 0, 3}));
  Positions same = ix->FilterBest("kiss", "");
  std::sort(same.begin(), same.end());
  EXPECT_EQ(same, ix->Filter("kiss", ""));
}

TEST_F(RankTest, OnlyTheOrderChanges) {
  for (const char* q : {"", "star", "e", "a s", "☆", "happy star", "nothing", "meh", "_"}) {
    for (const char* cat : {"", "sparkle", "happy"}) {
      Positions best = ix_->FilterBest(q, cat);
      std::sort(best.begin(), best.end());
      EXPECT_EQ(best, ix_->Filter(q, cat)) << q << " / " << cat;
      const std::vector<std::string> favs = {std::string(ix_->Entries[2].T), std::string(ix_->Entries[3].T)};
      for (bool favOnly : {false, true}) {
        Positions ranked = ix_->FilterFav(q, cat, favs, favOnly, true);
        Positions plain = ix_->FilterFav(q, cat, favs, favOnly, false);
        std::sort(ranked.begin(), ranked.end());
        std::sort(plain.begin(), plain.end());
        EXPECT_EQ(ranked, plain) << q << " / " << cat;
      }
    }
  }
}

TEST_F(RankTest, FavouritesStayPinnedAndAreRankedAmongThemselves) {
  // Favourites in list order: the kaomoji-only match, the sparkle star, the starry face.
  const std::vector<std::string> favs = {std::string(ix_->Entries[2].T), std::string(ix_->Entries[6].T),
                                         std::string(ix_->Entries[1].T)};
  EXPECT_EQ(ix_->FilterFav("star", "", favs, false, true), (Positions{6, 1, 2, 3, 4, 0}));
  EXPECT_EQ(ix_->FilterFav("star", "", favs, true, true), (Positions{6, 1, 2}));
  EXPECT_EQ(ix_->FilterFav("star", "", favs, false, false), (Positions{2, 6, 1, 0, 3, 4}));
  // Equal tiers keep the list's order; an empty query keeps it whole.
  EXPECT_EQ(ix_->FilterFav("", "", favs, false, true), ix_->FilterFav("", "", favs, false, false));
  const std::vector<std::string> both = {std::string(ix_->Entries[6].T), std::string(ix_->Entries[3].T)};
  EXPECT_EQ(ix_->FilterFav("star", "", both, true, true), (Positions{6, 3}));
}

TEST(WordIndex, AgreesWithTheTierOfEachEntry) {
  // The looked-up tiers and the order built from them equal matchTier's scan of
  // each entry and a stable sort by it, on the built-in catalogue.
  const auto ix = loadIndex(builtinCatalogue()).value();
  const WordIndex wi(*ix);
  for (const char* q : {"e", "ca", "cat", "sad", "cry", "lol", "table flip", "happy cat", "^_^", "t-rex", "o_o",
                        "ʕ", "bear hug", "dances", "zzz", "smile eyes", "é", "love heart",
                        "kiss", "shrug", "hug", "flip", "kisses", "gf", "a s", "omg cat"}) {
    const std::vector<WordGroup> groups = queryGroups(q);
    const Positions found = ix->Filter(q, "");
    const TierSets tiers = wi.tiers(*ix, groups, found);
    std::vector<MatchTier> want(ix->Entries.size(), kElsewhere);
    for (const int32_t p : found) {
      want[p] = matchTier(wi.words(*ix, static_cast<size_t>(p)), groups);
      ASSERT_EQ(tiers.tier(static_cast<size_t>(p)), want[p]) << q << " at " << p;
    }
    Positions ordered = found;
    std::stable_sort(ordered.begin(), ordered.end(), [&](int32_t a, int32_t b) { return want[a] < want[b]; });
    EXPECT_EQ(ix->FilterBest(q, ""), ordered) << q;
  }
  // The words are those after the kaomoji, even when its lower-case form has another length.
  const auto odd = loadIndex(R"([{"t":"ȺȺ x","c":"Cat","g":["Ⱥb"],"l":["Big Ⱥ"]}])").value();
  EXPECT_EQ(WordIndex(*odd).words(*odd, 0), "cat ⱥb big ⱥ");
}
