// Colours: any text parseHex accepts gives a 24-bit colour whose canonical text
// reads back the same, and a palette of nine 24-bit colours in which text on
// the panel stays readable. Text parseHex refuses gives no palette either.
#include "check.h"
#include "theme/palette.h"

namespace {

bool is24Bit(Colour c) { return c <= 0xFFFFFF; }

// A contrast ratio is symmetric and between 1 and 21.
bool sane(Colour a, Colour b) {
  const double ab = contrast(a, b);
  return ab == contrast(b, a) && ab >= 1.0 && ab <= 21.0 + 1e-9;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = bytesOf(data, size);
  const auto colour = parseHex(text);
  const auto palette = derivePalette(text);
  require(colour.has_value() == palette.has_value(), "a palette exactly for the accepted colours");
  if (!colour) return 0;
  require(is24Bit(*colour), "a 24-bit colour");
  require(parseHex(colourText(*colour)) == *colour, "the canonical text reads back the same");
  const Palette& p = *palette;
  require(p.Accent == *colour, "the accent is the colour");
  for (Colour c : {p.Accent, p.AccentDim, p.Panel, p.Bg, p.Text, p.Secondary, p.Selected, p.Hover, p.Chip})
    require(is24Bit(c), "nine 24-bit colours");
  // The self-test's rule, at its threshold of 4.5: text on the panel is readable
  // for every accent (secondary text is not: #000 gives about 2.55).
  require(contrast(p.Text, p.Panel) >= 4.5, "text on the panel has a contrast of at least 4.5");
  require(sane(p.Text, p.Panel) && sane(p.Secondary, p.Panel) && sane(p.Accent, p.Bg), "contrast is a ratio");
  require(contrast(p.Panel, p.Panel) == 1.0, "a colour against itself has contrast 1");
  return 0;
}
