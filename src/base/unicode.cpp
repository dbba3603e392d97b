/*
 * Case mappings and properties come from two-stage tables: a code point's high bits pick a
 * 256-entry block, and its slot there holds a signed delta or property bits. The string functions
 * walk UTF-8 with utf8::decode, which takes each invalid byte on its own. appendLower and
 * lowerInPlace handle ASCII runs without decoding, and lowerInPlace can change only characters
 * whose lower-case form keeps its byte length.
 */
#include "base/unicode.h"

#include <cstdint>
#include <cstring>

#include "base/utf8.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace {

#include "base/unicode_tables.inc"

template <class T, size_t N1, size_t N2>
T lookup(const uint16_t (&stage1)[N1], const T (&stage2)[N2], char32_t cp) {
  // Code points past the last block get zero, which means no case change and no properties; e.g.
  // U+1F600 reads block stage1[0x1F6], slot 0x00.
  if (cp >= N1 * 256) return T{};
  return stage2[static_cast<size_t>(stage1[cp >> 8]) * 256 + (cp & 0xFF)];
}

char32_t mapped(char32_t cp, int32_t delta) { return static_cast<char32_t>(static_cast<int32_t>(cp) + delta); }

template <class Map>
std::string mapString(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const utf8::Decoded d = utf8::decode(s, i);
    utf8::append(out, map(d.cp));
    i += d.len;
  }
  return out;
}

}  // namespace

namespace unicode {

char32_t toLower(char32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  return mapped(cp, lookup(kLowerStage1, kLowerStage2, cp));
}

char32_t toUpper(char32_t cp) {
  if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
  return mapped(cp, lookup(kUpperStage1, kUpperStage2, cp));
}

char32_t fold(char32_t cp) { return mapped(cp, lookup(kFoldStage1, kFoldStage2, cp)); }

bool isPrintable(char32_t cp) { return lookup(kPropsStage1, kPropsStage2, cp) & 1; }

bool isSpace(char32_t cp) { return lookup(kPropsStage1, kPropsStage2, cp) & 2; }

void appendLower(std::string& out, std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    size_t ascii = i;
    while (ascii < s.size() && static_cast<unsigned char>(s[ascii]) < 0x80) ++ascii;
    if (ascii > i) {  // a run of ASCII, the common case in tags and labels
      const std::string_view run = s.substr(i, ascii - i);
      // The size from before, not the callback's n: libstdc++ 12 passes the grown capacity there.
      const size_t at = out.size(), size = at + run.size();
      // The callback writes only the new bytes; e.g. with 4 bytes already in out, "Ab1" fills
      // bytes 4 to 6 with "ab1".
      out.resize_and_overwrite(size, [&](char* d, size_t) {
        d += at;
        for (char c : run) *d++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        return size;
      });
      i = ascii;
      continue;
    }
    const utf8::Decoded d = utf8::decode(s, i);
    const char32_t l = toLower(d.cp);
    // Valid characters that lower-casing leaves alone are copied as bytes; changed characters and
    // invalid bytes are re-encoded, the invalid ones as U+FFFD.
    if (d.valid && l == d.cp)
      out.append(s.substr(i, d.len));
    else
      utf8::append(out, l);
    i += d.len;
  }
}

bool lowerInPlace(char* begin, char* end) {
  const std::string_view s(begin, static_cast<size_t>(end - begin));
  // First every ASCII letter, sixteen bytes at a time: bytes of other
  // characters are at or above 0x80 and never taken for letters.
  size_t i = 0;
#if defined(__x86_64__)
  const __m128i beforeA = _mm_set1_epi8('A' - 1), afterZ = _mm_set1_epi8('Z' + 1), bit = _mm_set1_epi8(0x20);
  for (; i + 16 <= s.size(); i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
    // The compares are signed: bytes at or above 0x80 are negative, so only 'A' to 'Z' set the
    // mask, and 0x20 is added just to those bytes.
    const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(x, beforeA), _mm_cmplt_epi8(x, afterZ));
    x = _mm_add_epi8(x, _mm_and_si128(upper, bit));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(begin + i), x);
  }
#endif
  for (; i < s.size(); ++i)
    if (begin[i] >= 'A' && begin[i] <= 'Z') begin[i] = static_cast<char>(begin[i] + 32);
  // Then the other characters.
  for (i = 0; i < s.size();) {
#if defined(__x86_64__)
    // A block with no top bit set holds only ASCII, already lowered by the first pass, so it is
    // skipped.
    while (i + 16 <= s.size() && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i))) == 0)
      i += 16;
    if (i >= s.size()) break;
#endif
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const utf8::Decoded d = utf8::decode(s, i);
    // ASCII letters in the whole text are already lowered at this point, which is why a false
    // return leaves the text partly changed.
    if (!d.valid) return false;
    const char32_t l = toLower(d.cp);
    if (l != d.cp) {
      std::string encoded;
      utf8::append(encoded, l);
      // A form of another byte length cannot be written in place, and the text after this point
      // stays unlowered.
      if (encoded.size() != d.len) return false;
      encoded.copy(begin + i, d.len);
    }
    i += d.len;
  }
  return true;
}

std::string lower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  appendLower(out, s);
  return out;
}

std::string upper(std::string_view s) { return mapString(s, toUpper); }

bool equalFold(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const utf8::Decoded x = utf8::decode(a, i), y = utf8::decode(b, j);
    // Equal code points skip the tables; invalid bytes decode as U+FFFD, so any two invalid bytes
    // compare equal.
    if (x.cp != y.cp && fold(x.cp) != fold(y.cp)) return false;
    i += x.len;
    j += y.len;
  }
  return i == a.size() && j == b.size();
}

std::string_view trimSpace(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    const utf8::Decoded d = utf8::decode(s, begin);
    // Invalid bytes count as text, so leading trimming stops at them.
    if (!d.valid || !isSpace(d.cp)) break;
    begin += d.len;
  }
  size_t end = begin;
  for (size_t i = begin; i < s.size();) {
    const utf8::Decoded d = utf8::decode(s, i);
    i += d.len;
    // end stays just past the last non-space, so trailing space drops out; e.g. " a " gives begin
    // 1 and end 2.
    if (!d.valid || !isSpace(d.cp)) end = i;
  }
  return s.substr(begin, end - begin);
}

std::vector<std::string_view> splitSpace(std::string_view s) {
  std::vector<std::string_view> words;
  size_t start = std::string_view::npos;
  for (size_t i = 0; i < s.size();) {
    const utf8::Decoded d = utf8::decode(s, i);
    const bool space = d.valid && isSpace(d.cp);
    // start is npos between words: a space closes an open word, and anything else opens one.
    if (space && start != std::string_view::npos) {
      words.push_back(s.substr(start, i - start));
      start = std::string_view::npos;
    } else if (!space && start == std::string_view::npos) {
      start = i;
    }
    i += d.len;
  }
  if (start != std::string_view::npos) words.push_back(s.substr(start));
  return words;
}

}  // namespace unicode
