/*
 * Converts between hotkey text such as "ctrl + alt + k" and Windows modifier flags plus a
 * virtual-key code. parseHotkey splits the text on '+', trims and upper-cases each part, and takes
 * it as a modifier flag or as the one key. hotkeyName then rebuilds the canonical text, modifiers
 * in kModifiers order, and its empty result is parseHotkey's check that both a modifier and a key
 * were given.
 */
#include "prefs/hotkey.h"

#include <charconv>

#include "base/quote.h"
#include "base/unicode.h"

namespace {

struct ModifierWord {
  uint32_t flag;
  std::string_view canonical;
  // Two accepted spellings per modifier; a word with only one spelling repeats it.
  std::string_view accepted[2];
};

// In canonical order.
constexpr ModifierWord kModifiers[] = {
    {kModControl, "Ctrl", {"CTRL", "CONTROL"}},
    {kModAlt, "Alt", {"ALT", "ALT"}},
    {kModShift, "Shift", {"SHIFT", "SHIFT"}},
    {kModWin, "Win", {"WIN", "WINDOWS"}},
};

uint32_t modifierFlag(std::string_view word) {
  for (const ModifierWord& m : kModifiers)
    if (word == m.accepted[0] || word == m.accepted[1]) return m.flag;
  return 0;
}

// The key a part names, or 0.
uint32_t keyCode(std::string_view part) {
  if (part == "SPACE") return 0x20;
  // Letters and digits are their own virtual-key codes: "K" is 75.
  if (part.size() == 1 && ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= '0' && part[0] <= '9')))
    return static_cast<unsigned char>(part[0]);
  if (part.size() >= 2 && part[0] == 'F') {
    const std::string_view digits = part.substr(1);
    unsigned n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // F1 to F24 become 112 to 135 (111 + n); keyName maps 0x70 to 0x87 back the same way.
    if (ec == std::errc() && end == digits.data() + digits.size() && n >= 1 && n <= 24) return 111 + n;
  }
  return 0;
}

}  // namespace

std::string keyName(uint32_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 111);
  if (key == 0x20) return "Space";
  return {};
}

std::string hotkeyName(uint32_t mods, uint32_t key) {
  std::string name = keyName(key);
  // Only the four modifier bits count: mods 0 gives the empty text, and so does an unnamed key.
  if (name.empty() || (mods & 0xF) == 0) return {};
  std::string out;
  for (const ModifierWord& m : kModifiers)
    if (mods & m.flag) (out += m.canonical) += '+';
  return out + name;
}

Result<Hotkey> parseHotkey(std::string_view text) {
  uint32_t mods = 0, key = 0;
  size_t start = 0;
  while (true) {
    const size_t plus = text.find('+', start);
    const std::string_view raw = text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    const std::string part = unicode::upper(unicode::trimSpace(raw));
    // A repeated modifier only ORs its flag again; an empty part, as after a trailing '+', is no
    // modifier and fails as an unknown key.
    if (const uint32_t flag = modifierFlag(part)) {
      mods |= flag;
    } else {
      if (key) return fail("hotkey " + quote(text) + " has more than one key");
      key = keyCode(part);
      if (!key) return fail("unknown key " + quote(part) + " in hotkey " + quote(text));
    }
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  std::string name = hotkeyName(mods, key);
  if (name.empty()) return fail("hotkey " + quote(text) + " needs a modifier and a key");
  return Hotkey{mods, key, std::move(name)};
}
