/*
 * Encodes code points as UTF-8 and converts UTF-16 and wide text into it and back, all writing
 * through append, which turns surrogates and values past U+10FFFF into U+FFFD.
 */
#include "base/utf8.h"

namespace utf8 {

void append(std::string& out, char32_t cp) {
  // E.g. 0xD800 or 0x110000 is written as U+FFFD, the three bytes EF BF BD.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // E.g. U+1F600 gives F0 9F 98 80.
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string toUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const Decoded d = decode(s, i);
    i += d.len;
    if (d.cp < 0x10000) {
      out += static_cast<char16_t>(d.cp);
    } else {
      // E.g. U+1F600 less 0x10000 is 0xF600, split into 0x3D and 0x200, giving D83D DE00.
      out += static_cast<char16_t>(0xD800 + ((d.cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((d.cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string fromUtf16(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // Only a high surrogate directly followed by a low one is joined; any other unit goes to
    // append alone.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    append(out, cp);  // a lone surrogate becomes U+FFFD here
  }
  return out;
}

std::string fromWide(std::wstring_view s) {
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    return fromUtf16(std::u16string(s.begin(), s.end()));
  } else {
    std::string out;
    out.reserve(s.size());
    for (const wchar_t c : s) {
      append(out, static_cast<char32_t>(c));  // append makes the invalid ones U+FFFD
    }
    return out;
  }
}

}  // namespace utf8
