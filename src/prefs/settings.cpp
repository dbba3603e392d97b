/*
 * Turns settings.json bytes into a Settings record and back, and loads and saves that file in the
 * configuration folder. Reading and writing both walk kKeys. Reading builds one MemberSink per
 * row, each bound to that row's field of a single record, and hands them to a JSON fields reader.
 * Writing emits the rows in table order. Decoding then replaces hotkey and accent with their
 * parsed, canonical text, and saving passes decodes to keepUndecodable before writing.
 */
#include "prefs/settings.h"

#include <variant>
#include <vector>

#include "base/files.h"
#include "base/json_reader.h"
#include "base/json_writer.h"
#include "catalogue/config_dir.h"
#include "prefs/backup.h"
#include "prefs/hotkey.h"
#include "theme/palette.h"

namespace {

constexpr std::string_view kFileName = "settings.json";

// The members of settings.json, in the order they are written. Reading and
// writing both go by this table, so a new setting is its field in Settings and
// one row here.
struct Key {
  std::string_view name;
  // Which alternative is held decides whether the member is read and written as a JSON boolean or
  // as a string.
  std::variant<std::string Settings::*, bool Settings::*> field;
};
constexpr Key kKeys[] = {
    {"hotkey", &Settings::Hotkey},
    {"start_with_windows", &Settings::StartWithWindows},
    {"paste_after_pick", &Settings::PasteAfterPick},
    {"always_on_top", &Settings::AlwaysOnTop},
    {"open_on_cursor_monitor", &Settings::OpenOnCursorMonitor},
    {"show_tags", &Settings::ShowTags},
    {"accent", &Settings::Accent},
    {"best_matches_first", &Settings::BestMatchesFirst},
    {"remember_recent", &Settings::RememberRecent},
    {"restore_clipboard", &Settings::RestoreClipboard},
};

// One member's value into its field of the record; the other kind is refused.
class MemberSink final : public json::ValueSink {
 public:
  // The sink points into s, so s must outlive it; readMembers keeps both in one frame.
  MemberSink(Settings& s, const Key& k) {
    if (auto* f = std::get_if<bool Settings::*>(&k.field))
      flag_ = &(s.**f);
    else
      text_ = &(s.*std::get<std::string Settings::*>(k.field));
  }
  const char* expected() const override { return flag_ ? "true or false" : "a string"; }
  bool boolean(bool b) override {
    if (!flag_) return false;
    *flag_ = b;
    return true;
  }
  bool string(std::string_view text) override {
    if (!text_) return false;
    text_->assign(text);
    return true;
  }

 private:
  // Exactly one of the two pointers is set, and that is how expected, boolean and string tell the
  // member's kind.
  bool* flag_ = nullptr;
  std::string* text_ = nullptr;
};

// The members as written, not yet normalised; an error when the bytes are not a settings object.
Result<Settings> readMembers(std::string_view bytes) {
  Settings s;
  std::vector<MemberSink> sinks;
  std::vector<json::FieldsSink::Field> fields;
  // Needed: fields keep pointers to the sinks, and without the reserve a later emplace_back could
  // reallocate and leave earlier pointers dangling.
  sinks.reserve(std::size(kKeys));
  // A member missing from the bytes leaves its field of s at the default.
  for (const Key& k : kKeys) fields.push_back({k.name, &sinks.emplace_back(s, k)});
  json::FieldsSink object("a settings object", std::move(fields));
  if (auto r = json::read(bytes, object); !r) return std::unexpected(r.error());
  return s;
}

// Only whether the bytes parse as a settings object; a bad hotkey or accent still counts as
// decoding.
bool decodes(std::string_view bytes) { return readMembers(bytes).has_value(); }

}  // namespace

Settings decodeSettings(std::string_view bytes) {
  auto members = readMembers(bytes);
  if (!members) return {};
  Settings s = std::move(*members);
  auto hotkey = parseHotkey(s.Hotkey);
  // A hotkey that fails to parse becomes the default; one that parses is rewritten to the parser's
  // name for it.
  s.Hotkey = hotkey ? hotkey->name : Settings{}.Hotkey;
  auto accent = parseHex(s.Accent);
  s.Accent = accent ? colourText(*accent) : Settings{}.Accent;
  return s;
}

std::string encodeSettings(const Settings& s) {
  JsonWriter w("  ");
  w.beginObject();
  for (const Key& k : kKeys) {
    w.key(k.name);
    if (auto* flag = std::get_if<bool Settings::*>(&k.field))
      w.boolean(s.**flag);
    else
      w.string(s.*std::get<std::string Settings::*>(k.field));
  }
  w.endObject();
  return w.take();
}

Settings loadSettingsFile(std::string_view path) {
  auto bytes = readFile(path);
  // An unreadable file gives the defaults, as a missing configuration folder does in loadSettings.
  return bytes ? decodeSettings(*bytes) : Settings{};
}

Settings loadSettings() {
  auto dir = configDir();
  return dir ? loadSettingsFile(joinPath(*dir, kFileName)) : Settings{};
}

Status saveSettingsFile(std::string_view path, const Settings& s) {
  // The steps run in order, and the first failure returns before anything is written.
  if (auto r = makeDirs(parentPath(path)); !r) return r;
  if (auto r = keepUndecodable(path, decodes); !r) return r;
  return writeFileReplacing(path, encodeSettings(s));
}

Status saveSettings(const Settings& s) {
  auto dir = configDir();
  if (!dir) return std::unexpected(dir.error());
  return saveSettingsFile(joinPath(*dir, kFileName), s);
}
