// The program's own tables and rules, for the tests' expectations: the settings
// window's swatch colours and control places, and the palette an accent text
// gives. Taken from the program's code, so no test keeps a copy.
#include <cstdlib>

#include "base/quote.h"
#include "probe.h"
#include "settingsui/settings_layout.h"
#include "theme/palette.h"

// presets: the swatches' colours, first to last, one per line.
int showPresets(const Args& args) {
  if (!args.empty()) return 2;
  for (const std::string_view preset : settingsui::accentPresets) say(preset);
  return 0;
}

// palette TEXT: the palette the accent TEXT (as typed) gives, "ROLE #rrggbb" per
// line, with the self-test report's role names; for a TEXT that is not a colour,
// "error" and the parse message, quoted, and exit 1.
int showPalette(const Args& args) {
  if (args.size() != 1) return 2;
  const Result<Palette> p = derivePalette(args[0]);
  if (!p) {
    say(words("error", quote(p.error().message)));
    return 1;
  }
  const std::pair<const char*, Colour> roles[] = {
      {"accent", p->Accent}, {"accent_dim", p->AccentDim}, {"panel", p->Panel},
      {"bg", p->Bg},         {"text", p->Text},            {"secondary", p->Secondary},
      {"selected", p->Selected}, {"hover", p->Hover},      {"chip", p->Chip},
  };
  for (const auto& [role, colour] : roles) say(words(role, colourText(colour)));
  return 0;
}

// settings-layout [DPI]: the settings window's client size ("client W H") and each
// control with an id ("ID x y w h", in the client area) as the program places
// them at DPI (the screen's when not given).
int showSettingsLayout(const Args& args) {
  if (args.size() > 1) return 2;
  int dpi = 0;
  if (args.empty()) {
    const HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
  } else {
    dpi = std::atoi(args[0].c_str());
  }
  if (dpi <= 0) return 2;
  using namespace settingsui;
  say(words("client", clientWidth(dpi), clientHeight(dpi)));
  forEachControl([&](const ControlRow& row, std::string_view, int y, int id) {
    if (id == 0) return;
    const ControlPlace at = placeOf(row, y, dpi);
    say(words(id, at.x, at.y, at.w, at.h));
  });
  return 0;
}
