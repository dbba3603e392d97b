#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"

// Colours are 0xRRGGBB everywhere in the program's logic.
using Colour = uint32_t;

// The accent of a fresh installation, and of any stored accent that is not a colour.
constexpr std::string_view kDefaultAccent = "#ff6fae";

struct Palette {
  Colour Accent = 0, AccentDim = 0, Panel = 0, Bg = 0, Text = 0, Secondary = 0, Selected = 0, Hover = 0, Chip = 0;
  // Roles that share a colour of the nine above in the accent's palette and get
  // their own in high contrast: text on Selected, the tags line, button faces.
  Colour SelectedText = 0, Tags = 0, Button = 0;
  bool operator==(const Palette&) const = default;
};

// "#rgb" or "#rrggbb", the "#" optional, white space around ignored.
Result<Colour> parseHex(std::string_view text);
// The colour as "#" and six lower-case hex digits.
std::string colourText(Colour c);
Result<Palette> derivePalette(std::string_view accent);
// Keeps the hue, scales the HSL saturation by k and sets the lightness to l.
Colour hslDark(Colour c, double l, double k);
double luminance(Colour c);
double contrast(Colour a, Colour b);

// The palette every drawing uses; the default accent's until the settings load.
extern Palette currentPalette;
