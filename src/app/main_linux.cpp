// The native build: the headless command line only.
#include <new>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/stdio_console.h"

int main(int argc, char** argv) {
  StdioConsole console;
  try {
    // A negative code means the arguments chose no command-line mode; any other value is the exit
    // code.
    const int code = runCommandLine(std::vector<std::string>(argv, argv + argc), console);
    if (code >= 0) return code;
  } catch (const std::bad_alloc&) {
    console.err("out of memory\n");
    return 1;
  }
  // Reached only for a negative code, that is, when the tray application would be next.
  console.err("The Tindrel tray application runs on Windows; this build offers -version, -selftest and -search.\n");
  return 1;
}
