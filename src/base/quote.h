#pragma once

#include <string>
#include <string_view>

// The quoted form used in error messages: double quotes, backslash escapes for
// quotes, backslashes, control and non-printable characters, and every byte
// that is not valid UTF-8.
std::string quote(std::string_view s);
