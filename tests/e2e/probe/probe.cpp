// probe.exe: a console helper the end-to-end tests run inside the same Wine
// desktop as tindrel.exe, to see and do what the X tools cannot: list Windows
// windows, read texts and tooltips, read or hold the clipboard, hold a hotkey,
// post a message.
#include "probe.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "base/utf8.h"

namespace {

// One row of the dispatch table: the name is compared exactly with the command word, the usage
// text is what usage() prints, and run is the handler; a null run marks a name that run() never
// calls.
struct Command {
  const char* name;
  const char* usage;
  int (*run)(const Args&);
};

// Lookup walks this array from the front and stops at the first match, so a repeated name would
// never reach its later row; the order here is also the order of the usage listing.
constexpr Command kCommands[] = {
    {"windows", "windows [CLASS]            top-level windows: hwnd pid visible x y w h \"class\" \"title\"", listWindows},
    {"window", "window CLASS [TITLE]       the one window as above; exit 1 when there is none", showWindow},
    {"foreground", "foreground                 the foreground window as above; exit 1 when there is none",
     showForeground},
    {"texts", "texts CLASS [TITLE]        the window's text and its descendants' (\"class\" \"text\")", listTexts},
    {"tooltips", "tooltips                   every tooltip's tools: hwnd visible balloon x y w h text=", listTooltips},
    {"clipboard", "clipboard                  CF_UNICODETEXT as UTF-8; exit 1 when there is none", readClipboard},
    {"clipboard-units", "clipboard-units            the CF_UNICODETEXT block's UTF-16 units in hexadecimal",
     readClipboardUnits},
    {"hold-clipboard", "hold-clipboard MS         opens the clipboard, says \"held\", keeps it MS ms", holdClipboard},
    {"hold-hotkey", "hold-hotkey HOTKEY SECS    registers HOTKEY, says \"registered\", keeps it; exit 3 if taken",
     holdHotkey},
    {"post", "post CLASS MSG [WP [LP]]   PostMessageW to the window of that class (numbers 0x.. or decimal;\n"
             "                             a name stands for the registered message, such as TaskbarCreated)",
     postMessage},
    {"tray-delete", "tray-delete CLASS ID       removes icon ID of that class's window from the notification area",
     trayDelete},
    {"client", "client CLASS [TITLE]       the client area: x y (on the screen) w h", showClient},
    {"controls", "controls CLASS [TITLE]     children: id x y w h visible checked \"class\" \"text\" (x y in the client)",
     listControls},
    {"focus", "focus                      \"class\" \"title\" of the foreground window, \"class\" id of its focus", showFocus},
    {"key-access", "key-access PATH read-only|full   sets the DACL of the HKCU key PATH", setKeyAccess},
    {"dpi", "dpi                        the system DPI (LOGPIXELSX of the screen)", showDpi},
    {"watch", "watch X Y W H MS           \"MS UNIX_MS HASH\" for each change of that screen area during MS ms",
     watchRegion},
    {"font", "font NAME                  the face GDI selects when a program asks for NAME", showFont},
    {"acc", "acc WINDOW [OBJID]         the MSAA object and its children: [id] role state \"name\" \"value\" x y w h\n"
            "                             (WINDOW: CLASS, CLASS/ID or CLASS/CHILDCLASS; OBJID: client, window or a number)",
     showAccessible},
    {"acc-events", "acc-events MS [CLASS]      \"watching\", then each MSAA event: name \"class\" objid child role state ...",
     watchAccessibleEvents},
    {"high-contrast", "high-contrast on|off|query   switches the system's high-contrast mode", highContrast},
    {"idle", "idle SECS                  does nothing for SECS s (keeps the Wine desktop alive)", idle},
    {"layout", "layout                     the popup's rectangles by the program's own geometry (screen coordinates):\n"
               "                             popup|work|title|search|chips|grid L T R B, edit L T R B (its real place),\n"
               "                             cols N, tile_w N, row_h N, dpi N", showLayout},
    {"tile", "tile I                     result I's tile at scroll 0: L T R B on the screen", showTile},
    {"pixel", "pixel X Y                  \"#rrggbb\" of that pixel of the screen", showPixel},
    {"hash", "hash X Y W H               a hash of that screen rectangle's pixels", showHash},
    {"shot", "shot X Y W H FILE          that screen rectangle as a BMP file (a Unix path)", saveShot},
    {"workarea", "workarea                   the primary monitor's work area: L T R B", showWorkArea},
    {"close-all", "close-all CLASS            posts WM_CLOSE to every top-level window of CLASS; prints how many",
     closeAll},
    {"close-balloons", "close-balloons             closes the balloons on screen; prints how many", closeBalloons},
    {"reg-value", "reg-value PATH NAME        the REG_SZ value NAME of the HKCU key PATH; exit 1 when there is none",
     showRegValue},
    {"presets", "presets                    the settings window's swatch colours, first to last", showPresets},
    {"palette", "palette TEXT               the palette of the accent TEXT: ROLE #rrggbb per line, or\n"
                "                             \"error\" and the quoted parse message (exit 1)", showPalette},
    {"settings-layout", "settings-layout [DPI]      the settings window by the program's own table: client W H,\n"
                        "                             then ID x y w h of each control with an id", showSettingsLayout},
    {"serve", "serve                      answers commands read from standard input (see below)", nullptr},
};

// Declared ahead because serve() calls run() and run() falls back to usage(), all defined below.
int usage();
int run(const std::string& name, const Args& args);

// serve: one command per input line, "ID<TAB>COMMAND<TAB>ARG...", answered as the
// command alone would answer, then a line "\x1f" ID, a space and the exit code.
// One Wine process for every question a test asks: starting probe.exe per
// question costs far more than the question.
int serve() {
  // Binary mode keeps the C runtime from turning CRLF into LF; the loop drops each CR itself, so
  // lines ended by CRLF or LF both work.
  _setmode(_fileno(stdin), _O_BINARY);
  std::string line;
  // A line is handled only when its LF arrives; bytes after the last LF are dropped at end of
  // input without an answer.
  for (int c; (c = std::fgetc(stdin)) != EOF;) {
    if (c != '\n') {
      if (c != '\r') line += static_cast<char>(c);
      continue;
    }
    Args fields;
    // Splits on every tab and keeps empty fields: "7\twindow\tTindrelPopup" gives {"7", "window",
    // "TindrelPopup"}, and "7\tpost\t\tX" gives an empty third field.
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      // With no tab left, substr with npos takes the rest of the line as the last field.
      fields.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    line.clear();
    // A line with no tab, the empty line included, has no command and gets no answer at all, not
    // even the closing line.
    if (fields.size() < 2) continue;
    const std::string id = fields[0], name = fields[1];
    fields.erase(fields.begin(), fields.begin() + 2);
    // A nested serve is refused with 2 instead of starting a second read loop; an unknown name
    // prints the usage to standard error and also gives 2.
    const int code = name == "serve" ? 2 : run(name, fields);
    // The closing line for request "7" that exited 0 is "\x1f7 0"; the test reads output until it
    // sees this line with its own id.
    say("\x1f" + id + " " + std::to_string(code));
  }
  return 0;
}

int run(const std::string& name, const Args& args) {
  for (const Command& c : kCommands) {
    // The c.run check means "serve" never matches here, so run("serve") ends in usage().
    if (name == c.name && c.run) return c.run(args);
  }
  return usage();
}

int usage() {
  std::string text = "usage: probe COMMAND ARGS...\n";
  for (const Command& c : kCommands) text += std::string("  ") + c.usage + "\n";
  std::fputs(text.c_str(), stderr);
  // Every misuse path returns 2, matching the exit codes declared in probe.h.
  return 2;
}

}  // namespace

void say(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  // Standard output is in binary mode, so this is a bare LF.
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::wstring wide(std::string_view utf8Text) {
  // utf8::toUtf16 gives char16_t units; each is copied into a 16-bit wchar_t as it is, so
  // surrogate pairs pass through unchanged.
  const std::u16string w = utf8::toUtf16(utf8Text);
  return std::wstring(w.begin(), w.end());
}

std::string narrow(std::wstring_view text) {
  return utf8::fromUtf16(std::u16string(text.begin(), text.end()));
}

std::string handleText(HWND hwnd) {
  char text[24];
  // The "#" flag adds the 0x prefix only for a nonzero value, so a null handle prints "0"; 24
  // bytes hold "0x" and 16 hex digits with room to spare.
  std::snprintf(text, sizeof text, "%#llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
  return text;
}

int wmain(int argc, wchar_t** argv) {
  // The tests compare the output byte for byte: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 2) return usage();
  // Arguments arrive as UTF-16 and are narrowed to UTF-8, so a handler sees the same strings
  // whether it is called from the command line or from serve().
  const std::string name = narrow(argv[1]);
  Args args;
  for (int i = 2; i < argc; ++i) args.push_back(narrow(argv[i]));
  // "serve" is caught here because its table row has no handler for run() to call.
  return name == "serve" ? serve() : run(name, args);
}
