// The hotkey capture box: takes every key while focused and keeps the last
// complete combination as the pending hotkey.
#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "desktop/toolkit.h"
#include "prefs/hotkey.h"
#include "settingsui/settings_state.h"

namespace settingsui {

uint32_t currentMods() {
  auto held = [](int vk) { return GetKeyState(vk) < 0; };
  uint32_t mods = 0;
  if (held(VK_CONTROL)) mods |= kModControl;
  if (held(VK_MENU)) mods |= kModAlt;
  if (held(VK_SHIFT)) mods |= kModShift;
  if (held(VK_LWIN) || held(VK_RWIN)) mods |= kModWin;
  return mods;
}

namespace {

void paintBox(HWND box, const SettingsWindow& w) {
  const PaintDC paint(box);
  const HDC dc = paint.get();
  RECT r{};
  GetClientRect(box, &r);
  const Palette& p = currentPalette;
  fillRect(dc, r.left, r.top, r.right, r.bottom, p.Bg);
  frameRect(dc, r.left, r.top, r.right, r.bottom, GetFocus() == box ? p.Accent : p.AccentDim);
  SetBkMode(dc, TRANSPARENT);
  drawText(dc, w.pendingHotkey, r.left, r.top, r.right, r.bottom, p.Text, font(kUiFace, w.scaled(15), true),
           kCentredLine);
}

}  // namespace
}  // namespace settingsui

LRESULT CALLBACK hotkeyBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace settingsui;
  // A box outside an open settings window (or one being torn down) is inert.
  SettingsWindow* w = settingsWindow.get();
  if (!w) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);  // the frame colour follows the focus
      return 0;
    case WM_PAINT:
      paintBox(hwnd, *w);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      // Every key, so Tab, Enter, Esc and Alt+F4 are captured, not acted on.
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      std::string text = hotkeyName(currentMods(), static_cast<uint32_t>(wParam));
      if (!text.empty()) {
        w->pendingHotkey = std::move(text);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    }
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
