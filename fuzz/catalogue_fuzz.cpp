// Any bytes as a user's kaomoji.json: an index or an error, never a crash. An
// index keeps its invariants, and its searches agree with a plain check of each
// entry. Text after a NUL byte (which no JSON document holds) is the search:
// query, category and favourites, each cut at the next NUL; without one, the
// searches are made of the catalogue's own words.
#include <algorithm>
#include <set>
#include <unordered_map>

#include "base/unicode.h"
#include "catalogue/index.h"
#include "catalogue/query.h"
#include "check.h"

namespace {

std::string searchText(const Entry& e) {
  std::string s = std::string(e.T) + ' ' + std::string(e.C) + ' ';
  for (size_t i = 0; i < e.G.size(); ++i) (s += i ? " " : "") += e.G[i];
  s += ' ';
  for (size_t i = 0; i < e.L.size(); ++i) (s += i ? " " : "") += e.L[i];
  return unicode::lower(s);
}

// Entries in the category (all for the empty text) whose lower-cased search
// text contains a term of every group, in ascending order.
Positions reference(const std::vector<std::string>& hays, const Index& ix, std::string_view query,
                    std::string_view category) {
  const std::vector<WordGroup> groups = queryGroups(query);
  Positions out;
  for (size_t i = 0; i < ix.Entries.size(); ++i) {
    if (!category.empty() && ix.Entries[i].C != category) continue;
    const auto matches = [&](const WordGroup& g) {
      return std::any_of(g.begin(), g.end(), [&](const std::string& t) { return hays[i].find(t) != std::string::npos; });
    };
    if (std::all_of(groups.begin(), groups.end(), matches)) out.push_back(static_cast<int32_t>(i));
  }
  return out;
}

// Filter's matches with the favourites' entries first, in the list's order (an
// entry goes by its earliest favourite), then, unless favOnly, the others.
Positions referenceFav(const Index& ix, const Positions& base, const std::vector<std::string>& favs, bool favOnly) {
  Positions pinned, rest;
  for (size_t k = 0; k < favs.size(); ++k)
    for (int32_t p : base)
      if (ix.Entries[p].T == favs[k] && std::find(pinned.begin(), pinned.end(), p) == pinned.end()) pinned.push_back(p);
  for (int32_t p : base)
    if (!favOnly && std::find(pinned.begin(), pinned.end(), p) == pinned.end()) rest.push_back(p);
  pinned.insert(pinned.end(), rest.begin(), rest.end());
  return pinned;
}

void checkInvariants(const Index& ix, const std::vector<std::string>& hays) {
  const size_t n = ix.Entries.size();
  require(n > 0, "at least one entry");
  std::unordered_map<std::string, int64_t> counts;
  for (size_t i = 0; i < n; ++i) {
    require(ix.hay(i) == hays[i], "the search text is the lower-cased text, category, tags and labels");
    ++counts[std::string(ix.Entries[i].C)];
    const auto same = ix.byText.find(ix.Entries[i].T);
    require(std::find(same.begin(), same.end(), static_cast<int32_t>(i)) != same.end(), "byText finds each entry");
    for (int32_t p : same) require(ix.Entries[p].T == ix.Entries[i].T, "byText lists only its text's entries");
  }
  require(ix.Cats.size() == counts.size(), "one category row per distinct category");
  for (size_t k = 0; k < ix.Cats.size(); ++k) {
    require(counts[std::string(ix.Cats[k].Name)] == ix.Cats[k].Count, "a category's count is its number of entries");
    if (k > 0) {
      const Category &a = ix.Cats[k - 1], &b = ix.Cats[k];
      require(a.Count > b.Count || (a.Count == b.Count && a.Name < b.Name), "larger first, equal counts by name");
    }
  }
}

void checkSearch(const Index& ix, const std::vector<std::string>& hays, std::string_view query,
                 std::string_view category, const std::vector<std::string>& favs) {
  const Positions want = reference(hays, ix, query, category);
  require(ix.Filter(query, category) == want, "Filter agrees with the per-entry check");
  for (bool favOnly : {false, true})
    require(ix.FilterFav(query, category, favs, favOnly) == referenceFav(ix, want, favs, favOnly),
            "FilterFav pins the favourites first");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = splitNul(bytesOf(data, size));
  auto loaded = loadIndex(parts[0]);
  if (!loaded) {
    require(!loaded.error().message.empty(), "an error says what is wrong");
    return 0;
  }
  const Index& ix = **loaded;
  std::vector<std::string> hays;
  for (size_t i = 0; i < ix.Entries.size(); ++i) hays.push_back(searchText(ix.Entries[i]));
  checkInvariants(ix, hays);

  if (parts.size() > 1) {
    const std::vector<std::string> favs(parts.begin() + std::min<size_t>(parts.size(), 3), parts.end());
    checkSearch(ix, hays, parts[1], parts.size() > 2 ? parts[2] : std::string_view(), favs);
    return 0;
  }
  // The catalogue's own words as searches: a tag, a label's first word, a text, a category.
  const Entry first = ix.Entries[0];
  const Entry last = ix.Entries[ix.Entries.size() - 1];
  const std::vector<std::string> favs = {std::string(last.T), std::string(first.T)};
  checkSearch(ix, hays, "", "", favs);
  checkSearch(ix, hays, first.G.empty() ? first.C : first.G.front(), "", favs);
  checkSearch(ix, hays, last.T, first.C, favs);
  if (!last.L.empty()) checkSearch(ix, hays, std::string(last.L.front()) + " " + std::string(first.T), "", favs);
  return 0;
}
