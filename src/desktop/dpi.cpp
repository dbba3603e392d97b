/*
 * Sets the process's DPI awareness and reads a monitor's DPI. Each has a With variant that takes
 * the system functions, where a missing or failing function falls through to the next option.
 */
#include "desktop/dpi.h"

#include "desktop/handles.h"
#include "desktop/helpers.h"

void setDPIAwareWith(sysapi::SetProcessDpiAwarenessContextFn setContext, sysapi::SetProcessDPIAwareFn setAware) {
  // A missing or failed per-monitor V2 call falls back to system-wide awareness.
  if (setContext && setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
  // Older systems: system-wide DPI awareness is the best they offer.
  if (setAware) setAware();
}

void setDPIAware() { setDPIAwareWith(sysapi::setProcessDpiAwarenessContext(), sysapi::setProcessDPIAware()); }

HMONITOR monitorAt(int x, int y) { return MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST); }

int screenDpi() {
  const WindowDC screen(nullptr);
  // 0 when the screen's device context cannot be had, which monitorDPIWith treats as no answer.
  return screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
}

int monitorDPIWith(HMONITOR monitor, sysapi::GetDpiForMonitorFn getDpi, int (*screen)()) {
  if (getDpi) {
    UINT dpiX = 0, dpiY = 0;
    // Only the horizontal value is used; a failure or a zero falls through to the screen's DPI,
    // then to 96.
    if (getDpi(monitor, 0 /* MDT_EFFECTIVE_DPI */, &dpiX, &dpiY) == S_OK && dpiX > 0) return static_cast<int>(dpiX);
  }
  const int v = screen();
  return v > 0 ? v : 96;
}

int monitorDPI(HMONITOR monitor) { return monitorDPIWith(monitor, sysapi::getDpiForMonitor(), screenDpi); }
