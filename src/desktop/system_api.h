#pragma once

#include <string_view>

#include "desktop/win32.h"

// The system functions that older Windows versions lack. Each is looked up by
// name at its first use and the answer kept; null when the system has none.
namespace sysapi {

using SetProcessDpiAwarenessContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using SetProcessDPIAwareFn = BOOL(WINAPI*)();
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

SetProcessDpiAwarenessContextFn setProcessDpiAwarenessContext();
SetProcessDPIAwareFn setProcessDPIAware();
// From shcore.dll, loaded from the system folder only.
GetDpiForMonitorFn getDpiForMonitor();

using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
// Windows 10 1607 and later.
GetSystemMetricsForDpiFn getSystemMetricsForDpi();

// A UI Automation notification (Windows 10 1709 and later) from the window's
// host provider, which screen readers speak; does nothing where the system has
// none. Other notifications of the window may interrupt it unless important.
void uiaNotify(HWND window, std::string_view text, bool important = false);

}  // namespace sysapi
