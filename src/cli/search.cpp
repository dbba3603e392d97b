#include "cli/search.h"

#include <string>

#include "catalogue/index.h"

namespace {

// One result per line: a tab, a line feed or a carriage return inside a field
// would break the columns, so each becomes a space.
void appendField(std::string& out, std::string_view field) {
  for (char c : field) out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}

}  // namespace

int runSearch(std::string_view query, int64_t limit, Console& console) {
  auto index = readData();
  if (!index) {
    console.err("Could not load kaomoji data: " + index.error().message + "\n");
    return 2;
  }
  const Index& ix = **index;
  const Positions found = ix.FilterBest(query, "");
  const size_t shown = limit == 0 ? found.size() : std::min(found.size(), static_cast<size_t>(limit));
  std::string text;
  for (size_t k = 0; k < shown; ++k) {
    const Entry& e = ix.Entries[static_cast<size_t>(found[k])];
    appendField(text, e.T);
    text += '\t';
    if (!e.L.empty()) appendField(text, e.L.front());
    text += '\n';
  }
  console.out(text);
  if (auto r = console.finishOut(); !r) {
    console.err("search failed: could not write the results: " + r.error().message + "\n");
    return 2;
  }
  return found.empty() ? 1 : 0;
}
