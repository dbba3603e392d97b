// The popup's parts as the program itself places them: its geometry functions
// applied to the popup's real size and the screen's DPI, so that the tests click
// and look where the program draws, without a second copy of its layout.
#include <cstdlib>

#include "picker/geometry.h"
#include "probe.h"

namespace {

int screenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

rect workArea() {
  RECT r{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return {r.left, r.top, r.right, r.bottom};
}

std::string corners(std::string_view name, const rect& r, POINT at = {0, 0}) {
  return words(name, r.L + at.x, r.T + at.y, r.R + at.x, r.B + at.y);
}

struct Popup {
  HWND hwnd = nullptr;
  POINT origin{0, 0};  // the client area's top left on the screen
  pickerGeometry g;
};

bool findPopup(Popup& p) {
  p.hwnd = FindWindowW(L"TindrelPopup", nullptr);
  if (!p.hwnd) return false;
  RECT client{};
  GetClientRect(p.hwnd, &client);
  ClientToScreen(p.hwnd, &p.origin);
  p.g.w = client.right;
  p.g.h = client.bottom;
  p.g.dpi = screenDpi();
  return true;
}

}  // namespace

int showLayout(const Args&) {
  Popup p;
  if (!findPopup(p)) return 1;
  const layoutT L = layout(p.g);
  RECT window{};
  GetWindowRect(p.hwnd, &window);
  say(corners("popup", {window.left, window.top, window.right, window.bottom}));
  say(corners("expected", popupRect(workArea(), p.g.dpi)));
  say(corners("title", L.title, p.origin));
  say(corners("search", L.search, p.origin));
  say(corners("chips", L.chips, p.origin));
  say(corners("grid", L.grid, p.origin));
  if (const HWND edit = FindWindowExW(p.hwnd, nullptr, L"Edit", nullptr)) {
    RECT r{};
    GetWindowRect(edit, &r);
    say(corners("edit", {r.left, r.top, r.right, r.bottom}));
  }
  say(words("cols", L.cols));
  say(words("tile_w", L.tileW));
  say(words("row_h", L.rowH));
  say(words("dpi", p.g.dpi));
  return 0;
}

int showTile(const Args& args) {
  if (args.size() != 1) return 2;
  Popup p;
  if (!findPopup(p)) return 1;
  say(corners("tile", tileRect(std::atoll(args[0].c_str()), layout(p.g), p.g), p.origin).substr(5));
  return 0;
}

int showWorkArea(const Args&) {
  say(corners("work", workArea()).substr(5));
  return 0;
}
