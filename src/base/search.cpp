/*
 * Finds the first occurrence of a needle in a text. Empty and one-byte needles are settled
 * directly. Longer ones are screened by vector loops that compare the needle's first two bytes and
 * last byte at 16 or 32 positions at once and then verify the candidates. std::string_view::find
 * covers the tail the vectors cannot reach, and every other platform.
 */
#include "base/search.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Verifies the candidates of one vector of positions: bit k of mask is set where
// the needle's first two bytes and last byte match at position at + k.
size_t confirm(uint32_t mask, std::string_view text, std::string_view needle, size_t at) {
  // Bits are taken lowest first, so the leftmost match in the vector wins. The first two bytes are
  // already known to be equal, so memcmp starts at the third; a two-byte needle compares zero
  // bytes.
  while (mask) {
    const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
    if (std::memcmp(text.data() + at + bit + 2, needle.data() + 2, needle.size() - 2) == 0) return at + bit;
    mask &= mask - 1;
  }
  return std::string_view::npos;
}

#if defined(__x86_64__)
// The two vector loops below differ only in their width. Each returns a match or
// npos, with *next where its loop stopped.
__attribute__((target("avx2"))) size_t scanAvx2(std::string_view text, std::string_view needle, size_t i,
                                                size_t* next) {
  const size_t m = needle.size();
  const __m256i first = _mm256_set1_epi8(needle[0]), second = _mm256_set1_epi8(needle[1]),
                last = _mm256_set1_epi8(needle[m - 1]);
  // The bound keeps every load inside the text: the last-byte load at i + m - 1 reads up to i + m
  // + 30, and each candidate's memcmp ends by i + 31 + m.
  for (; i + m + 32 <= text.size(); i += 32) {
    const auto* p = reinterpret_cast<const __m256i*>(text.data() + i);
    const auto* q = reinterpret_cast<const __m256i*>(text.data() + i + m - 1);
    const __m256i match = _mm256_and_si256(
        _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_loadu_si256(p), first),
                         _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + i + 1)), second)),
        _mm256_cmpeq_epi8(_mm256_loadu_si256(q), last));
    const size_t found = confirm(static_cast<uint32_t>(_mm256_movemask_epi8(match)), text, needle, i);
    if (found != std::string_view::npos) return found;
  }
  *next = i;
  return std::string_view::npos;
}

size_t scanSse2(std::string_view text, std::string_view needle, size_t i, size_t* next) {
  const size_t m = needle.size();
  const __m128i first = _mm_set1_epi8(needle[0]), second = _mm_set1_epi8(needle[1]), last = _mm_set1_epi8(needle[m - 1]);
  // With m = 3 and 30 bytes from 0, only i = 0 runs (19 <= 30), and next = 16 leaves the rest to
  // find.
  for (; i + m + 16 <= text.size(); i += 16) {
    const auto* p = reinterpret_cast<const __m128i*>(text.data() + i);
    const auto* q = reinterpret_cast<const __m128i*>(text.data() + i + m - 1);
    const __m128i match = _mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(p), first),
                      _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 1)), second)),
        _mm_cmpeq_epi8(_mm_loadu_si128(q), last));
    const size_t found = confirm(static_cast<uint32_t>(_mm_movemask_epi8(match)), text, needle, i);
    if (found != std::string_view::npos) return found;
  }
  *next = i;
  return std::string_view::npos;
}

// Checked once, at static initialization, rather than on each call.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

size_t findText(std::string_view text, std::string_view needle, size_t from) {
  const size_t m = needle.size();
  // An empty needle matches at from itself, even at the end of the text.
  if (m == 0) return from <= text.size() ? from : std::string_view::npos;
  if (from >= text.size() || text.size() - from < m) return std::string_view::npos;
  if (m == 1) {
    const void* hit = std::memchr(text.data() + from, needle[0], text.size() - from);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
  }
  size_t next = from;
#if defined(__x86_64__)
  const size_t found = kHasAvx2 ? scanAvx2(text, needle, from, &next) : scanSse2(text, needle, from, &next);
  if (found != std::string_view::npos) return found;
#endif
  return text.find(needle, next);
}
