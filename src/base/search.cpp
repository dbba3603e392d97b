#include "base/search.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// The vector types cross only into functions compiled for the same target.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

#if defined(__x86_64__)
// Candidates are positions where the first two bytes and the last byte of the
// needle match; only those are compared in full. Each step tests one vector of
// positions. Returns npos when the vector loop ends without a match; *next is
// then where it stopped.
template <class Vec, class Ops>
size_t scan(std::string_view text, std::string_view needle, size_t i, size_t* next, Ops ops) {
  constexpr size_t width = sizeof(Vec);
  const size_t m = needle.size();
  const Vec first = ops.splat(needle[0]), second = ops.splat(needle[1]), last = ops.splat(needle[m - 1]);
  for (; i + m + width <= text.size(); i += width) {
    const char* p = text.data() + i;
    uint32_t mask = ops.matches(ops.load(p), first) & ops.matches(ops.load(p + 1), second) &
                    ops.matches(ops.load(p + m - 1), last);
    while (mask) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
      if (std::memcmp(p + bit + 2, needle.data() + 2, m - 2) == 0) return i + bit;
      mask &= mask - 1;
    }
  }
  *next = i;
  return std::string_view::npos;
}

struct Sse2 {
  static __m128i splat(char c) { return _mm_set1_epi8(c); }
  static __m128i load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static uint32_t matches(__m128i a, __m128i b) { return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))); }
};

#define TINDREL_AVX2 __attribute__((target("avx2")))
struct Avx2 {
  TINDREL_AVX2 static __m256i splat(char c) { return _mm256_set1_epi8(c); }
  TINDREL_AVX2 static __m256i load(const char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  TINDREL_AVX2 static uint32_t matches(__m256i a, __m256i b) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, b)));
  }
};

// Flattened, so the vector loop is compiled for AVX2 as a whole.
__attribute__((target("avx2"), flatten)) size_t scanAvx2(std::string_view text, std::string_view needle, size_t i,
                                                size_t* next) {
  return scan<__m256i>(text, needle, i, next, Avx2{});
}

size_t scanSse2(std::string_view text, std::string_view needle, size_t i, size_t* next) {
  return scan<__m128i>(text, needle, i, next, Sse2{});
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

}  // namespace

size_t findText(std::string_view text, std::string_view needle, size_t from) {
  const size_t m = needle.size();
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
