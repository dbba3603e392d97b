#pragma once

#include "desktop/win32.h"

// Shows the tray icon's context menu at the point (the icon's anchor, or the
// mouse pointer) and carries out the chosen command.
void trayMenu(POINT at);
// Reads the catalogue again ("Reload data"); on failure the old one stays.
void reloadData();
