#include "desktop/startup.h"

#include "catalogue/index.h"
#include "desktop/app_state.h"
#include "desktop/clipboard.h"
#include "desktop/helpers.h"
#include "desktop/icons.h"
#include "desktop/tray.h"
#include "picker/picker.h"
#include "picker/toolkit.h"
#include "prefs/favorites.h"
#include "prefs/settings.h"
#include "settingsui/settings_window.h"
#include "theme/palette.h"

namespace {

int messageLoop() {
  MSG msg{};  // one record for the whole loop
  // GetMessageW's -1 (an error) ends the loop like WM_QUIT.
  while (static_cast<int>(GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    if (settingsHwnd && IsDialogMessageW(settingsHwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace

int runTrayApplication() {
  setDPIAware();  // before any window exists

  // Never closed: the mutex marks the first instance until the process ends.
  CreateMutexW(nullptr, FALSE, L"Local\\Tindrel.SingleInstance");
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    signalFirstInstance();
    return 0;
  }

  auto data = readData();
  if (!data) {
    messageBox("Could not load kaomoji data: " + data.error().message);
    return 1;
  }
  app::index = std::move(*data);
  app::settings = loadSettings();
  app::setFavorites(loadFavorites(favoritesPath()));
  app::hInstance = GetModuleHandleW(nullptr);
  resolveFaceFont();
  if (auto palette = derivePalette(app::settings.Accent)) currentPalette = *palette;
  trayIcon = trayIconFor(currentPalette.Accent);

  registerClass("TindrelMessageWindow", msgProc, nullptr, nullptr);
  registerClass("TindrelSettings", settingsProc, nullptr, nullptr);
  registerClass("TindrelHotkeyBox", hotkeyBoxProc, nullptr, nullptr);
  // An ordinary hidden top-level window, not a message-only one: a second
  // instance finds it with FindWindowW, and it hears "TaskbarCreated".
  app::msgHwnd = createWindow(0, "TindrelMessageWindow", "Tindrel", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
  app::taskbarCreatedMsg = RegisterWindowMessageW(L"TaskbarCreated");

  picker.create();
  trayAdd();
  applyHotkey();
  return messageLoop();
}

void signalFirstInstance() {
  // No window yet: the first instance is still starting, and this start has no effect.
  const HWND first = FindWindowW(L"TindrelMessageWindow", nullptr);
  if (!first) return;
  DWORD pid = 0;
  GetWindowThreadProcessId(first, &pid);
  AllowSetForegroundWindow(pid);
  PostMessageW(first, WM_SHOWPICKER, 0, 0);
}

LRESULT CALLBACK msgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DESTROY:
      trayRemove();
      PostQuitMessage(0);
      return 0;
    case WM_TIMER:
      if (wParam == kPasteTimerId) {
        KillTimer(hwnd, kPasteTimerId);  // one paste per pick
        sendCtrlV();
      }
      return 0;
    case WM_HOTKEY:
      picker.toggle();
      return 0;
    case WM_TRAY:
      // The shell's first callback form: lParam carries the mouse message.
      switch (LOWORD(lParam)) {
        case WM_CONTEXTMENU:
        case WM_RBUTTONUP:
          trayMenu();
          break;
        case WM_LBUTTONUP:
          picker.toggle();
          break;
        default:
          break;
      }
      return 0;
    case WM_SHOWPICKER:
      picker.show();
      return 0;
    default:
      break;
  }
  if (app::taskbarCreatedMsg != 0 && msg == app::taskbarCreatedMsg) {
    trayAdd();  // Explorer restarted: the icon must be added again
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
