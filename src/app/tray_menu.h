#pragma once

// Shows the tray icon's context menu at the mouse pointer and carries out the
// chosen command.
void trayMenu();
// Reads the catalogue again ("Reload data"); on failure the old one stays.
void reloadData();
