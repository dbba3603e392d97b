/*
 * Answers whether the system's high-contrast theme is on, through a query that can be replaced,
 * and builds a palette from the system's colours; effectivePalette asks the query again on each
 * call, so its choice between that palette and the accent's follows the current setting.
 */
#include "desktop/contrast.h"

#include "desktop/win32.h"

namespace {

bool systemQuery() {
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  // A failed call counts as off.
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

bool (*contrastQuery)() = systemQuery;

Colour sys(int index) {
  const COLORREF c = GetSysColor(index);
  // COLORREF keeps red in its low byte, while Colour wants 0xRRGGBB, so pure red 0x000000FF
  // becomes 0xFF0000.
  return static_cast<Colour>(GetRValue(c)) << 16 | static_cast<Colour>(GetGValue(c)) << 8 | GetBValue(c);
}

}  // namespace

bool highContrastOn() { return contrastQuery(); }

void setHighContrastQuery(bool (*query)()) { contrastQuery = query ? query : systemQuery; }

Palette systemPalette() {
  Palette p;
  p.Panel = p.Bg = p.Chip = p.Hover = p.Button = sys(COLOR_WINDOW);
  p.Text = p.Secondary = sys(COLOR_WINDOWTEXT);
  p.Selected = sys(COLOR_HIGHLIGHT);
  p.SelectedText = sys(COLOR_HIGHLIGHTTEXT);
  p.Accent = p.AccentDim = sys(COLOR_HOTLIGHT);
  p.Tags = sys(COLOR_GRAYTEXT);
  return p;
}

Palette effectivePalette(const Palette& accent) { return highContrastOn() ? systemPalette() : accent; }
