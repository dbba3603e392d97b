#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

struct Settings {
  std::string Hotkey = "Ctrl+Alt+K";
  bool StartWithWindows = false;
  bool PasteAfterPick = true;
  bool AlwaysOnTop = true;
  bool OpenOnCursorMonitor = true;
  bool ShowTags = true;
  std::string Accent = "#ff6fae";

  bool operator==(const Settings&) const = default;
};

// "settings.json" in the configuration folder; never fails, always normalised.
Settings loadSettings();
// Writes the record as passed.
Status saveSettings(const Settings& s);

// The same, for a file at a given path.
Settings loadSettingsFile(std::string_view path);
Status saveSettingsFile(std::string_view path, const Settings& s);
// The indented nine-line layout.
std::string encodeSettings(const Settings& s);
