#include "catalogue/index_image.h"

#include <gtest/gtest.h>

#include "support/same_index.h"

namespace {

// Repeated texts, a missing category, a null entry, a lower-case form of another
// length (U+023A), invalid UTF-8 and escapes.
constexpr std::string_view kCatalogue = R"j([
  {"t":"(ÒwÓ)","c":"Mixed","g":["Loud","b"],"l":["Big Eyes","x"]},
  {"t":"a","c":"b b","g":[],"l":["one","two"]},
  {"t":"a","c":"Mixed"},
  null,
  {"t":"\u023Ax","c":"caps","g":["\u00c9t\u00c9"],"l":["bad )j" "\xff" R"j( byte"]},
  {"T":"z","C":"b b","extra":[1,2]}
])j";

}  // namespace

TEST(IndexImage, ReadsBackTheIndexItWasMadeFrom) {
  const std::unique_ptr<const Index> parsed = loadIndex(kCatalogue).value();
  const std::string image = indexImage(parsed->layout());
  const Index opened(openIndexImage(image).value(), nullptr);
  expectSameIndex(opened, *parsed);
  for (std::string_view q : {"", "b", "ⱥx", "mixed a", "missing"})
    EXPECT_EQ(opened.Filter(q, ""), parsed->Filter(q, "")) << q;
  EXPECT_EQ(opened.Filter("", "b b"), (Positions{1, 5}));
}

TEST(IndexImage, RefusesDamagedImages) {
  const std::string image = indexImage(loadIndex(kCatalogue).value()->layout());
  std::string wrongMagic = image, wrongVersion = image, shifted = "x" + image;
  wrongMagic[0] = 'X';
  wrongVersion[7] = 9;
  const std::string_view cases[] = {
      "",
      std::string_view(image).substr(0, 40),                 // a cut header
      std::string_view(image).substr(0, image.size() - 1),  // the last table cut
      wrongMagic,
      wrongVersion,
      std::string_view(shifted).substr(1),  // not aligned for its tables
  };
  for (std::string_view bad : cases) EXPECT_FALSE(openIndexImage(bad).has_value()) << bad.size();
}
