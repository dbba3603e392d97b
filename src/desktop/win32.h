#pragma once

// The one way the program includes the Windows headers.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

// The x64 layouts the program relies on.
static_assert(sizeof(MSG) == 48);
static_assert(sizeof(NOTIFYICONDATAW) == 976);
static_assert(sizeof(INPUT) == 40);
static_assert(sizeof(WNDCLASSEXW) == 80);
static_assert(sizeof(TRACKMOUSEEVENT) == 24);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(MONITORINFO) == 40);
