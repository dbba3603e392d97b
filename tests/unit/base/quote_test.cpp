#include "base/quote.h"

#include <gtest/gtest.h>

TEST(Quote, EscapesWhatIsNotPrintable) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", R"("")"},
      {"plain text", R"("plain text")"},
      {"say \"hi\" \\ o/", R"("say \"hi\" \\ o/")"},
      {"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
      {std::string("\x00\x1b\x7f", 3), R"("\x00\x1b\x7f")"},
      {"\xC2\xA0 no-break", R"("\u00a0 no-break")"},
      {"\xC2\x85", R"("\u0085")"},
      {"\xE2\x80\x8B", R"("\u200b")"},                       // format character
      {"\xF3\xA0\x80\x81", R"("\U000e0001")"},                // tag character above the BMP
      {"ಠ_ಠ ʕ•ᴥ•ʔ é", "\"ಠ_ಠ ʕ•ᴥ•ʔ é\""},                    // printable stays as is
      {"a\xff\xE2\x82z", R"("a\xff\xe2\x82z")"},              // invalid bytes one by one
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
  };
  // The expected text is streamed on failure, so the failing case can be identified.
  for (const auto& c : cases) EXPECT_EQ(quote(c.in), c.out) << c.out;
}
