#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "theme/palette.h"

struct Settings {
  std::string Hotkey = "Ctrl+Alt+K";
  bool StartWithWindows = false;
  bool PasteAfterPick = true;
  bool AlwaysOnTop = true;
  bool OpenOnCursorMonitor = true;
  bool ShowTags = true;
  std::string Accent{kDefaultAccent};
  bool BestMatchesFirst = true;  // results ranked by how well they match, not in catalogue order
  bool RememberRecent = true;    // picks are kept in recent.json for the recent chip
  bool RestoreClipboard = false;  // the clipboard's content before a pick is put back after its paste

  bool operator==(const Settings&) const = default;
};

// The record a settings file's bytes give: the members it sets over the
// defaults, an unusable hotkey or accent replaced by its default, and hotkey and
// accent in their canonical text. Bytes that are not a settings object (bad
// syntax, a member of the wrong kind) give the defaults.
Settings decodeSettings(std::string_view bytes);
// The indented layout, one member per line. A record decodeSettings gave
// reads back equal.
std::string encodeSettings(const Settings& s);

// "settings.json" in the configuration folder, decoded; the defaults when it
// cannot be read.
Settings loadSettings();
// Writes the record as passed.
Status saveSettings(const Settings& s);

// The same, for a file at a given path.
Settings loadSettingsFile(std::string_view path);
Status saveSettingsFile(std::string_view path, const Settings& s);
