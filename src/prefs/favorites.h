#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/error.h"

// Favourite texts, newest first, no empty text, no duplicates.
using Favorites = std::vector<std::string>;
// Looked up by entry texts, which are views into the catalogue: no copy per lookup.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using FavoriteSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

// The list a favourites file's bytes give, without empty texts and later
// repeats; the empty list when the bytes are not a list of strings (null
// elements read as empty texts).
Favorites decodeFavorites(std::string_view bytes);
// A JSON array of strings, compact. A list decodeFavorites gave reads back equal.
std::string encodeFavorites(const Favorites& favs);

// "favorites.json" in the configuration folder, or the empty text without one.
std::string favoritesPath();
// Never fails: any problem reads as an empty list.
Favorites loadFavorites(std::string_view path);
Status saveFavorites(std::string_view path, const Favorites& favs);
// Without the text when it is in the list, else with the text in front; the
// empty text changes nothing.
Favorites toggleFavorite(const Favorites& favs, std::string_view text);
