/*
 * Checks parseHotkey, which turns text such as "ctrl + alt + k" into modifier bits, a key code and
 * a canonical name, and the reverse naming done by hotkeyName and keyName.
 */
#include "prefs/hotkey.h"

#include <gtest/gtest.h>

TEST(ParseHotkey, AcceptsAndCanonicalises) {
  // Case, spaces around +, a leading no-break space and a trailing tab are ignored, and modifiers
  // count once in any order. The cases give the bits Alt 0x1, Ctrl 0x2, Shift 0x4, Win 0x8, always
  // named Ctrl, Alt, Shift, Win; F1 to F24 run from 0x70 to 0x87, and F05 reads as F5.
  const struct {
    std::string in;
    uint32_t mods, key;
    std::string name;
  } cases[] = {
      {"ctrl + alt + k", 0x3, 0x4B, "Ctrl+Alt+K"},
      {"Win+Shift+Alt+Ctrl+F12", 0xF, 0x7B, "Ctrl+Alt+Shift+Win+F12"},
      {"Control+Windows+space", 0xA, 0x20, "Ctrl+Win+Space"},
      {"Ctrl+Ctrl+K", 0x2, 0x4B, "Ctrl+K"},
      {"K+Ctrl", 0x2, 0x4B, "Ctrl+K"},
      {"Ctrl+F", 0x2, 0x46, "Ctrl+F"},
      {"Ctrl+F1", 0x2, 0x70, "Ctrl+F1"},
      {"Ctrl+F24", 0x2, 0x87, "Ctrl+F24"},
      {"Ctrl+F05", 0x2, 0x74, "Ctrl+F5"},
      {"\xC2\xA0" "shift+9\t", 0x4, 0x39, "Shift+9"},
      {"ctrl+shift+1", 0x6, 0x31, "Ctrl+Shift+1"},
  };
  for (const auto& c : cases) {
    auto h = parseHotkey(c.in);
    ASSERT_TRUE(h.has_value()) << c.in << ": " << h.error().message;
    EXPECT_EQ(h->mods, c.mods) << c.in;
    EXPECT_EQ(h->key, c.key) << c.in;
    EXPECT_EQ(h->name, c.name) << c.in;
  }
}

TEST(ParseHotkey, RejectsWithTheRightMessage) {
  // An unknown token is reported upper-cased as soon as it is met; a second key, even an empty one
  // after a trailing + or an unknown one after a valid key, is "more than one key"; quotes and
  // tabs in the message are escaped.
  const struct {
    std::string in, message;
  } cases[] = {
      {"Ctrl+F0", R"(unknown key "F0" in hotkey "Ctrl+F0")"},
      {"Ctrl+F25", R"(unknown key "F25" in hotkey "Ctrl+F25")"},
      {"ctrl+esc", R"(unknown key "ESC" in hotkey "ctrl+esc")"},
      {"Ctrl++K", R"(unknown key "" in hotkey "Ctrl++K")"},
      {"Ctrl+K+", R"(hotkey "Ctrl+K+" has more than one key)"},
      {"Ctrl+K+L", R"(hotkey "Ctrl+K+L" has more than one key)"},
      {"Ctrl+K+Bogus", R"(hotkey "Ctrl+K+Bogus" has more than one key)"},
      {"Ctrl+Bogus+K", R"(unknown key "BOGUS" in hotkey "Ctrl+Bogus+K")"},
      {"", R"(unknown key "" in hotkey "")"},
      {"K", R"(hotkey "K" needs a modifier and a key)"},
      {"Ctrl+Alt", R"(hotkey "Ctrl+Alt" needs a modifier and a key)"},
      {"Ctrl+F+1", R"(hotkey "Ctrl+F+1" has more than one key)"},
      {"Ctrl\t+K\"", "unknown key \"K\\\"\" in hotkey \"Ctrl\\t+K\\\"\""},
  };
  for (const auto& c : cases) {
    auto h = parseHotkey(c.in);
    ASSERT_FALSE(h.has_value()) << c.in;
    EXPECT_EQ(h.error().message, c.message);
  }
}

// Bits other than the four modifiers are left out of the name, but with no modifier there is no
// name; keyName covers only known codes, so lower-case 'a' and codes past F24 get none.
TEST(HotkeyName, NamesOnlyWhatTheNotationHas) {
  EXPECT_EQ(hotkeyName(kModControl, 0x11), "");  // the Control key itself has no name
  EXPECT_EQ(hotkeyName(0x4002, 0x4B), "Ctrl+K");
  EXPECT_EQ(hotkeyName(0, 0x4B), "");
  EXPECT_EQ(hotkeyName(0x4000, 0x4B), "");
  EXPECT_EQ(keyName(0x20), "Space");
  EXPECT_EQ(keyName(0x87), "F24");
  EXPECT_EQ(keyName(0x88), "");
  EXPECT_EQ(keyName('a'), "");
}
