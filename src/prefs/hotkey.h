#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"

// Modifier flags of the Windows hotkey registration.
constexpr uint32_t kModAlt = 0x1, kModControl = 0x2, kModShift = 0x4, kModWin = 0x8;

struct Hotkey {
  uint32_t mods = 0;
  uint32_t key = 0;  // virtual-key code
  std::string name;  // canonical text, such as "Ctrl+Alt+K"
};

// The key's name ("K", "7", "F12", "Space"), or the empty text.
std::string keyName(uint32_t key);
// Canonical text, or the empty text without a modifier or a named key.
std::string hotkeyName(uint32_t mods, uint32_t key);
Result<Hotkey> parseHotkey(std::string_view text);
