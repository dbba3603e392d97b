#pragma once

#include <cstdint>
#include <string>

// The system's text for a Windows error code (GetLastError, a registry call's
// result), without its line break, or "winapi error #N" when it has none.
// Windows build only: its one definition is system_message_win.cpp. It lives
// here, below every folder, because the file replacement in files.cpp reports
// with it too.
std::string systemMessage(uint32_t code);
