#pragma once

#include <map>
#include <string>

#include "base/error.h"
#include "catalogue/index.h"

struct FavReport {
  int64_t Count = 0;
  bool PinnedOK = false;
  bool RoundtripOK = false;
};

struct ThemeEntry {
  std::string Accent, AccentDim, Panel, Bg, Text, Secondary, Selected, Hover;
  double Contrast = 0;
};

using ThemeReport = std::map<std::string, ThemeEntry>;

// Pins two favourites, saves them to a throw-away folder and reads them back.
// The figures come back with an error too.
struct FavCheck {
  FavReport report;
  Status status;
};
FavCheck selftestFavorites(const Index& index);

// The palettes of the built-in accents, with text readable on the panel.
Result<ThemeReport> selftestTheme();

// The contrast ratio rounded to two decimals, halves away from zero.
double roundContrast(double ratio);
// The error for a rounded ratio below the threshold, if any.
Status checkContrast(const std::string& theme, const char* what, double rounded);
