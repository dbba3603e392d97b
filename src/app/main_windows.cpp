// The Windows program: a GUI-subsystem executable whose command-line modes write
// to the standard handles it was started with, or, started straight from a
// console window without redirection (where it gets none), to that console.
#include <windows.h>

#include <shellapi.h>

#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "base/utf8.h"
#include "cli/command_line.h"
#include "app/startup.h"
#include "desktop/timing.h"

namespace {

class HandleConsole final : public Console {
 public:
  void out(std::string_view text) override {
    if (const DWORD code = write(STD_OUTPUT_HANDLE, text); code && outStatus_) outStatus_ = fail(systemMessage(code), code);
  }
  void err(std::string_view text) override { write(STD_ERROR_HANDLE, text); }
  Status finishOut() override { return outStatus_; }

 private:
  // The system's error code of a failed write, or 0. With no handle and no
  // console to attach to (started from Explorer) there is nowhere to write,
  // which is no failure.
  static DWORD write(DWORD which, std::string_view text) {
    const HANDLE h = target(which);
    if (h == INVALID_HANDLE_VALUE) return 0;
    if (DWORD mode = 0; GetConsoleMode(h, &mode)) return writeConsole(h, text);
    while (!text.empty()) {
      DWORD done = 0;
      if (!WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &done, nullptr)) return GetLastError();
      if (done == 0) return ERROR_WRITE_FAULT;
      text.remove_prefix(done);
    }
    return 0;
  }
  // A redirection or pipe is kept as it is; only a missing handle leads to the parent's console.
  static HANDLE target(DWORD which) {
    const HANDLE h = GetStdHandle(which);
    if (h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN) return h;
    return parentConsole();
  }
  // Attached on the first write only, so that the tray application never holds a console.
  static HANDLE parentConsole() {
    static const HANDLE console = [] {
      // Denied means a console is attached already (Wine gives one to a console's child).
      if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return INVALID_HANDLE_VALUE;
      return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    }();
    return console;
  }
  // In UTF-16, which the console shows whatever its code page.
  static DWORD writeConsole(HANDLE h, std::string_view text) {
    if (text.empty()) return 0;
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    for (size_t at = 0; at < wide.size();) {
      DWORD done = 0;
      if (!WriteConsoleW(h, wide.data() + at, static_cast<DWORD>(wide.size() - at), &done, nullptr))
        return GetLastError();
      if (done == 0) return ERROR_WRITE_FAULT;
      at += done;
    }
    return 0;
  }
  static std::string systemMessage(DWORD code) { return std::system_category().message(static_cast<int>(code)); }

  Status outStatus_;
};

std::vector<std::string> arguments() {
  std::vector<std::string> args;
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv) return args;
  for (int i = 0; i < argc; ++i) args.push_back(utf8::fromWide(argv[i]));
  LocalFree(argv);
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  timing::mark("startup.loader");  // from the process's creation: the system's part
  HandleConsole console;
  try {
    const int code = runCommandLine(arguments(), console);
    if (code >= 0) return code;
  } catch (const std::bad_alloc&) {
    console.err("out of memory\n");
    return 1;
  }
  return runTrayApplication();
}
