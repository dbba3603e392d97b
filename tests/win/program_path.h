#pragma once

#include <windows.h>

#include <string>

// The built tindrel.exe: the build puts it three folders above the test program
// (build/windows, beside tests/win/desktop_tests.exe).
inline std::wstring programPath() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self);
  for (int up = 0; up < 3; ++up) path.erase(path.find_last_of(L"\\/"));
  return path + L"\\tindrel.exe";
}
