// Any bytes as settings.json decode to a usable, normalised record (or the
// defaults), and that record encodes and decodes back to itself.
#include "check.h"
#include "prefs/hotkey.h"
#include "prefs/settings.h"
#include "theme/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Settings s = decodeSettings(bytesOf(data, size));
  const auto hotkey = parseHotkey(s.Hotkey);
  require(hotkey && hotkey->name == s.Hotkey, "the hotkey is valid and canonical");
  const auto accent = parseHex(s.Accent);
  require(accent && colourText(*accent) == s.Accent, "the accent is valid and canonical");
  require(decodeSettings(encodeSettings(s)) == s, "encoding reads back equal");
  return 0;
}
