#pragma once

#include "desktop/system_api.h"

// Per-monitor DPI awareness where the system has it, else system-wide; call
// before any window exists.
void setDPIAware();
HMONITOR monitorAt(int x, int y);
// Always positive.
int monitorDPI(HMONITOR monitor);

// setDPIAware and monitorDPI with the system functions passed in,
// so that each fallback can be exercised on any system.
void setDPIAwareWith(sysapi::SetProcessDpiAwarenessContextFn setContext, sysapi::SetProcessDPIAwareFn setAware);
int monitorDPIWith(HMONITOR monitor, sysapi::GetDpiForMonitorFn getDpi, int (*screenDpi)());
// LOGPIXELSX of the screen's device context.
int screenDpi();
