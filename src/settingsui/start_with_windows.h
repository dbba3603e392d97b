#pragma once

#include <cstdint>
#include <string>

#include "base/error.h"

// Writes (on) or removes (off) the per-user Run value "Tindrel", which holds the
// running executable's path in double quotes.
Status setStartWithWindows(bool on);
// Whether the Run value exists and names this executable (quoted or not, in any case).
bool startsWithWindows();
