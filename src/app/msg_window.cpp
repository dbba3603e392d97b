/*
 * Connects the hidden message window to the program's behaviour. msgProc maps each message to a
 * slot of the replaceable messageActions table, and a slot is called only when it is set. Timers
 * are told apart by id: paste, paste wait, clipboard restore and tray retry. The tray-retry timer
 * calls tryTrayAdd again, which counts down the shared trayRetriesLeft until an add succeeds or no
 * retries are left. A "TaskbarCreated" broadcast restarts that count through addTrayIcon.
 */
#include "app/msg_window.h"

#include "app/theme.h"
#include "app/tray_menu.h"
#include "desktop/app_state.h"
#include "desktop/clipboard.h"
#include "desktop/paste.h"
#include "desktop/timing.h"
#include "desktop/tray.h"
#include "desktop/tray_events.h"
#include "picker/picker.h"

namespace app {

MessageActions defaultMessageActions() {
  return {
      .togglePicker = [] { picker.toggle(); },
      .showPicker = [] { picker.show(); },
      .trayMenu = ::trayMenu,
      // At the new taskbar's size, in case its DPI is another now.
      .trayAdd =
          [] {
            refreshLook();
            return ::trayAdd();
          },
      .paste = [] { startPaste(picker.target); },
      .ended =
          [] {
            trayRemove();
            PostQuitMessage(0);
          },
      .settingsChanged = refreshLook,
  };
}

// Holds the defaults from program start; a slot set to null makes its message do nothing.
MessageActions messageActions = defaultMessageActions();

namespace {
// Shared by addTrayIcon, which resets it, and the retry timer's path through tryTrayAdd, which
// counts it down.
int trayRetriesLeft = 0;
}  // namespace

void tryTrayAdd() {
  if (messageActions.trayAdd && messageActions.trayAdd()) return;
  // The test decrements after comparing: with kTrayRetries = 5, failures see 5, 4, 3, 2 and 1 and
  // arm the timer, and the sixth failure sees 0 and stops, leaving -1. That is one attempt plus
  // five retries.
  if (trayRetriesLeft-- > 0) SetTimer(msgHwnd, kTrayRetryTimerId, kTrayRetryMs, nullptr);
}

void addTrayIcon() {
  trayRetriesLeft = kTrayRetries;
  tryTrayAdd();
}

}  // namespace app

namespace {

using Action = void (*app::MessageActions::*)();

// Action points to a member of MessageActions, so one helper reads whichever slot of the current
// table is named and skips it when null.
void run(Action action) {
  if (auto f = app::messageActions.*action) f();
}

}  // namespace

LRESULT CALLBACK msgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DESTROY:
      run(&app::MessageActions::ended);
      return 0;
    // SetTimer timers repeat until killed, so each one-shot timer below is killed before its
    // handler runs.
    case WM_TIMER:
      if (wParam == kPasteTimerId) {
        KillTimer(hwnd, kPasteTimerId);  // one paste per pick
        run(&app::MessageActions::paste);
      } else if (wParam == kPasteWaitTimerId) {
        pasteWaitTick();  // stops its timer once it pastes
      } else if (wParam == kRestoreTimerId) {
        KillTimer(hwnd, kRestoreTimerId);
        restoreClipboard();
      } else if (wParam == kTrayRetryTimerId) {
        KillTimer(hwnd, kTrayRetryTimerId);
        app::tryTrayAdd();
      }
      return 0;
    case WM_HOTKEY:
      timing::begin(timing::kShowSpan);
      run(&app::MessageActions::togglePicker);
      return 0;
    case WM_TRAY:
      switch (trayAction(trayVersion, lParam)) {
        case TrayAction::Menu:
          // Called directly rather than through run because this slot takes the menu's point.
          if (auto menu = app::messageActions.trayMenu) menu(trayMenuPoint(trayVersion, wParam));
          break;
        case TrayAction::TogglePicker: run(&app::MessageActions::togglePicker); break;
        case TrayAction::ShowPicker: run(&app::MessageActions::showPicker); break;
        case TrayAction::None: break;
      }
      return 0;
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
    case WM_DPICHANGED:
      run(&app::MessageActions::settingsChanged);
      return 0;
    case WM_SHOWPICKER:
      run(&app::MessageActions::showPicker);
      return 0;
    default:
      break;
  }
  // Until registration the id is 0, which is WM_NULL; the zero check keeps a posted WM_NULL, such
  // as trayMenu's, from re-adding the tray icon.
  if (app::taskbarCreatedMsg != 0 && msg == app::taskbarCreatedMsg) {
    app::addTrayIcon();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
