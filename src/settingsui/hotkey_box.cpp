// The hotkey capture box: takes every key with Ctrl, Alt or Win while focused
// and keeps the last acceptable combination as the pending hotkey. Keys that
// can never be a hotkey keep their dialog meaning, so the box traps no one.
#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "desktop/toolkit.h"
#include "prefs/hotkey.h"
#include "settingsui/accessible.h"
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

// Plain Tab, Shift+Tab, plain Enter and plain Esc move the focus, save and cancel.
bool isDialogKey(const MSG& m) {
  if (m.message != WM_KEYDOWN) return false;
  const uint32_t mods = currentMods();
  if (m.wParam == VK_TAB) return (mods & ~kModShift) == 0;
  return (m.wParam == VK_RETURN || m.wParam == VK_ESCAPE) && mods == 0;
}

bool isAltF4(WPARAM vk) { return vk == VK_F4 && currentMods() == kModAlt; }

// Ctrl with one of these letters is every program's copy, paste, cut, undo, select all or save.
bool isEditingShortcut(uint32_t mods, WPARAM vk) {
  if (mods != kModControl) return false;
  for (const char c : {'C', 'V', 'X', 'Z', 'A', 'S'})
    if (vk == static_cast<WPARAM>(c)) return true;
  return false;
}

// A hotkey is registered system-wide: with Shift alone it would swallow ordinary
// typing (every capital K). The function keys type nothing, so Shift+F1..F24 may.
bool takesOverTyping(uint32_t mods, WPARAM vk) { return mods == kModShift && !(vk >= VK_F1 && vk <= VK_F24); }

void say(const SettingsWindow& w, const std::string& text) {
  if (w.errorLabel) SetWindowTextW(w.errorLabel, wstr(text));
}

void capture(HWND box, SettingsWindow& w, WPARAM vk) {
  const uint32_t mods = currentMods();
  std::string text = hotkeyName(mods, static_cast<uint32_t>(vk));
  if (text.empty()) return;
  if (takesOverTyping(mods, vk)) {
    say(w, text + " would take over typing: add Ctrl, Alt or Win");
    return;
  }
  if (isEditingShortcut(mods, vk))
    say(w, "Warning: every program uses " + text + "; Save takes it over");
  else
    say(w, "");
  w.pendingHotkey = std::move(text);
  InvalidateRect(box, nullptr, FALSE);
  settingsacc::hotkeyChanged(box);
}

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
    case WM_GETDLGCODE: {
      // lParam is the key message the dialog handling is about to act on, if any.
      const MSG* m = reinterpret_cast<const MSG*>(lParam);
      if (m && isDialogKey(*m)) return 0;
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    }
    case WM_SYSKEYDOWN:
      if (isAltF4(wParam)) {
        PostMessageW(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
      }
      capture(hwnd, *w, wParam);
      return 0;
    case WM_KEYDOWN:
      capture(hwnd, *w, wParam);
      return 0;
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
