/*
 * Compares findText with std::string_view::find on 2000 random texts, needles (possibly empty) and
 * start positions. The fixed seed makes every run identical.
 */
#include "base/search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(FindText, AgreesWithStringFind) {
  // Random texts over a small alphabet, so that partial matches are frequent.
  std::mt19937 rng(7);
  const std::string alphabet = "ab \xC3\xA9";
  for (int round = 0; round < 2000; ++round) {
    std::string text, needle;
    for (int i = rng() % 80; i > 0; --i) text += alphabet[rng() % alphabet.size()];
    for (int i = rng() % 6; i > 0; --i) needle += alphabet[rng() % alphabet.size()];
    // from can reach text.size() + 1, past the end, where find returns npos.
    const size_t from = rng() % (text.size() + 2);
    ASSERT_EQ(findText(text, needle, from), std::string_view(text).find(needle, from))
        << '"' << text << "\" \"" << needle << "\" " << from;
  }
}
