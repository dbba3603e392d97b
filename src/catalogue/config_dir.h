#pragma once

#include <string>

#include "base/error.h"

// The per-user configuration folder: %AppData%\Tindrel on Windows,
// $XDG_CONFIG_HOME/Tindrel or ~/.config/Tindrel elsewhere. Not created here.
Result<std::string> configDir();
