#pragma once

#include "theme/palette.h"

// High contrast: while the system's high-contrast theme is on, the windows draw
// in its colours instead of the accent's palette (the tray icon keeps the accent).

// SPI_GETHIGHCONTRAST's HCF_HIGHCONTRASTON.
bool highContrastOn();
// The palette of the system's colours: window and window text for panel and
// text, highlight and highlight text for what is selected or on, the hot-track
// colour for frames and grey text for the tags line.
Palette systemPalette();
// The palette to draw with for the accent's palette: the system's in high contrast.
Palette effectivePalette(const Palette& accent);

// Replaces the query of highContrastOn (null puts the system's back): Wine cannot
// switch high contrast on, so the Windows-side tests switch it here.
void setHighContrastQuery(bool (*query)());
