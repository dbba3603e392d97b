#pragma once

#include <string_view>

// The images built into the executable (made by tools/gen_icons.py).
std::string_view tintMaskPng();
std::string_view fallbackIconFile();
