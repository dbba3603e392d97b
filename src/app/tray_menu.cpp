/*
 * Shows the tray icon's menu, built from the fixed kTrayMenu table, and waits on this thread in
 * TrackPopupMenu for a choice. It then runs the chosen command: show the picker, open settings,
 * reload the catalogue or destroy the message window. reloadData reads the catalogue before
 * touching anything, swaps it into app::index, tells the picker, and reports the counts in a
 * balloon.
 */
#include "app/tray_menu.h"

#include <string>

#include "app/settings_host.h"
#include "catalogue/index.h"
#include "desktop/app_state.h"
#include "desktop/handles.h"
#include "desktop/helpers.h"
#include "desktop/tray.h"
#include "picker/picker.h"

namespace {

// The ids start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu closes with
// no choice, which falls to the default case.
enum MenuCommand : UINT { kNone = 0, kOpenPicker = 1, kSettings = 2, kReload = 3, kExit = 4 };

struct MenuRow {
  MenuCommand id;  // kNone for the separator
  const char* text;
};

constexpr MenuRow kTrayMenu[] = {
    {kOpenPicker, "Open picker"},
    {kSettings, "Settings\u2026"},
    {kReload, "Reload data"},
    {kNone, nullptr},
    {kExit, "Exit"},
};

}  // namespace

void trayMenu(POINT at) {
  const MenuHandle menu(CreatePopupMenu());  // destroyed after the command has run
  for (const MenuRow& row : kTrayMenu) {
    if (row.id == kNone)
      AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuW(menu.get(), MF_STRING, row.id, wstr(row.text));
  }
  // Without the foreground the menu would not close on a click elsewhere.
  SetForegroundWindow(app::msgHwnd);
  const UINT cmd = static_cast<UINT>(
      TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, app::msgHwnd, nullptr));
  // The usual companion to SetForegroundWindow before a tray menu: the owner gets a message once
  // the menu has closed.
  PostMessageW(app::msgHwnd, WM_NULL, 0, 0);
  switch (cmd) {
    case kOpenPicker:
      picker.show();
      break;
    case kSettings:
      openSettings();
      break;
    case kReload:
      reloadData();
      break;
    case kExit:
      DestroyWindow(app::msgHwnd);  // ends the program
      break;
    default:
      break;
  }
}

void reloadData() {
  auto data = readData();
  if (!data) {
    balloon("Reload failed", data.error().message, kBalloonWarning);
    return;
  }
  // The swap happens only after a successful read, and the picker is notified straight after it.
  app::index = std::move(*data);
  picker.catalogueReplaced();
  balloon("Data reloaded",
          std::to_string(app::index->Entries.size()) + " kaomoji in " + std::to_string(app::index->Cats.size()) +
              " categories",
          kBalloonInfo);
}
