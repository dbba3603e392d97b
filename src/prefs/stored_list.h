#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

// A list of texts kept as a file of its own in the configuration folder
// (favorites.json, recent.json): a compact JSON array of strings. Each list's
// own rules (what a pick or a toggle does, how long it may grow) stay with its
// owner; what they share is the file.
using StoredList = std::vector<std::string>;
inline constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

// The list a file's bytes give: no empty text, each text only at its first
// place, at most limit texts (the first ones). The empty list when the bytes are
// not a list of strings; null elements read as empty texts.
StoredList decodeStoredList(std::string_view bytes, size_t limit = kNoLimit);
// A JSON array of strings, compact, with the writer's standard escaping. A list
// decodeStoredList gave reads back equal.
std::string encodeStoredList(const StoredList& texts);

// The file name in the configuration folder, or the empty text without one.
std::string storedListPath(std::string_view fileName);
// Never fails: any problem reads as an empty list.
StoredList loadStoredList(std::string_view path, size_t limit = kNoLimit);
// Creates the folder, keeps a file there that does not decode as PATH.bak, then
// writes a temporary file and renames it over the old one. The empty path is
// the error "no config directory".
Status saveStoredList(std::string_view path, const StoredList& texts);
