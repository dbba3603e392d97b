#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <string_view>
#include <vector>

// A property of a target does not hold: say which, and stop, so that libFuzzer
// keeps the input that showed it.
inline void require(bool holds, const char* property, std::source_location at = std::source_location::current()) {
  if (holds) return;
  std::fprintf(stderr, "%s:%u: property does not hold: %s\n", at.file_name(), static_cast<unsigned>(at.line()),
               property);
  std::abort();
}

inline std::string_view bytesOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each NUL byte, which no JSON document and no typed text contains.
inline std::vector<std::string_view> splitNul(std::string_view bytes) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t nul = bytes.find('\0', start);
    parts.push_back(bytes.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
    if (nul == std::string_view::npos) return parts;
    start = nul + 1;
  }
}
