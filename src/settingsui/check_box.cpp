/*
 * Paints the whole check box at the pre-paint stage. themedState maps the checked flag and the
 * item state onto the theme's check-box states. Without a theme, the classic frame control draws
 * the mark instead, and the label and focus rectangle are drawn the same way in both cases.
 */
#include "settingsui/check_box.h"

#include <vssym32.h>

#include <string>

#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "desktop/toolkit.h"

namespace {

// The theme's state of the check box part for the item's state.
int themedState(bool checked, UINT item) {
  // Relies on the theme's order: normal, hot, pressed and disabled follow each other for both
  // checked and unchecked, so +1 to +3 step through them. Disabled wins over pressed, and pressed
  // wins over hot.
  const int base = checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL;
  if (item & CDIS_DISABLED) return base + 3;
  if (item & CDIS_SELECTED) return base + 2;
  if (item & CDIS_HOT) return base + 1;
  return base;
}

}  // namespace

LRESULT paintCheckBox(const NMCUSTOMDRAW& draw, HTHEME theme, Colour panel, Colour text) {
  // Only the pre-paint stage is taken over; every other stage keeps the default handling.
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  const HWND box = draw.hdr.hwndFrom;
  const HDC dc = draw.hdc;
  const RECT r = draw.rc;
  const bool checked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
  fillRect(dc, r.left, r.top, r.right, r.bottom, panel);

  // The mark: the system's size for it, centred on the first line.
  const int dpiMark = GetSystemMetrics(SM_CXMENUCHECK);
  SIZE mark{dpiMark, dpiMark};
  // The system's menu-check width is the fallback size; a theme replaces it with its own part
  // size.
  if (theme) GetThemePartSize(theme, dc, BP_CHECKBOX, themedState(checked, draw.uItemState), nullptr, TS_DRAW, &mark);
  // The mark is centred vertically: a 24-pixel row with a 13-pixel mark puts its top 5 pixels
  // below r.top.
  const int top = r.top + (r.bottom - r.top - mark.cy) / 2;
  RECT markRect{r.left, top, r.left + mark.cx, top + mark.cy};
  if (theme) {
    DrawThemeBackground(theme, dc, BP_CHECKBOX, themedState(checked, draw.uItemState), &markRect, nullptr);
  } else {
    UINT state = DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0);
    if (draw.uItemState & CDIS_SELECTED) state |= DFCS_PUSHED;
    if (draw.uItemState & CDIS_DISABLED) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &markRect, DFC_BUTTON, state);
  }

  // The label, after a gap of half the mark, in the control's font.
  const HFONT f = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
  const SelectedObject selected(dc, f);
  const WideText label(windowText(box));
  // With a 13-pixel mark, the label starts 6 pixels after the mark's right edge.
  RECT textRect{markRect.right + mark.cx / 2, r.top, r.right, r.bottom};
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, colorRef(text));
  // A null text draws no label and so no focus rectangle.
  if (label.ptr()) {
    DrawTextW(dc, label, -1, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (draw.uItemState & CDIS_FOCUS) {
      RECT measured = textRect;
      // DT_CALCRECT only measures, so the focus rectangle hugs the text's real width and height,
      // one pixel out on each side.
      DrawTextW(dc, label, -1, &measured, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT);
      const int h = measured.bottom - measured.top;
      RECT focus{measured.left - 1, r.top + (r.bottom - r.top - h) / 2 - 1, measured.right + 1,
                 r.top + (r.bottom - r.top + h) / 2 + 1};
      DrawFocusRect(dc, &focus);
    }
  }
  // The colour and background mode are put back because the DC belongs to the control.
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  return CDRF_SKIPDEFAULT;
}
