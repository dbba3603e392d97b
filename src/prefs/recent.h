#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "catalogue/index.h"
#include "prefs/stored_list.h"

// Kaomoji texts picked lately, the most recent first: no empty text, no text
// twice, at most kMaxRecent. Texts the catalogue no longer holds stay in the
// list (the picker does not show them).
using Recent = StoredList;
inline constexpr size_t kMaxRecent = 40;

// recent.json is a stored list cut to kMaxRecent on reading, as a hand-edited
// file may be longer.
inline Recent decodeRecent(std::string_view bytes) { return decodeStoredList(bytes, kMaxRecent); }
inline std::string encodeRecent(const Recent& recent) { return encodeStoredList(recent); }
inline std::string recentPath() { return storedListPath("recent.json"); }
inline Recent loadRecent(std::string_view path) { return loadStoredList(path, kMaxRecent); }
inline Status saveRecent(std::string_view path, const Recent& recent) { return saveStoredList(path, recent); }

// The list with the text in front (moved there when it was in the list), cut
// to kMaxRecent; the empty text changes nothing. The list passed in is unchanged.
Recent addRecent(const Recent& recent, std::string_view text);
// Deletes the stored list and its .bak, when "remember recent picks" is turned off.
Status forgetRecent(std::string_view path);

// What the recent chip shows: the entries of found (ascending positions, as
// Filter gives them) whose text is in the list, the most recent first, one
// tile per text (its first position in found).
Positions recentPositions(const Index& idx, const Positions& found, const Recent& recent);
// How many texts of the list the catalogue holds: the recent chip's count.
int64_t recentShown(const Index& idx, const Recent& recent);
