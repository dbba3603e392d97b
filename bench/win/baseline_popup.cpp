// baseline_popup.exe: the floor for the popup's timings and memory under Wine. A
// minimal Win32 program that registers the same hotkey (Ctrl+Alt+K) and, on it,
// shows and paints a plain window of the popup's size and place; Escape or the
// hotkey again hides it. It prints, once its window exists and its hotkey is
// registered, the milliseconds since its process was created ("ready"), when
// it entered wWinMain ("main") and when it had connected to the display
// ("display"): what start-up costs a program that does nothing, under the same Wine.
//   wine baseline_popup.exe
#include <windows.h>
#include <psapi.h>

#include <cstdio>

#include "picker/geometry.h"

namespace {

constexpr wchar_t kClass[] = L"TindrelBaselinePopup";

// Milliseconds from the creation of this process until now.
double sinceProcessStart() {
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimePreciseAsFileTime(&now);
  const auto ticks = [](const FILETIME& f) {
    return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
  };
  return (ticks(now) - ticks(created)) / 10000.0;
}

// Prints "name BYTES": this process's private bytes, as the program prints its own
// (Windows counts them in both fields; Wine fills in only the second).
void printMemory(const char* name) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters))
    std::printf("%s %llu\n", name,
                static_cast<unsigned long long>(counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage));
  std::fflush(stdout);
}

LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_HOTKEY:
      if (IsWindowVisible(hwnd)) {
        ShowWindow(hwnd, SW_HIDE);
      } else {
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
        UpdateWindow(hwnd);
        printMemory("memory.after_show");
      }
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_ESCAPE) ShowWindow(hwnd, SW_HIDE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      HBRUSH brush = CreateSolidBrush(RGB(0x18, 0x0c, 0x11));
      FillRect(dc, &r, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const double entered = sinceProcessStart();
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = kClass;
  RegisterClassExW(&wc);

  // The first call that needs the screen connects to the display (Wine: its X driver).
  HDC screen = GetDC(nullptr);
  const double display = sinceProcessStart();
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const rect r = popupRect(rect{work.left, work.top, work.right, work.bottom}, dpi);
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClass, L"Baseline", WS_POPUP, r.L, r.T, r.R - r.L,
                              r.B - r.T, nullptr, nullptr, instance, nullptr);
  if (!hwnd || !RegisterHotKey(hwnd, 1, MOD_CONTROL | MOD_ALT | MOD_NOREPEAT, 'K')) {
    std::fprintf(stderr, "baseline: no window or hotkey\n");
    return 1;
  }
  const double ready = sinceProcessStart();
  std::printf("main %.3f\ndisplay %.3f\nready %.3f\n", entered, display, ready);
  printMemory("memory.after_startup");

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
