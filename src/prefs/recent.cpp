/*
 * Keeps the recent picks: addRecent puts a text first, drops its older copy and caps the list at
 * kMaxRecent. forgetRecent deletes the list's file and its ".bak". recentPositions and recentShown
 * match the listed texts against the catalogue.
 */
#include "prefs/recent.h"

#include <algorithm>

#include "base/files.h"

Recent addRecent(const Recent& recent, std::string_view text) {
  if (text.empty()) return recent;
  Recent out;
  out.reserve(std::min(recent.size() + 1, kMaxRecent));
  out.emplace_back(text);
  for (const std::string& t : recent) {
    if (out.size() == kMaxRecent) break;
    if (t != text) out.push_back(t);
  }
  return out;
}

Status forgetRecent(std::string_view path) {
  if (path.empty()) return {};
  // Stops at the first removal that fails.
  for (const std::string& p : {std::string(path), std::string(path) + ".bak"})
    if (auto r = removeFile(p); !r) return r;
  return {};
}

Positions recentPositions(const Index& idx, const Positions& found, const Recent& recent) {
  Positions out;
  for (const std::string& text : recent) {
    for (const int32_t p : idx.byText.find(text)) {
      // found must be sorted for the binary search; each text gives at most one position, the
      // first of its catalogue positions that is in found.
      if (!std::ranges::binary_search(found, p)) continue;
      out.push_back(p);
      break;
    }
  }
  return out;
}

int64_t recentShown(const Index& idx, const Recent& recent) {
  return std::ranges::count_if(recent, [&](const std::string& t) { return !idx.byText.find(t).empty(); });
}
