// The open settings window: painting in the palette, owner drawing, commands
// and the re-registration of the hotkey when it goes away.
#include <string>

#include "desktop/app_state.h"
#include "desktop/helpers.h"
#include "desktop/toolkit.h"
#include "settingsui/check_box.h"
#include "settingsui/settings_state.h"

namespace settingsui {
namespace {

HFONT controlFont(const SettingsWindow& w) { return font(kUiFace, w.scaled(14), false); }

bool isSwatch(int id) { return id >= kFirstSwatchId && id < kFirstSwatchId + static_cast<int>(accentPresets.size()); }

// Three bands of the previewed Accent, Panel and Text, with a sample in the
// middle so the preview's text is seen on its panel.
void drawPreview(const SettingsWindow& w, const DRAWITEMSTRUCT& d) {
  const RECT& r = d.rcItem;
  const Palette& previewPalette = w.previewPalette;
  const int w3 = (r.right - r.left) / 3;
  const Colour bands[] = {previewPalette.Accent, previewPalette.Panel, previewPalette.Text};
  for (int i = 0; i < 3; ++i) fillRect(d.hDC, r.left + i * w3, r.top, r.left + (i + 1) * w3, r.bottom, bands[i]);
  SetBkMode(d.hDC, TRANSPARENT);
  drawText(d.hDC, "Aa kaomoji", r.left + w3, r.top, r.left + 2 * w3, r.bottom, previewPalette.Text, controlFont(w),
           kCentredLine);
}

void drawSwatch(const SettingsWindow& w, const DRAWITEMSTRUCT& d, int index) {
  const RECT& r = d.rcItem;
  const Palette& p = currentPalette;
  fillRect(d.hDC, r.left, r.top, r.right, r.bottom, parseHex(accentPresets[index]).value_or(0));
  frameRect(d.hDC, r.left, r.top, r.right, r.bottom, p.AccentDim);
  if (d.itemState & ODS_FOCUS) {
    const int inset = w.scaled(2);
    frameRect(d.hDC, r.left + inset, r.top + inset, r.right - inset, r.bottom - inset, p.Text);
  }
}

void drawButton(const SettingsWindow& w, const DRAWITEMSTRUCT& d) {
  const RECT& r = d.rcItem;
  const Palette& p = currentPalette;
  const bool pressed = d.itemState & ODS_SELECTED;
  fillRect(d.hDC, r.left, r.top, r.right, r.bottom, pressed ? p.Accent : p.Button);
  // Unseen on the accent's face, the outline marks the button in high contrast.
  frameRect(d.hDC, r.left, r.top, r.right, r.bottom, (d.itemState & ODS_FOCUS) ? p.Accent : p.AccentDim);
  SetBkMode(d.hDC, TRANSPARENT);
  drawText(d.hDC, windowText(d.hwndItem), r.left, r.top, r.right, r.bottom, pressed ? p.SelectedText : p.Text,
           controlFont(w), kCentredLine);
}

void drawItem(const SettingsWindow& w, const DRAWITEMSTRUCT& d) {
  const int id = static_cast<int>(d.CtlID);
  if (id == kPreviewStripId) {
    drawPreview(w, d);
  } else if (isSwatch(id)) {
    drawSwatch(w, d, id - kFirstSwatchId);
  } else {
    drawButton(w, d);
  }
}

// Live preview: a valid colour updates the strip, an invalid one shows why and
// keeps the last valid preview.
void accentChanged(SettingsWindow& w) {
  const Result<Colour> colour = parseHex(windowText(w.accentEdit));
  if (colour) {
    w.previewPalette = derivePalette(colourText(*colour)).value_or(w.previewPalette);
    SetWindowTextW(w.errorLabel, wstr(""));
  } else {
    SetWindowTextW(w.errorLabel, wstr(colour.error().message));
  }
  InvalidateRect(w.previewStrip, nullptr, FALSE);
}

void command(SettingsWindow& w, int id, int code) {
  if (id == kSaveId) {
    const std::string accentBefore = app::settings.Accent;
    const bool recentBefore = app::settings.RememberRecent;
    if (!saveFromDialog(w)) return;
    const SettingsHost host = w.host;  // the record goes with the window
    DestroyWindow(w.settingsHwnd);     // re-registers the hotkey, now the saved one
    if (app::settings.Accent != accentBefore && host.accentSaved) host.accentSaved(app::settings.Accent);
    if (app::settings.RememberRecent != recentBefore && host.rememberRecentSaved) host.rememberRecentSaved();
  } else if (id == kCancelId) {
    DestroyWindow(w.settingsHwnd);
  } else if (id == kAccentEditId && code == EN_CHANGE) {
    accentChanged(w);
  } else if (isSwatch(id)) {
    // The field then reports EN_CHANGE, which previews and clears the error.
    SetWindowTextW(w.accentEdit, wstr(accentPresets[id - kFirstSwatchId]));
  }
}

LRESULT controlColours(WPARAM dc, Colour text, Colour background) {
  SetTextColor(reinterpret_cast<HDC>(dc), colorRef(text));
  SetBkColor(reinterpret_cast<HDC>(dc), colorRef(background));
  return reinterpret_cast<LRESULT>(brush(background));
}

}  // namespace
}  // namespace settingsui

LRESULT CALLBACK settingsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace settingsui;
  // Only the window the record belongs to is served: not one still being made,
  // nor one whose record is already gone.
  SettingsWindow* w = settingsWindow.get();
  if (!w || w->settingsHwnd != hwnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
  const Palette& p = currentPalette;
  switch (msg) {
    case WM_DESTROY: {
      const SettingsHost host = w->host;
      settingsWindow.reset();
      if (host.closed) host.closed();
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(hwnd, &r);
      fillRect(reinterpret_cast<HDC>(wParam), r.left, r.top, r.right, r.bottom, p.Panel);
      return 1;
    }
    case WM_DRAWITEM:
      drawItem(*w, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return 1;
    case WM_COMMAND:
      command(*w, LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      const auto& draw = *reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
      const int id = static_cast<int>(draw.hdr.idFrom);
      if (draw.hdr.code == NM_CUSTOMDRAW && isSwitch(id))
        return paintCheckBox(draw, GetWindowTheme(draw.hdr.hwndFrom), p.Panel, p.Text);
      break;
    }
    case WM_CTLCOLOREDIT:
      return controlColours(wParam, p.Text, p.Bg);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
      const HWND control = reinterpret_cast<HWND>(lParam);
      return controlColours(wParam,
                            control == w->currentHotkeyLabel ? p.Secondary : control == w->errorLabel ? p.Accent : p.Text,
                            p.Panel);
    }
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
