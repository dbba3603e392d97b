// Any bytes typed as a query: word groups without empty or repeated terms, one
// group per word, and a search of the built-in catalogue that returns positions
// in ascending order.
#include <algorithm>

#include "base/unicode.h"
#include "base/utf8.h"
#include "catalogue/builtin.h"
#include "catalogue/index.h"
#include "catalogue/query.h"
#include "check.h"

namespace {

// Walks the term one decoded UTF-8 sequence at a time, advancing by each sequence's length, and
// answers true at the first valid code point that unicode::isSpace accepts; invalid sequences are
// stepped over, never counted as space.
bool hasSpace(std::string_view term) {
  for (size_t i = 0; i < term.size();) {
    const utf8::Decoded d = utf8::decode(term, i);
    if (d.valid && unicode::isSpace(d.cp)) return true;
    i += d.len;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built once per process and kept for every later input; the dereference takes for granted that
  // builtinIndex produced an index.
  static const std::unique_ptr<const Index> builtin = std::move(*builtinIndex());
  const std::string_view query = bytesOf(data, size);
  const std::vector<WordGroup> groups = queryGroups(query);
  const std::string lowered = unicode::lower(query);
  const auto words = unicode::splitSpace(lowered);
  // The reference words come from the lowered query split at white space, so group g must match
  // the g-th of them.
  require(groups.size() == words.size(), "one group per word");
  for (size_t g = 0; g < groups.size(); ++g) {
    const WordGroup& group = groups[g];
    require(!group.empty() && group[0] == words[g], "a group starts with its word");
    for (size_t t = 0; t < group.size(); ++t) {
      require(!group[t].empty(), "no empty term");
      require(!hasSpace(group[t]), "no white space inside a term");
      // Only terms before t are searched, so each pair is compared once: in {"cat", "cats", "cat"}
      // the check at t = 2 finds "cat" at 0 and fails.
      require(std::find(group.begin(), group.begin() + t, group[t]) == group.begin() + t, "no term twice in a group");
    }
  }
  const Positions found = builtin->Filter(query, "");
  // A sorted range with no equal neighbours is strictly ascending.
  require(std::is_sorted(found.begin(), found.end()) && std::adjacent_find(found.begin(), found.end()) == found.end(),
          "ascending positions");
  // Because the range is sorted, checking the first and last positions bounds all of them.
  require(found.empty() || (found.front() >= 0 && static_cast<size_t>(found.back()) < builtin->Entries.size()),
          "positions inside the catalogue");
  return 0;
}
