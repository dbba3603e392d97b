#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/entry.h"

// The words the popup shows or says, kept free of the window system so that
// the drawing and the accessibility tree say the same thing.

// The status line: "12 matches · showing 12" when a query, category or the
// favourites filter narrows the list, else "600 / 8058".
std::string statusLine(bool filtered, int64_t matches, int64_t shown, int64_t total);

// What a kaomoji is called: its first label, else its category.
std::string spokenName(const Entry& e);
// A tile as a list item: "Table flip, (╯°□°)╯︵ ┻━┻".
std::string tileName(const Entry& e);
// A chip's label as read aloud: the favourites star left out ("favorites 3").
std::string chipName(std::string_view label);
// After a pick: "Copied table flip", "Pasted table flip".
std::string pickAnnouncement(std::string_view verb, const Entry& e);
