#include "prefs/favorites.h"

#include <algorithm>

#include "base/files.h"
#include "base/json_reader.h"
#include "base/json_writer.h"
#include "catalogue/config_dir.h"
#include "prefs/backup.h"

namespace {

// The list as written; an error when the bytes are not a list of strings.
Result<Favorites> readList(std::string_view bytes) {
  Favorites raw;
  json::StringListSink sink(&raw);
  if (auto r = json::read(bytes, sink); !r) return std::unexpected(r.error());
  return raw;
}

bool decodes(std::string_view bytes) { return readList(bytes).has_value(); }

}  // namespace

std::string favoritesPath() {
  auto dir = configDir();
  return dir ? joinPath(*dir, "favorites.json") : std::string();
}

Favorites decodeFavorites(std::string_view bytes) {
  auto raw = readList(bytes);
  if (!raw) return {};
  Favorites favs;
  FavoriteSet seen;
  for (std::string& text : *raw)
    if (!text.empty() && seen.insert(text).second) favs.push_back(std::move(text));
  return favs;
}

Favorites loadFavorites(std::string_view path) {
  auto bytes = readFile(path);
  return bytes ? decodeFavorites(*bytes) : Favorites{};
}

std::string encodeFavorites(const Favorites& favs) {
  JsonWriter w;
  w.beginArray();
  for (const std::string& text : favs) w.string(text);
  w.endArray();
  return w.take();
}

Status saveFavorites(std::string_view path, const Favorites& favs) {
  if (path.empty()) return fail("no config directory");
  if (auto r = makeDirs(parentPath(path)); !r) return r;
  if (auto r = keepUndecodable(path, decodes); !r) return r;
  return writeFileReplacing(path, encodeFavorites(favs));
}

Favorites toggleFavorite(const Favorites& favs, std::string_view text) {
  if (text.empty()) return favs;  // a catalogue entry without a text is never a favourite
  Favorites out;
  out.reserve(favs.size() + 1);
  const auto it = std::find(favs.begin(), favs.end(), text);
  if (it == favs.end()) out.emplace_back(text);
  for (auto i = favs.begin(); i != favs.end(); ++i)
    if (i != it) out.push_back(*i);
  return out;
}
