#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// One decoded step: the code point and how many bytes it took. An invalid
// sequence decodes as one byte with valid == false, so every byte of a broken
// sequence is seen on its own.
struct Decoded {
  char32_t cp;
  size_t len;
  bool valid;
};

Decoded decode(std::string_view s, size_t pos);
void append(std::string& out, char32_t cp);

// UTF-16 exists only at the Windows boundary; lone surrogates become U+FFFD.
std::u16string toUtf16(std::string_view s);
std::string fromUtf16(std::u16string_view s);
// A wide text from the system: UTF-16 where wchar_t has 16 bits (Windows), UTF-32
// elsewhere. Lone surrogates and values past U+10FFFF become U+FFFD.
std::string fromWide(std::wstring_view s);

}  // namespace utf8
