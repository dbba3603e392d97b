#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/search.h"
#include "catalogue/index.h"
#include "catalogue/query.h"
#include "catalogue/rank.h"

Positions Index::Filter(std::string_view query, std::string_view category) const {
  return filterGroups(queryGroups(query), category);
}

Positions Index::FilterBest(std::string_view query, std::string_view category) const {
  const std::vector<WordGroup> groups = queryGroups(query);
  Positions found = filterGroups(groups, category);
  if (!groups.empty()) tierSets(groups, found).order(found);
  return found;
}

Positions Index::filterGroups(const std::vector<WordGroup>& groups, std::string_view category) const {
  const size_t n = Entries.size();
  // keep[i]: entry i passed the category test and every group so far.
  std::vector<uint8_t> keep(n, 1);
  size_t kept = n;
  if (!category.empty()) {
    kept = 0;
    for (size_t i = 0; i < n; ++i) kept += keep[i] = Entries[i].C == category;
  }

  std::vector<uint8_t> hit(n);
  const std::string_view text = layout_.hay;
  const std::span<const uint32_t> hayStart = layout_.hayStart;
  for (const WordGroup& group : groups) {
    if (kept * 8 < n) {
      // Few entries left: test each of them, term by term, until one matches.
      kept = 0;
      for (size_t i = 0; i < n; ++i) {
        if (!keep[i]) continue;
        bool any = false;
        for (const std::string& term : group)
          if ((any = findText(hay(i), term) != std::string_view::npos)) break;
        kept += keep[i] = any;
      }
      continue;
    }
    // Otherwise search each term once through the whole buffer of search texts:
    // a hit marks its entry, and the search resumes at the next entry.
    std::fill(hit.begin(), hit.end(), 0);
    for (const std::string& term : group) {
      size_t entry = 0;
      for (size_t at = findText(text, term); at != std::string_view::npos; at = findText(text, term, hayStart[entry])) {
        while (entry + 1 < n && hayStart[entry + 1] <= at) ++entry;
        hit[entry++] = 1;
      }
    }
    kept = 0;
    for (size_t i = 0; i < n; ++i) kept += keep[i] &= hit[i];
  }

  Positions result;
  result.reserve(n);
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) result.push_back(static_cast<int32_t>(i));
  return result;
}

Positions Index::FilterFav(std::string_view query, std::string_view category, const std::vector<std::string>& favs,
                           bool favOnly, bool bestFirst) const {
  const std::vector<WordGroup> groups = queryGroups(query);
  const Positions base = filterGroups(groups, category);
  std::unordered_map<int32_t, int32_t> rank;  // position -> index in favs; the earlier favourite wins
  for (size_t k = 0; k < favs.size(); ++k)
    for (int32_t p : byText.find(favs[k])) rank.try_emplace(p, static_cast<int32_t>(k));

  // With no query words every entry is in the same tier, so there is nothing to rank.
  std::optional<TierSets> tiers;
  if (bestFirst && !groups.empty()) tiers = tierSets(groups, base);
  const auto tierOf = [&](int32_t p) { return tiers ? tiers->tier(static_cast<size_t>(p)) : kWholeWord; };
  Positions pinned, rest;
  if (!favOnly) rest.reserve(base.size());
  for (const int32_t p : base) {
    if (rank.contains(p))
      pinned.push_back(p);
    else if (!favOnly)
      rest.push_back(p);
  }
  std::stable_sort(pinned.begin(), pinned.end(), [&](int32_t a, int32_t b) {
    const MatchTier ta = tierOf(a), tb = tierOf(b);
    return ta != tb ? ta < tb : rank.at(a) < rank.at(b);
  });
  if (tiers) tiers->order(rest);
  pinned.insert(pinned.end(), rest.begin(), rest.end());
  return pinned;
}
