#include <algorithm>
#include <unordered_map>

#include "catalogue/index.h"
#include "catalogue/query.h"

Positions Index::Filter(std::string_view query, std::string_view category) const {
  const std::vector<WordGroup> groups = queryGroups(query);
  const size_t n = Entries.size();
  // keep[i]: entry i passed the category test and every group so far.
  std::vector<uint8_t> keep(n, 1);
  if (!category.empty())
    for (size_t i = 0; i < n; ++i) keep[i] = Entries[i].C == category;

  // Each term is searched once through the whole buffer of search texts; a hit
  // marks its entry, and the search resumes at the next entry.
  std::vector<uint8_t> hit(n);
  const std::string_view text = hayText_;
  for (const WordGroup& group : groups) {
    std::fill(hit.begin(), hit.end(), 0);
    for (const std::string& term : group) {
      size_t entry = 0;
      for (size_t at = text.find(term); at != std::string_view::npos; at = text.find(term, at)) {
        entry = std::upper_bound(hayStart_.begin() + entry, hayStart_.end(), at) - hayStart_.begin() - 1;
        hit[entry] = 1;
        at = hayStart_[++entry];
      }
    }
    for (size_t i = 0; i < n; ++i) keep[i] &= hit[i];
  }

  Positions result;
  result.reserve(n);
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) result.push_back(static_cast<int32_t>(i));
  return result;
}

Positions Index::FilterFav(std::string_view query, std::string_view category, const std::vector<std::string>& favs,
                           bool favOnly) const {
  const Positions base = Filter(query, category);
  std::unordered_map<int32_t, int32_t> rank;  // position -> index in favs; the earlier favourite wins
  for (size_t k = 0; k < favs.size(); ++k)
    for (int32_t p : byText.find(favs[k])) rank.try_emplace(p, static_cast<int32_t>(k));

  Positions pinned, rest;
  if (!favOnly) rest.reserve(base.size());
  for (int32_t p : base) {
    if (rank.contains(p))
      pinned.push_back(p);
    else if (!favOnly)
      rest.push_back(p);
  }
  std::stable_sort(pinned.begin(), pinned.end(), [&](int32_t a, int32_t b) { return rank.at(a) < rank.at(b); });
  pinned.insert(pinned.end(), rest.begin(), rest.end());
  return pinned;
}
