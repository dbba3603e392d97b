#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/error.h"
#include "catalogue/entry.h"
#include "catalogue/query.h"

// Positions in Index::Entries, counted from 0.
using Positions = std::vector<int32_t>;

// How many results a list shows at first; the picker shows more as the user
// scrolls near the end, and the self-test reports this first count.
constexpr int64_t kFirstLimit = 600;

// For each distinct text, the positions of the entries that hold it, ascending.
class TextPositions {
 public:
  void build(const std::vector<Entry>& entries);
  std::span<const int32_t> find(std::string_view text) const;

 private:
  struct Run {
    uint32_t offset, count;
  };
  std::unordered_map<std::string_view, Run> runs_;  // views into Entries' texts
  std::vector<int32_t> positions_;
};

// A loaded catalogue and its search form. Immutable once built; replaced whole.
class Index {
 public:
  std::vector<Entry> Entries;
  std::vector<Category> Cats;
  TextPositions byText;

  // The lower-cased search text of entry i: text, category, tags and labels.
  std::string_view hay(size_t i) const {
    return std::string_view(hayText_).substr(hayStart_[i], hayStart_[i + 1] - hayStart_[i] - 1);
  }

  // Matching entries in ascending order; an empty category means all.
  Positions Filter(std::string_view query, std::string_view category) const;
  // Filter's result, best matches first (see rank.h); catalogue order inside each tier.
  Positions FilterBest(std::string_view query, std::string_view category) const;
  // Filter's result with the favourites pinned first in the list's order; with
  // bestFirst, both the favourites and the rest go best matches first, the
  // favourites' list order and the catalogue order kept inside each tier.
  Positions FilterFav(std::string_view query, std::string_view category, const std::vector<std::string>& favs,
                      bool favOnly, bool bestFirst = false) const;

  Index() = default;
  Index(const Index&) = delete;  // byText points into Entries
  Index& operator=(const Index&) = delete;
  Index(Index&&) = default;
  Index& operator=(Index&&) = default;

 private:
  Positions filterGroups(const std::vector<WordGroup>& groups, std::string_view category) const;
  // The match tier (rank.h) of each position, which Filter accepted for the groups.
  std::vector<uint8_t> matchTiers(const std::vector<WordGroup>& groups, const Positions& found) const;

  friend Result<std::unique_ptr<const Index>> loadIndex(std::string_view data);
  // All search texts in one buffer, each followed by a line feed, which no
  // query term contains, so a term found in the buffer lies inside one entry.
  std::string hayText_;
  std::vector<uint32_t> hayStart_;  // Entries.size() + 1 offsets
  // Built at the first ranked search (the program has one thread) and kept with the index.
  mutable std::shared_ptr<const class WordIndex> wordIndex_;
};

Result<std::unique_ptr<const Index>> loadIndex(std::string_view data);
// A user's catalogue file may be at most this large.
inline constexpr size_t kMaxUserCatalogueBytes = size_t{64} << 20;

// The user's catalogue when it can be read, else the built-in one. A user's
// catalogue that is too large or does not load is an error, never replaced.
Result<std::unique_ptr<const Index>> readData();
