// Hotkey notation: any text parseHotkey accepts names a modifier set and a key
// whose canonical name parses back to the same; any modifier set and key code
// with a name parse back from it.
#include <cstring>

#include "check.h"
#include "prefs/hotkey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = bytesOf(data, size);
  if (const auto h = parseHotkey(text)) {
    require((h->mods & 0xF) != 0 && (h->mods & ~0xFu) == 0, "one or more of the four modifiers, nothing else");
    require(!keyName(h->key).empty(), "a named key");
    require(h->name == hotkeyName(h->mods, h->key), "the name is the canonical one");
    const auto again = parseHotkey(h->name);
    require(again && again->mods == h->mods && again->key == h->key && again->name == h->name,
            "the canonical name parses back to the same hotkey");
  }
  if (size >= 8) {
    uint32_t mods, key;
    std::memcpy(&mods, data, 4);
    std::memcpy(&key, data + 4, 4);
    key &= 0xFF;  // virtual-key codes
    const std::string name = hotkeyName(mods, key);
    if (!name.empty()) {
      const auto back = parseHotkey(name);
      require(back && back->mods == (mods & 0xF) && back->key == key, "a canonical name parses to its hotkey");
    }
  }
  return 0;
}
