#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/index.h"
#include "catalogue/query.h"

// How well an entry that Filter accepted matches the query, best first:
//   kWholeWord       every query word, as typed (or its singular), equals a whole
//                    word of the category, a tag or a label;
//   kWordStart       every query word, as typed, is at the start of such a word;
//   kAliasWholeWord  the same as the first two, but some word only through its
//   kAliasWordStart  shorthand's expansion ("kiss" finding "love");
//   kElsewhere       the rest: a term inside a word, or only in the kaomoji itself.
// Words are runs of letters and digits (any character outside ASCII counts as
// a letter); a term that begins or ends with punctuation needs no boundary there.
enum MatchTier : uint8_t { kWholeWord = 0, kWordStart = 1, kAliasWholeWord = 2, kAliasWordStart = 3, kElsewhere = 4 };
inline constexpr int kTierCount = 5;

// words: an entry's lower-cased category, tags and labels (Index::words).
// With no groups every entry is kWholeWord, so an empty query keeps the order.
MatchTier matchTier(std::string_view words, const std::vector<WordGroup>& groups);

// Which entries reach each tier for one query, as bit sets over the catalogue:
// ranking a query that accepts most entries costs a few word operations per
// 64 entries and one step per result, not a lookup per result and tier.
class TierSets {
 public:
  // The tier of an entry that Filter accepted.
  MatchTier tier(size_t entry) const;
  // Reorders ascending positions by their tiers, keeping the order inside each tier.
  void order(Positions& positions) const;

 private:
  friend class WordIndex;
  explicit TierSets(size_t entries);
  // The entries of one tier among the 64 from 64 * word on.
  uint64_t inTier(size_t word, int tier) const;

  // Entries where every query word matches a whole word (whole) or at least a
  // word's start (start), through the words as typed (typed) or through any term.
  std::vector<uint64_t> typedWhole_, typedStart_, anyWhole_, anyStart_;
};

// The words of every entry's category, tags and labels in byte order, each with
// the entries that hold it, so that ranking looks a term up once instead of
// scanning every matching entry.
class WordIndex {
 public:
  explicit WordIndex(const Index& index);
  // The tiers of the positions, which Filter accepted for the groups.
  TierSets tiers(const Index& index, const std::vector<WordGroup>& groups, const Positions& found) const;
  // An entry's lower-cased category, tags and labels: the end of its search text.
  std::string_view words(const Index& index, size_t i) const { return index.hay(i).substr(wordsStart_[i]); }

 private:
  std::vector<std::string_view> words_;  // distinct, sorted; views into the index's search texts
  std::vector<uint32_t> first_;          // words_.size() + 1 offsets into holders_
  std::vector<int32_t> holders_;         // for each word, the entries that hold it, ascending
  std::vector<uint32_t> wordsStart_;     // per entry, where its words start in its search text
};
