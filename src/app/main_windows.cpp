// The Windows program: a GUI-subsystem executable whose command-line modes write
// to the standard handles it was started with.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "cli/command_line.h"
#include "app/startup.h"

namespace {

class HandleConsole final : public Console {
 public:
  void out(std::string_view text) override { write(STD_OUTPUT_HANDLE, text); }
  void err(std::string_view text) override { write(STD_ERROR_HANDLE, text); }

 private:
  static void write(DWORD which, std::string_view text) {
    const HANDLE h = GetStdHandle(which);
    if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
    while (!text.empty()) {
      DWORD done = 0;
      if (!WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &done, nullptr) || done == 0) return;
      text.remove_prefix(done);
    }
  }
};

std::vector<std::string> arguments() {
  std::vector<std::string> args;
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv) return args;
  for (int i = 0; i < argc; ++i) {
    const std::wstring_view w(argv[i]);
    args.push_back(utf8::fromUtf16(std::u16string(w.begin(), w.end())));
  }
  LocalFree(argv);
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  HandleConsole console;
  const int code = runCommandLine(arguments(), console);
  if (code >= 0) return code;
  return runTrayApplication();
}
