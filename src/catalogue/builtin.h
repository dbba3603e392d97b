#pragma once

#include <string_view>

// The built-in catalogue: the compact form of assets/kaomoji.json, embedded by the build.
std::string_view builtinCatalogue();
