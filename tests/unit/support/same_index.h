/*
 * Gives tests one assertion that two Index values agree: entries in order through their members,
 * search text and byText lookup, then categories by name and count.
 */
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "catalogue/index.h"

// Two indexes hold the same entries, search texts, text positions and categories, in the same order.
inline void expectSameIndex(const Index& a, const Index& b) {
  // Copies a TextList into views so that gtest can compare two lists element by element.
  const auto list = [](const TextList& l) { return std::vector<std::string_view>(l.begin(), l.end()); };
  const auto found = [](const Index& ix, std::string_view t) {
    // The positions that byText gives for an entry's T must match in both indexes.
    const auto p = ix.byText.find(t);
    return std::vector<int32_t>(p.begin(), p.end());
  };
  // ASSERT stops at a size mismatch before any entry is indexed.
  ASSERT_EQ(a.Entries.size(), b.Entries.size());
  for (size_t i = 0; i < a.Entries.size(); ++i) {
    const Entry x = a.Entries[i], y = b.Entries[i];
    ASSERT_EQ(x.T, y.T) << "entry " << i;
    ASSERT_EQ(x.C, y.C) << "entry " << i;
    ASSERT_EQ(list(x.G), list(y.G)) << "entry " << i;
    ASSERT_EQ(list(x.L), list(y.L)) << "entry " << i;
    ASSERT_EQ(a.hay(i), b.hay(i)) << "entry " << i;
    ASSERT_EQ(found(a, x.T), found(b, x.T)) << "entry " << i;
  }
  ASSERT_EQ(a.Cats.size(), b.Cats.size());
  for (size_t k = 0; k < a.Cats.size(); ++k) {
    EXPECT_EQ(a.Cats[k].Name, b.Cats[k].Name) << "category " << k;
    EXPECT_EQ(a.Cats[k].Count, b.Cats[k].Count) << "category " << k;
  }
}
