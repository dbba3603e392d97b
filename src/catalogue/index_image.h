#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "catalogue/index.h"

// An index's tables as one block of bytes: what the build prepares from the
// built-in catalogue, so that the program reads the tables where they lie
// instead of parsing the catalogue at each start.
std::string indexImage(const IndexLayout& layout);
// Views into the image, which must stay in place and be 8-byte aligned.
Result<IndexLayout> openIndexImage(std::string_view image);
