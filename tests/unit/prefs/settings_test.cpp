/*
 * Checks how settings are decoded from JSON text, normalised, encoded, and saved to or loaded from
 * settings.json under a temporary configuration root made by TempConfig. Keys match in any case,
 * and unknown keys are ignored. A member of the wrong JSON type, or unusable text, gives the
 * default Settings for the whole file. A string value that is rejected, or null, leaves only that
 * member at its default. Saving writes a fixed layout and first keeps an undecodable file as a
 * backup.
 */
#include "prefs/settings.h"

#include <gtest/gtest.h>

#include "support/temp_config.h"

TEST(Settings, DefaultsWhenThereIsNothingUsable) {
  // A number for the hotkey, a string for a flag or 0 for a flag each discard the whole file, even
  // a valid show_tags beside it. Empty, non-object and truncated text do the same.
  for (const char* file : {"", "[]", "{", R"({"hotkey":5,"show_tags":false})", R"({"paste_after_pick":"yes"})",
                           R"({"best_matches_first":"no","show_tags":false})", R"({"remember_recent":0})",
                           R"({"restore_clipboard":"on","show_tags":false})", "\xEF\xBB\xBF{}"})
    EXPECT_EQ(decodeSettings(file), Settings{}) << file;
  // The root is a new empty folder, so the first load finds no file at all.
  TempConfig cfg;
  EXPECT_EQ(loadSettings(), Settings{});  // no file
  // The trailing comma makes the file undecodable, so its show_tags member is not applied.
  cfg.write("settings.json", R"({"show_tags":false,})");
  EXPECT_EQ(loadSettings(), Settings{});
  // Without a configuration folder, loading still gives the defaults and saving reports failure.
  cfg.makeUnavailable();
  EXPECT_EQ(loadSettings(), Settings{});
  EXPECT_FALSE(saveSettings(Settings{}));
}

TEST(Settings, MembersApplyAndNormalise) {
  const struct {
    std::string file;
    Settings want;
  } cases[] = {
      {R"({"show_tags":false})", [] { Settings s; s.ShowTags = false; return s; }()},
      {R"({"hotkey":" ctrl+shift+1 ","theme":"dark"})", [] { Settings s; s.Hotkey = "Ctrl+Shift+1"; return s; }()},
      {R"({"hotkey":"Ctrl+Esc","always_on_top":false})", [] { Settings s; s.AlwaysOnTop = false; return s; }()},
      {R"({"hotkey":"Ctrl"})", Settings{}},
      {R"({"Accent":"#ABC","START_WITH_WINDOWS":true})",
       [] { Settings s; s.Accent = "#aabbcc"; s.StartWithWindows = true; return s; }()},
      {R"({"accent":"pink","open_on_cursor_monitor":false})",
       [] { Settings s; s.OpenOnCursorMonitor = false; return s; }()},
      {R"({"accent":" FF6FAE ","paste_after_pick":false,"hotkey":null})",
       [] { Settings s; s.PasteAfterPick = false; return s; }()},
      {R"({"best_matches_first":false})", [] { Settings s; s.BestMatchesFirst = false; return s; }()},
      {R"({"remember_recent":false,"Best_Matches_First":null})", [] { Settings s; s.RememberRecent = false; return s; }()},
      {R"({"Restore_Clipboard":true})", [] { Settings s; s.RestoreClipboard = true; return s; }()},
      // A file from before the restore existed keeps it off.
      {R"({"hotkey":"Ctrl+Alt+K","remember_recent":true})", Settings{}},
  };
  // Hotkeys are trimmed and re-cased, so " ctrl+shift+1 " becomes "Ctrl+Shift+1". Ctrl+Esc, a lone
  // Ctrl or null keep the default hotkey. "#ABC" expands to "#aabbcc", and "pink" keeps the
  // default accent.
  for (const auto& c : cases) EXPECT_EQ(decodeSettings(c.file), c.want) << c.file;
  TempConfig cfg;
  // The same decoding applies when the file is read from disk.
  cfg.write("settings.json", cases[0].file);
  EXPECT_EQ(loadSettings(), cases[0].want);
}

TEST(Settings, EveryMemberRoundTrips) {
  // Every member differs from its default, so a member that encode or decode drops would show.
  const Settings s{.Hotkey = "Ctrl+Shift+F12",
                   .StartWithWindows = true,
                   .PasteAfterPick = false,
                   .AlwaysOnTop = false,
                   .OpenOnCursorMonitor = false,
                   .ShowTags = false,
                   .Accent = "#3fa9f5",
                   .BestMatchesFirst = false,
                   .RememberRecent = false,
                   .RestoreClipboard = true};
  EXPECT_EQ(decodeSettings(encodeSettings(s)), s);
  EXPECT_EQ(decodeSettings(encodeSettings(Settings{})), Settings{});
}

TEST(Settings, SavesOneMemberPerLineWithTheNewKeysLast) {
  TempConfig cfg;
  ASSERT_TRUE(saveSettings(Settings{}));
  // The expected text fixes the key order, the two-space indent, the lowercase accent and the
  // absence of a final newline.
  EXPECT_EQ(cfg.read("settings.json"),
            "{\n"
            "  \"hotkey\": \"Ctrl+Alt+K\",\n"
            "  \"start_with_windows\": false,\n"
            "  \"paste_after_pick\": true,\n"
            "  \"always_on_top\": true,\n"
            "  \"open_on_cursor_monitor\": true,\n"
            "  \"show_tags\": true,\n"
            "  \"accent\": \"#ff6fae\",\n"
            "  \"best_matches_first\": true,\n"
            "  \"remember_recent\": true,\n"
            "  \"restore_clipboard\": false\n"
            "}");
  Settings s;
  s.Hotkey = "Ctrl+Shift+1";
  s.PasteAfterPick = false;
  s.Accent = "#3fa9f5";
  ASSERT_TRUE(saveSettings(s));
  EXPECT_EQ(loadSettings(), s);
}

TEST(Settings, AnUndecodableFileIsKeptAsBackup) {
  TempConfig cfg;
  cfg.write("settings.json", R"({"hotkey": "Ctrl+Alt+J",})");
  ASSERT_TRUE(saveSettings(Settings{}));
  // The backup holds the undecodable file's bytes unchanged, trailing comma included.
  EXPECT_EQ(cfg.read("settings.json.bak"), R"({"hotkey": "Ctrl+Alt+J",})");
}
