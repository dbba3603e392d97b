// Any bytes as favorites.json: a clean list, and encoding it reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/files.h"
#include "prefs/favorites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = makeTempDir("tindrel-fuzz-").value();
  const std::string path = joinPath(dir, "favorites.json");
  if (!writeFileReplacing(path, std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const Favorites favs = loadFavorites(path);
  for (const std::string& text : favs)
    if (text.empty()) std::abort();
  if (!writeFileReplacing(path, encodeFavorites(favs)) || loadFavorites(path) != favs) std::abort();
  return 0;
}
