#pragma once

#include "desktop/win32.h"
#include "theme/palette.h"

#include <commctrl.h>
#include <uxtheme.h>

// A check box's NM_CUSTOMDRAW on the settings panel. A themed check box draws its
// label with the theme's text colour and ignores WM_CTLCOLORSTATIC, which on a
// dark panel is dark on dark; so the whole box is painted here, before the
// control would: the panel, the check mark (the theme's when there is a theme,
// the classic one otherwise), the label in the panel's text colour and the focus
// rectangle. Returns CDRF_SKIPDEFAULT at the pre-paint stage, CDRF_DODEFAULT at
// the others.
LRESULT paintCheckBox(const NMCUSTOMDRAW& draw, HTHEME theme, Colour panel, Colour text);
