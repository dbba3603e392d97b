#include "catalogue/index.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <new>

#include "base/files.h"
#include "base/unicode.h"
#include "catalogue/builtin.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/config_dir.h"

void TextPositions::build(const std::vector<Entry>& entries) {
  runs_.clear();
  runs_.reserve(entries.size());
  std::vector<Run*> runOf(entries.size());
  std::vector<Run*> order;  // runs in order of first appearance
  for (size_t i = 0; i < entries.size(); ++i) {
    auto [it, added] = runs_.try_emplace(entries[i].T, Run{0, 0});
    if (added) order.push_back(&it->second);
    it->second.count++;
    runOf[i] = &it->second;  // map nodes do not move
  }
  // Lay the runs out one after another, then drop each position into its run.
  uint32_t offset = 0;
  for (Run* r : order) {
    r->offset = offset;
    offset += r->count;
    r->count = 0;
  }
  positions_.assign(entries.size(), 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    Run& r = *runOf[i];
    positions_[r.offset + r.count++] = static_cast<int32_t>(i);
  }
}

std::span<const int32_t> TextPositions::find(std::string_view text) const {
  const auto it = runs_.find(text);
  if (it == runs_.end()) return {};
  return std::span<const int32_t>(positions_).subspan(it->second.offset, it->second.count);
}

namespace {

void appendJoined(std::string& out, const std::vector<std::string>& parts) {
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += ' ';
    out += parts[i];
  }
}

// The entry's search text: text, category, tags and labels, lower-cased.
void appendHay(std::string& hay, const Entry& e) {
  const size_t start = hay.size();
  hay += e.T;
  hay += ' ';
  hay += e.C;
  hay += ' ';
  appendJoined(hay, e.G);
  hay += ' ';
  appendJoined(hay, e.L);
  if (unicode::lowerInPlace(hay.data() + start, hay.data() + hay.size())) return;
  // Rare: a lower-case form of another length.
  const std::string raw = hay.substr(start);
  hay.resize(start);
  unicode::appendLower(hay, raw);
}

}  // namespace

Result<std::unique_ptr<const Index>> loadIndex(std::string_view data) {
  auto entries = readCatalogueFile(data);
  if (!entries) return std::unexpected(entries.error());
  if (entries->empty()) return fail("kaomoji data is empty");

  auto index = std::make_unique<Index>();
  index->Entries = std::move(*entries);
  const std::vector<Entry>& list = index->Entries;

  index->hayText_.reserve(data.size());
  index->hayStart_.reserve(list.size() + 1);
  std::map<std::string_view, int64_t> counts;
  int64_t* runCount = nullptr;  // entries stand in runs of one category: count without a lookup
  std::string_view runName;
  for (const Entry& e : list) {
    std::string& hay = index->hayText_;
    index->hayStart_.push_back(static_cast<uint32_t>(hay.size()));
    appendHay(hay, e);
    hay += '\n';
    if (!runCount || e.C != runName) {
      runName = e.C;
      runCount = &counts[runName];
    }
    ++*runCount;
  }
  index->hayStart_.push_back(static_cast<uint32_t>(index->hayText_.size()));
  index->byText.build(list);

  index->Cats.reserve(counts.size());
  for (const auto& [name, count] : counts) index->Cats.push_back(Category{std::string(name), count});
  // Larger first; equal counts by name in byte order (the map's order, kept by the stable sort).
  std::stable_sort(index->Cats.begin(), index->Cats.end(),
                   [](const Category& a, const Category& b) { return a.Count > b.Count; });
  return index;
}

Result<std::unique_ptr<const Index>> readData() try {
  if (auto dir = configDir()) {
    const std::string path = joinPath(*dir, "kaomoji.json");
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(toPath(path), ec); !ec && size > kMaxUserCatalogueBytes)
      return fail("kaomoji.json is larger than 64 MB");
    if (auto bytes = readFile(path, kMaxUserCatalogueBytes)) return loadIndex(*bytes);
  }
  return loadIndex(builtinCatalogue());
} catch (const std::bad_alloc&) {
  return fail("not enough memory for the kaomoji data");
}
