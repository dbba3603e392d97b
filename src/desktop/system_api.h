#pragma once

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

}  // namespace sysapi
