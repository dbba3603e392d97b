#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "catalogue/entry.h"
#include "catalogue/query.h"

// Positions in Index::Entries, counted from 0.
using Positions = std::vector<int32_t>;

// How many results a list shows at first; the picker shows more as the user
// scrolls near the end, and the self-test reports this first count.
constexpr int64_t kFirstLimit = 600;

// The tables an Index reads in place. They are the same whether a catalogue was
// just parsed or prepared at build time and embedded (index_image.h), so both
// kinds of index are one type with one search code.
struct EntryRecord {
  uint32_t first;  // its first span: T, then C, its tags, its labels
  uint32_t tags;   // how many tags; the labels run to the next record's first span
};
struct CategoryRecord {
  uint32_t entry;  // an entry of the category, which holds its name
  uint32_t count;
};
struct TextRun {
  uint32_t entry;           // the first entry with this text
  uint32_t offset, count;   // its positions in IndexLayout::positions
};
struct IndexLayout {
  std::string_view text;              // every entry as "T C tags labels\n"
  std::string_view hay;               // the lower-cased search texts, each followed by '\n'
  std::span<const TextSpan> spans;    // ranges of text
  std::span<const EntryRecord> entries;  // one per entry, then one closing record
  std::span<const uint32_t> hayStart;    // where each search text starts, then hay's size
  std::span<const CategoryRecord> cats;  // in Cats' order
  std::span<const uint32_t> slots;       // byText's open-addressing table: run + 1, or 0 when free
  std::span<const TextRun> runs;         // distinct texts in order of first appearance
  std::span<const int32_t> positions;    // byText's lists, one run after another
};

// The entries, read in place.
class EntryList {
 public:
  explicit EntryList(const IndexLayout& l) : text_(l.text.data()), spans_(l.spans.data()), records_(l.entries.data()),
                                             size_(l.entries.empty() ? 0 : l.entries.size() - 1) {}
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Entry operator[](size_t i) const {
    const EntryRecord& r = records_[i];
    const TextSpan* s = spans_ + r.first;
    const size_t labels = records_[i + 1].first - r.first - 2 - r.tags;
    return Entry{{text_ + s[0].off, s[0].len}, {text_ + s[1].off, s[1].len}, {text_, s + 2, r.tags},
                 {text_, s + 2 + r.tags, labels}};
  }

 private:
  const char* text_;
  const TextSpan* spans_;
  const EntryRecord* records_;
  size_t size_;
};

// For each distinct text, the positions of the entries that hold it, ascending.
class TextPositions {
 public:
  explicit TextPositions(const IndexLayout& layout) : layout_(layout) {}
  std::span<const int32_t> find(std::string_view text) const;
  // The hash the table is laid out by; fixed, as embedded tables depend on it.
  static uint32_t hash(std::string_view text);

 private:
  const IndexLayout& layout_;
};

// A loaded catalogue and its search form. Immutable once built; replaced whole.
class Index {
  // First, as the public members below are made from them.
  std::shared_ptr<const void> owner_;  // keeps owned tables alive; null for embedded ones
  IndexLayout layout_;

 public:
  // Views into tables that outlive the index (embedded ones) or that it owns.
  Index(const IndexLayout& layout, std::shared_ptr<const void> owner);
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;

  EntryList Entries;
  std::vector<Category> Cats;
  TextPositions byText;

  // The lower-cased search text of entry i: text, category, tags and labels.
  std::string_view hay(size_t i) const {
    return layout_.hay.substr(layout_.hayStart[i], layout_.hayStart[i + 1] - layout_.hayStart[i] - 1);
  }
  const IndexLayout& layout() const { return layout_; }

  // Matching entries in ascending order; an empty category means all.
  Positions Filter(std::string_view query, std::string_view category) const;
  // Filter's result, best matches first (see rank.h); catalogue order inside each tier.
  Positions FilterBest(std::string_view query, std::string_view category) const;
  // Filter's result with the favourites pinned first in the list's order; with
  // bestFirst, both the favourites and the rest go best matches first, the
  // favourites' list order and the catalogue order kept inside each tier.
  Positions FilterFav(std::string_view query, std::string_view category, const std::vector<std::string>& favs,
                      bool favOnly, bool bestFirst = false) const;

 private:
  Positions filterGroups(const std::vector<WordGroup>& groups, std::string_view category) const;
  // The match tiers (rank.h) of the positions, which Filter accepted for the groups.
  class TierSets tierSets(const std::vector<WordGroup>& groups, const Positions& found) const;

  // Built at the first ranked search (the program has one thread) and kept with the index.
  mutable std::shared_ptr<const class WordIndex> wordIndex_;
};

// Builds an index from a catalogue file's bytes (a JSON array of entries).
Result<std::unique_ptr<const Index>> loadIndex(std::string_view data);
// A user's catalogue file may be at most this large.
inline constexpr size_t kMaxUserCatalogueBytes = size_t{64} << 20;

// The user's catalogue when it can be read, else the built-in one. A user's
// catalogue that is too large or does not load is an error, never replaced.
Result<std::unique_ptr<const Index>> readData();
