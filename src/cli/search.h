#pragma once

#include <cstdint>
#include <string_view>

#include "cli/console.h"

inline constexpr int64_t kDefaultSearchLines = 20;

// Prints the best matches for the query from the catalogue the tray application
// would load, in the picker's order without favourites: one line each, the
// kaomoji, a tab and its first label. limit 0 prints them all. Returns the exit
// code: 0 when something matched, 1 when nothing did, 2 when the catalogue
// could not be loaded or the output not written.
int runSearch(std::string_view query, int64_t limit, Console& console);
