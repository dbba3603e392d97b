#pragma once

#include "desktop/system_api.h"

// setDPIAware and monitorDPI (helpers.h) with the system functions passed in,
// so that each fallback can be exercised on any system.
void setDPIAwareWith(sysapi::SetProcessDpiAwarenessContextFn setContext, sysapi::SetProcessDPIAwareFn setAware);
int monitorDPIWith(HMONITOR monitor, sysapi::GetDpiForMonitorFn getDpi, int (*screenDpi)());
// LOGPIXELSX of the screen's device context.
int screenDpi();
