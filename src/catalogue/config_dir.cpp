/*
 * Builds the per-user configuration path from environment variables, treating an empty variable as
 * undefined; the folder is not checked or created.
 */
#include "catalogue/config_dir.h"

#include <cstdlib>

#include "base/files.h"

#ifdef _WIN32
#include "base/utf8.h"
#endif

Result<std::string> configDir() {
#ifdef _WIN32
  const wchar_t* appData = _wgetenv(L"AppData");
  if (!appData || !*appData) return fail("%AppData% is not defined");
  return joinPath(utf8::fromWide(appData), "Tindrel");
#else
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return joinPath(xdg, "Tindrel");
  const char* home = std::getenv("HOME");
  if (!home || !*home) return fail("neither $XDG_CONFIG_HOME nor $HOME is defined");
  return joinPath(joinPath(home, ".config"), "Tindrel");
#endif
}
