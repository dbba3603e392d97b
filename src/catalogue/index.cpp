#include "catalogue/index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>

#include "base/unicode.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/index_tables.h"

uint32_t TextPositions::hash(std::string_view text) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

std::span<const int32_t> TextPositions::find(std::string_view text) const {
  const std::span<const uint32_t> slots = layout_.slots;
  if (slots.empty()) return {};
  const size_t mask = slots.size() - 1;
  for (size_t at = hash(text) & mask;; at = (at + 1) & mask) {
    if (slots[at] == 0) return {};
    const TextRun& run = layout_.runs[slots[at] - 1];
    const TextSpan& t = layout_.spans[layout_.entries[run.entry].first];
    if (layout_.text.substr(t.off, t.len) == text) return layout_.positions.subspan(run.offset, run.count);
  }
}

Index::Index(const IndexLayout& layout, std::shared_ptr<const void> owner)
    : owner_(std::move(owner)), layout_(layout), Entries(layout_), byText(layout_) {
  Cats.reserve(layout_.cats.size());
  for (const CategoryRecord& c : layout_.cats) Cats.push_back(Category{Entries[c.entry].C, c.count});
}

IndexTables::IndexTables() { entries.push_back(EntryRecord{0, 0}); }

IndexLayout IndexTables::layout() const {
  return IndexLayout{text, hay, spans, entries, hayStart, cats, slots, runs, positions};
}

void IndexTables::add(std::string_view t, std::string_view c, std::span<const std::string_view> g,
                      std::span<const std::string_view> l) {
  // The line "T C tags labels\n", written in one piece.
  size_t size = t.size() + c.size() + 4 + (g.empty() ? 0 : g.size() - 1) + (l.empty() ? 0 : l.size() - 1);
  for (std::string_view s : g) size += s.size();
  for (std::string_view s : l) size += s.size();
  const size_t start = text.size();
  text.resize_and_overwrite(start + size, [&](char* out, size_t) {
    size_t at = start;
    const auto put = [&](std::string_view s) {
      spans.push_back(TextSpan{static_cast<uint32_t>(at), static_cast<uint32_t>(s.size())});
      std::memcpy(out + at, s.data(), s.size());
      at += s.size();
    };
    const auto putList = [&](std::span<const std::string_view> list) {
      for (size_t i = 0; i < list.size(); ++i) {
        if (i) out[at++] = ' ';
        put(list[i]);
      }
    };
    put(t);
    out[at++] = ' ';
    put(c);
    out[at++] = ' ';
    putList(g);
    out[at++] = ' ';
    putList(l);
    out[at++] = '\n';
    // Not n: libstdc++ 12 passes the grown capacity there, not the size asked for.
    return at;
  });
  entries.back().tags = static_cast<uint32_t>(g.size());
  entries.push_back(EntryRecord{static_cast<uint32_t>(spans.size()), 0});
  // Offsets are 32-bit: no catalogue comes near that, but a file could.
  if (text.size() > UINT32_MAX / 4) tooLarge = true;
}

void IndexTables::finish() {
  const size_t n = entries.size() - 1;
  // The search texts: the lines of text, lower-cased, in one piece when no
  // character's lower-case form has another length, as is nearly always so.
  hay = text;
  hayStart.resize(n + 1);
  const auto lineStart = [this](size_t i) { return spans[entries[i].first].off; };
  if (unicode::lowerInPlace(hay.data(), hay.data() + hay.size())) {
    for (size_t i = 0; i < n; ++i) hayStart[i] = lineStart(i);
  } else {
    hay.clear();
    for (size_t i = 0; i < n; ++i) {
      hayStart[i] = static_cast<uint32_t>(hay.size());
      const size_t start = lineStart(i), end = i + 1 < n ? lineStart(i + 1) : text.size();
      unicode::appendLower(hay, std::string_view(text).substr(start, end - 1 - start));
      hay += '\n';
    }
  }
  hayStart[n] = static_cast<uint32_t>(hay.size());
  const IndexLayout view = layout();
  const EntryList list(view);

  // byText: runs of equal texts in an open-addressing table at most half full.
  slots.assign(std::bit_ceil(std::max<size_t>(16, n * 2)), 0);
  const size_t mask = slots.size() - 1;
  std::vector<uint32_t> runOf(n);
  for (size_t i = 0; i < n; ++i) {
    const std::string_view t = list[i].T;
    size_t at = TextPositions::hash(t) & mask;
    while (slots[at] != 0 && list[runs[slots[at] - 1].entry].T != t) at = (at + 1) & mask;
    if (slots[at] == 0) {
      runs.push_back(TextRun{static_cast<uint32_t>(i), 0, 0});
      slots[at] = static_cast<uint32_t>(runs.size());
    }
    runOf[i] = slots[at] - 1;
    runs[runOf[i]].count++;
  }
  // Lay the runs out one after another, then drop each position into its run.
  uint32_t offset = 0;
  for (TextRun& r : runs) {
    r.offset = offset;
    offset += r.count;
    r.count = 0;
  }
  positions.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    TextRun& r = runs[runOf[i]];
    positions[r.offset + r.count++] = static_cast<int32_t>(i);
  }

  // Categories: entries stand in runs of one category, so count without a lookup per entry.
  std::map<std::string_view, CategoryRecord> counts;
  CategoryRecord* run = nullptr;
  std::string_view runName;
  for (size_t i = 0; i < n; ++i) {
    const std::string_view c = list[i].C;
    if (!run || c != runName) {
      runName = c;
      run = &counts.try_emplace(c, CategoryRecord{static_cast<uint32_t>(i), 0}).first->second;
    }
    ++run->count;
  }
  cats.reserve(counts.size());
  for (const auto& [name, rec] : counts) cats.push_back(rec);
  // Larger first; equal counts by name in byte order (the map's order, kept by the stable sort).
  std::stable_sort(cats.begin(), cats.end(), [](const CategoryRecord& a, const CategoryRecord& b) {
    return a.count > b.count;
  });
}

Result<std::unique_ptr<const Index>> loadIndex(std::string_view data) {
  auto tables = std::make_shared<IndexTables>();
  // A full-size catalogue holds about one entry per 130 bytes, with about eight texts.
  tables->text.reserve(data.size());
  tables->entries.reserve(std::min(data.size() / 128 + 16, kMaxCatalogueEntries + 1));
  tables->spans.reserve(data.size() / 16 + 16);
  if (auto r = readCatalogueFile(data, *tables); !r) return std::unexpected(r.error());
  if (tables->tooLarge) return fail("kaomoji data is too large");
  if (tables->entries.size() == 1) return fail("kaomoji data is empty");
  tables->finish();
  const IndexLayout layout = tables->layout();
  return std::make_unique<const Index>(layout, std::move(tables));
}
