/*
 * Turns an index's nine tables into one byte string behind a fixed header, and turns such a string
 * back into a layout whose spans point straight into it. indexImage places each section at an
 * 8-byte boundary and records its offset and size in the header. openIndexImage checks the header,
 * then each section's bounds, record size and alignment, then a few size relations between tables,
 * and views the bytes in place without copying. The order in sectionsOf must match the section
 * numbers openIndexImage reads.
 */
#include "catalogue/index_image.h"

#include <array>
#include <bit>
#include <cstring>
#include <span>

namespace {

// "TDLIDX", then the format's number: a change of layout changes it.
constexpr char kMagic[8] = {'T', 'D', 'L', 'I', 'D', 'X', 0, 1};
constexpr size_t kSections = 9;
struct Header {
  char magic[8];
  uint32_t sections;
  uint32_t reserved;
  struct {
    uint32_t offset, size;
  } section[kSections];
};
// 8 magic bytes, two 4-byte counts and nine offset/size pairs of 8 bytes give 88; the image's
// layout depends on these sizes, so a change here changes the format.
static_assert(sizeof(Header) == 88);
static_assert(sizeof(TextSpan) == 8 && sizeof(EntryRecord) == 8 && sizeof(CategoryRecord) == 8 &&
              sizeof(TextRun) == 12);

template <class T>
std::span<const std::byte> bytesOf(std::span<const T> s) {
  return std::as_bytes(s);
}

// The sections in the image's order, as bytes.
std::array<std::span<const std::byte>, kSections> sectionsOf(const IndexLayout& l) {
  return {std::as_bytes(std::span(l.text)), std::as_bytes(std::span(l.hay)), bytesOf(l.spans), bytesOf(l.entries),
          bytesOf(l.hayStart),  bytesOf(l.cats),  bytesOf(l.slots),     bytesOf(l.runs),  bytesOf(l.positions)};
}

template <class T>
bool view(std::string_view image, const Header& h, size_t k, std::span<const T>& out) {
  const auto [offset, size] = h.section[k];
  // The overrun test is written as size > image.size() - offset so that offset + size cannot wrap;
  // a size that is not a whole number of records, or an offset that would misalign T, is also
  // refused.
  if (offset > image.size() || size > image.size() - offset || size % sizeof(T) != 0 || offset % alignof(T) != 0)
    return false;
  out = std::span<const T>(reinterpret_cast<const T*>(image.data() + offset), size / sizeof(T));
  return true;
}

}  // namespace

std::string indexImage(const IndexLayout& layout) {
  const auto sections = sectionsOf(layout);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.sections = kSections;
  std::string image(sizeof h, '\0');
  for (size_t k = 0; k < kSections; ++k) {
    // Rounds up to a multiple of 8, e.g. 90 becomes 96; since the header is 88 bytes, the first
    // section starts right after it at 88.
    image.resize((image.size() + 7) / 8 * 8, '\0');
    h.section[k] = {static_cast<uint32_t>(image.size()), static_cast<uint32_t>(sections[k].size())};
    image.append(reinterpret_cast<const char*>(sections[k].data()), sections[k].size());
  }
  // The header goes in last, once every offset is known; the first 88 bytes were kept as zeros for
  // it.
  std::memcpy(image.data(), &h, sizeof h);
  return image;
}

Result<IndexLayout> openIndexImage(std::string_view image) {
  Header h;
  // Section offsets count from the image's start, so the start itself must be 8-aligned for the
  // per-section alignment checks to hold in memory.
  if (image.size() < sizeof h || reinterpret_cast<uintptr_t>(image.data()) % 8 != 0)
    return fail("built-in index: damaged image");
  std::memcpy(&h, image.data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.sections != kSections)
    return fail("built-in index: not an index image of this version");
  IndexLayout l;
  std::span<const char> text, hay;
  // The section numbers follow sectionsOf. The shape checks then require at least one entry plus
  // the closing record, one hayStart per entry plus the end, one position per entry, a
  // power-of-two slot table, and a closing record that points just past the last span.
  const bool ok = view(image, h, 0, text) && view(image, h, 1, hay) && view(image, h, 2, l.spans) &&
                  view(image, h, 3, l.entries) && view(image, h, 4, l.hayStart) && view(image, h, 5, l.cats) &&
                  view(image, h, 6, l.slots) && view(image, h, 7, l.runs) && view(image, h, 8, l.positions);
  // The build made the image from a catalogue that loaded; check its shape, not every offset.
  if (!ok || l.entries.size() < 2 || l.hayStart.size() != l.entries.size() ||
      l.positions.size() != l.entries.size() - 1 || !std::has_single_bit(l.slots.size()) ||
      l.entries.back().first != l.spans.size())
    return fail("built-in index: damaged image");
  l.text = std::string_view(text.data(), text.size());
  l.hay = std::string_view(hay.data(), hay.size());
  return l;
}
