#include "app/msg_window.h"

#include "app/tray_menu.h"
#include "desktop/app_state.h"
#include "desktop/clipboard.h"
#include "desktop/paste.h"
#include "desktop/timing.h"
#include "desktop/tray.h"
#include "picker/picker.h"

namespace app {

MessageActions defaultMessageActions() {
  return {
      .togglePicker = [] { picker.toggle(); },
      .showPicker = [] { picker.show(); },
      .trayMenu = ::trayMenu,
      .trayAdd = ::trayAdd,
      .paste = [] { startPaste(picker.target); },
      .ended =
          [] {
            trayRemove();
            PostQuitMessage(0);
          },
  };
}

MessageActions messageActions = defaultMessageActions();

namespace {
int trayRetriesLeft = 0;
}  // namespace

void tryTrayAdd() {
  if (messageActions.trayAdd && messageActions.trayAdd()) return;
  if (trayRetriesLeft-- > 0) SetTimer(msgHwnd, kTrayRetryTimerId, kTrayRetryMs, nullptr);
}

void addTrayIcon() {
  trayRetriesLeft = kTrayRetries;
  tryTrayAdd();
}

}  // namespace app

namespace {

using Action = void (*app::MessageActions::*)();

// The tray icon's callback in the shell's first form: lParam's low word is the
// mouse message. Others (moves, button downs, double clicks) do nothing.
struct TrayRoute {
  UINT mouse;
  Action action;
};
constexpr TrayRoute kTrayRoutes[] = {
    {WM_CONTEXTMENU, &app::MessageActions::trayMenu},
    {WM_RBUTTONUP, &app::MessageActions::trayMenu},
    {WM_LBUTTONUP, &app::MessageActions::togglePicker},
};

void run(Action action) {
  if (auto f = app::messageActions.*action) f();
}

}  // namespace

LRESULT CALLBACK msgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DESTROY:
      run(&app::MessageActions::ended);
      return 0;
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
      for (const TrayRoute& route : kTrayRoutes)
        if (LOWORD(lParam) == route.mouse) run(route.action);
      return 0;
    case WM_SHOWPICKER:
      run(&app::MessageActions::showPicker);
      return 0;
    default:
      break;
  }
  if (app::taskbarCreatedMsg != 0 && msg == app::taskbarCreatedMsg) {
    app::addTrayIcon();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
