#pragma once

#include <string_view>

#include "base/error.h"

// Before a save replaces a file that exists but does not decode, copies it to
// the same name with ".bak" appended, so hand edits with a typo are not lost.
// Fails (and the save must not go ahead) when that copy cannot be made.
Status keepUndecodable(std::string_view path, bool (*decodes)(std::string_view bytes));
