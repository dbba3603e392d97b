#include "app/startup.h"

#include <objbase.h>

#include "app/hotkey.h"
#include "app/msg_window.h"
#include "catalogue/index.h"
#include "desktop/app_state.h"
#include "desktop/contrast.h"
#include "desktop/dpi.h"
#include "desktop/helpers.h"
#include "desktop/icons.h"
#include "desktop/timing.h"
#include "desktop/tray.h"
#include "picker/picker.h"
#include "prefs/favorites.h"
#include "prefs/settings.h"
#include "settingsui/settings_window.h"
#include "theme/palette.h"

namespace {

int messageLoop() {
  MSG msg{};  // one record for the whole loop
  while (const BOOL got = GetMessageW(&msg, nullptr, 0, 0)) {
    if (got == -1) return 1;  // the loop cannot go on: not a normal end
    if (const HWND settings = settingsHwnd(); settings && IsDialogMessageW(settings, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace

int runTrayApplication() {
  timing::mark("startup.command_line");
  setDPIAware();  // before any window exists
  // A single-threaded apartment: screen readers call the accessibility objects
  // of the windows through it, by way of this thread's message loop.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  if (!claimSingleInstance(kInstanceMutex)) {
    signalFirstInstance();
    return 0;
  }
  timing::mark("startup.dpi_and_instance");

  auto data = readData();
  if (!data) {
    messageBox("Could not load kaomoji data: " + data.error().message);
    return 1;
  }
  app::index = std::move(*data);
  timing::mark("startup.catalogue");
  app::settings = loadSettings();
  app::setFavorites(loadFavorites(favoritesPath()));
  app::recent = loadRecent(recentPath());
  app::hInstance = GetModuleHandleW(nullptr);
  timing::mark("startup.settings_and_favourites");
  if (timing::enabled()) {
    // Measured apart: the first call that needs the screen connects to the display,
    // which is the system's work (under Wine, its X driver's), not ours.
    ReleaseDC(nullptr, GetDC(nullptr));
    timing::mark("startup.display_connection");
  }
  const Palette accent = derivePalette(app::settings.Accent).value_or(currentPalette);
  currentPalette = effectivePalette(accent);
  trayIcon = trayIconFor(accent.Accent);  // the accent's, in high contrast too
  timing::mark("startup.tray_icon_image");

  registerClass(kMessageWindowClass, msgProc, nullptr, nullptr);
  registerSettingsClasses();
  // An ordinary hidden top-level window, not a message-only one: a second
  // instance finds it with FindWindowW, and it hears "TaskbarCreated".
  app::msgHwnd = createWindow(0, kMessageWindowClass, "Tindrel", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
  app::taskbarCreatedMsg = RegisterWindowMessageW(L"TaskbarCreated");
  app::isOwnWindow = [](HWND window) { return window == app::msgHwnd || window == settingsHwnd(); };
  timing::mark("startup.message_window");

  // The icon first: the popup cannot open before the message loop runs anyway.
  app::addTrayIcon();
  timing::mark("startup.tray_icon_added");
  picker.create();
  timing::mark("startup.popup");
  applyHotkey();
  timing::mark("startup.hotkey");
  timing::memory("memory.after_startup");
  timing::flush();
  return messageLoop();
}

bool claimSingleInstance(const wchar_t* name) {
  // Never closed: the mutex marks the first instance until the process ends.
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
  const DWORD error = GetLastError();
  // An elevated first instance's mutex exists but is not ours to open.
  if (!mutex) return error != ERROR_ACCESS_DENIED;
  return error != ERROR_ALREADY_EXISTS;
}

void signalFirstInstance() {
  // No window yet: the first instance is still starting, and this start has no effect.
  const HWND first = FindWindowW(wstr(kMessageWindowClass), nullptr);
  if (!first) return;
  DWORD pid = 0;
  GetWindowThreadProcessId(first, &pid);
  AllowSetForegroundWindow(pid);
  PostMessageW(first, WM_SHOWPICKER, 0, 0);
}
