#include "prefs/settings.h"

#include "base/files.h"
#include "base/json_reader.h"
#include "base/json_writer.h"
#include "catalogue/config_dir.h"
#include "prefs/backup.h"
#include "prefs/hotkey.h"
#include "theme/palette.h"

namespace {

constexpr std::string_view kFileName = "settings.json";

Result<Settings> decodeSettings(std::string_view bytes) {
  Settings s;
  json::StringSink hotkey(&s.Hotkey), accent(&s.Accent);
  json::BoolSink start(&s.StartWithWindows), paste(&s.PasteAfterPick), top(&s.AlwaysOnTop),
      cursor(&s.OpenOnCursorMonitor), tags(&s.ShowTags);
  json::FieldsSink fields("a settings object", {{"hotkey", &hotkey},
                                                {"start_with_windows", &start},
                                                {"paste_after_pick", &paste},
                                                {"always_on_top", &top},
                                                {"open_on_cursor_monitor", &cursor},
                                                {"show_tags", &tags},
                                                {"accent", &accent}});
  if (auto r = json::read(bytes, fields); !r) return std::unexpected(r.error());
  return s;
}

bool decodes(std::string_view bytes) { return decodeSettings(bytes).has_value(); }

}  // namespace

Settings loadSettingsFile(std::string_view path) {
  auto bytes = readFile(path);
  if (!bytes) return {};
  auto decoded = decodeSettings(*bytes);
  if (!decoded) return {};
  Settings s = std::move(*decoded);
  auto hotkey = parseHotkey(s.Hotkey);
  s.Hotkey = hotkey ? hotkey->name : Settings{}.Hotkey;
  auto accent = parseHex(s.Accent);
  s.Accent = accent ? colourText(*accent) : Settings{}.Accent;
  return s;
}

Settings loadSettings() {
  auto dir = configDir();
  return dir ? loadSettingsFile(joinPath(*dir, kFileName)) : Settings{};
}

std::string encodeSettings(const Settings& s) {
  JsonWriter w("  ");
  w.beginObject()
      .key("hotkey").string(s.Hotkey)
      .key("start_with_windows").boolean(s.StartWithWindows)
      .key("paste_after_pick").boolean(s.PasteAfterPick)
      .key("always_on_top").boolean(s.AlwaysOnTop)
      .key("open_on_cursor_monitor").boolean(s.OpenOnCursorMonitor)
      .key("show_tags").boolean(s.ShowTags)
      .key("accent").string(s.Accent)
      .endObject();
  return w.take();
}

Status saveSettingsFile(std::string_view path, const Settings& s) {
  if (auto r = makeDirs(parentPath(path)); !r) return r;
  if (auto r = keepUndecodable(path, decodes); !r) return r;
  return writeFileReplacing(path, encodeSettings(s));
}

Status saveSettings(const Settings& s) {
  auto dir = configDir();
  if (!dir) return std::unexpected(dir.error());
  return saveSettingsFile(joinPath(*dir, kFileName), s);
}
