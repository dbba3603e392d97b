// The command line started from a console window with no redirection, as cmd.exe
// starts a GUI-subsystem program: no standard handles. Its output must reach the
// console it was started from, in characters the console shows whatever its code page.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "cli/selftest.h"
#include "program_path.h"

namespace {

// Runs the program in a console of this test's own, without handles; returns its
// exit code and the console's first rows.
std::wstring runInConsole(const std::wstring& args, DWORD& code) {
  const HANDLE savedOut = GetStdHandle(STD_OUTPUT_HANDLE), savedErr = GetStdHandle(STD_ERROR_HANDLE);
  FreeConsole();
  if (!AllocConsole()) return L"(no console)";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;  // and none of them
  PROCESS_INFORMATION pi{};
  std::wstring cmd = L"\"" + programPath() + L"\" " + args;
  std::wstring screen;
  if (CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    WaitForSingleObject(pi.hProcess, 60000);
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    const HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    for (SHORT y = 0; y < 4; ++y) {
      wchar_t row[80] = {};
      DWORD n = 0;
      ReadConsoleOutputCharacterW(out, row, 80, COORD{0, y}, &n);
      std::wstring line(row, n);
      line.erase(line.find_last_not_of(L' ') + 1);
      screen += line + L"\n";
    }
    CloseHandle(out);
  }
  FreeConsole();
  SetStdHandle(STD_OUTPUT_HANDLE, savedOut);
  SetStdHandle(STD_ERROR_HANDLE, savedErr);
  return screen;
}

TEST(ConsoleStart, CommandLineOutputReachesTheParentConsole) {
  DWORD code = 99;
  const std::string version = std::string(kProgramName) + " " + std::string(kVersion);
  EXPECT_EQ(runInConsole(L"-version", code), std::wstring(version.begin(), version.end()) + L"\n\n\n\n");
  EXPECT_EQ(code, 0u);
  // The first result of a query that only one entry's label holds, kaomoji and label whole.
  const std::wstring screen = runInConsole(L"-search \"table flip\" -n 1", code);
  EXPECT_EQ(code, 0u);
  EXPECT_NE(screen.find(L"\u253b"), std::wstring::npos) << "a table flip's table, not its UTF-8 bytes";
  EXPECT_EQ(runInConsole(L"-bogus", code).substr(0, 38), L"flag provided but not defined: -bogus\n");
  EXPECT_EQ(code, 2u);
}

}  // namespace
