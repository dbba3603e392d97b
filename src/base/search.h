#pragma once

#include <cstddef>
#include <string_view>

// Position of the first occurrence of needle in text at or after from, or npos.
// The same result as std::string_view::find, found sixteen positions at a time.
size_t findText(std::string_view text, std::string_view needle, size_t from = 0);

