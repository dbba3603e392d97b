// Any bytes as favorites.json decode to a clean list (or the empty list), and
// that list encodes and decodes back to itself.
#include <unordered_set>

#include "check.h"
#include "prefs/favorites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Favorites favs = decodeFavorites(bytesOf(data, size));
  std::unordered_set<std::string_view> seen;
  for (const std::string& text : favs) {
    require(!text.empty(), "no empty favourite");
    require(seen.insert(text).second, "no favourite twice");
  }
  require(decodeFavorites(encodeFavorites(favs)) == favs, "encoding reads back equal");
  return 0;
}
