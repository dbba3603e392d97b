// The native build: the headless command line only.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

class StdioConsole final : public Console {
 public:
  void out(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
  void err(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stderr); }
};

}  // namespace

int main(int argc, char** argv) {
  StdioConsole console;
  const int code = runCommandLine(std::vector<std::string>(argv, argv + argc), console);
  if (code >= 0) return code;
  console.err("The Tindrel tray application runs on Windows; this build offers -version and -selftest.\n");
  return 1;
}
