#include "prefs/favorites.h"

#include <algorithm>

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
