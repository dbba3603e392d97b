// Any bytes as settings.json: always a usable, normalised record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/files.h"
#include "prefs/hotkey.h"
#include "prefs/settings.h"
#include "theme/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = makeTempDir("tindrel-fuzz-").value();
  const std::string path = joinPath(dir, "settings.json");
  if (!writeFileReplacing(path, std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const Settings s = loadSettingsFile(path);
  auto hotkey = parseHotkey(s.Hotkey);
  if (!hotkey || hotkey->name != s.Hotkey || !parseHex(s.Accent) || colourText(*parseHex(s.Accent)) != s.Accent)
    std::abort();
  return 0;
}
