// The Windows program: a GUI-subsystem executable whose command-line modes write
// to the standard handles it was started with.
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
  // The system's error code of a failed write, or 0. Without a handle (started
  // with no redirection) there is nowhere to write, which is no failure.
  static DWORD write(DWORD which, std::string_view text) {
    const HANDLE h = GetStdHandle(which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return 0;
    while (!text.empty()) {
      DWORD done = 0;
      if (!WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &done, nullptr)) return GetLastError();
      if (done == 0) return ERROR_WRITE_FAULT;
      text.remove_prefix(done);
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
