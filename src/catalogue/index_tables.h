#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "catalogue/index.h"

// The tables of an index built from entries at run time (a user's catalogue):
// entries are added in order, then finish() derives the search form.
struct IndexTables {
  IndexTables();
  void add(std::string_view t, std::string_view c, std::span<const std::string_view> g,
           std::span<const std::string_view> l);
  void finish();
  IndexLayout layout() const;

  std::string text, hay;
  std::vector<TextSpan> spans;
  std::vector<EntryRecord> entries;
  std::vector<uint32_t> hayStart;
  std::vector<CategoryRecord> cats;
  std::vector<uint32_t> slots;
  std::vector<TextRun> runs;
  std::vector<int32_t> positions;
  bool tooLarge = false;  // set by add when the offsets would overflow
};
