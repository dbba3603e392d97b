#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/error.h"
#include "prefs/stored_list.h"

// Favourite texts, newest first, no empty text, no duplicates.
using Favorites = StoredList;
// Looked up by entry texts, which are views into the catalogue: no copy per lookup.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using FavoriteSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// favorites.json is a stored list without a limit.
inline Favorites decodeFavorites(std::string_view bytes) { return decodeStoredList(bytes); }
inline std::string encodeFavorites(const Favorites& favs) { return encodeStoredList(favs); }
inline std::string favoritesPath() { return storedListPath("favorites.json"); }
inline Favorites loadFavorites(std::string_view path) { return loadStoredList(path); }
inline Status saveFavorites(std::string_view path, const Favorites& favs) { return saveStoredList(path, favs); }

// Without the text when it is in the list, else with the text in front; the
// empty text changes nothing.
Favorites toggleFavorite(const Favorites& favs, std::string_view text);
