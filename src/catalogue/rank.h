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

// The words of every entry's category, tags and labels in byte order, each with
// the entries that hold it, so that ranking looks a term up once instead of
// scanning every matching entry.
class WordIndex {
 public:
  explicit WordIndex(const Index& index);
  // What matchTier gives for each of the positions, which Filter accepted for the groups.
  std::vector<uint8_t> tiers(const Index& index, const std::vector<WordGroup>& groups, const Positions& found) const;
  // An entry's lower-cased category, tags and labels: the end of its search text.
  std::string_view words(const Index& index, size_t i) const { return index.hay(i).substr(wordsStart_[i]); }

 private:
  std::vector<std::string_view> words_;  // distinct, sorted; views into the index's search texts
  std::vector<uint32_t> first_;          // words_.size() + 1 offsets into holders_
  std::vector<int32_t> holders_;         // for each word, the entries that hold it, ascending
  std::vector<uint32_t> wordsStart_;     // per entry, where its words start in its search text
};

// Reorders positions by their tiers (tiers[k] belongs to positions[k]), keeping
// the order inside each tier.
void orderByTier(Positions& positions, const std::vector<uint8_t>& tiers);
