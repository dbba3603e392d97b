/*
 * Checks the spoken texts of the picker: a tile's name, the announcement after a pick, a chip's
 * name, and the status line with its counts.
 */
#include "picker/spoken.h"

#include <gtest/gtest.h>

namespace {

// An entry whose texts this fixture keeps, laid out as the index lays them.
struct OwnedEntry {
  // labelText holds every label end to end and each span gives one label's offset and length in
  // it, so a view is only good while its OwnedEntry lives.
  std::string t, c, labelText;
  std::vector<TextSpan> labels;
  Entry view() const { return Entry{t, c, {}, TextList(labelText.data(), labels.data(), labels.size())}; }
};

OwnedEntry entry(std::string t, std::string c, const std::vector<std::string>& labels) {
  // Each span's offset is the text length before its label is appended.
  OwnedEntry e{std::move(t), std::move(c), {}, {}};
  for (const std::string& label : labels) {
    e.labels.push_back({static_cast<uint32_t>(e.labelText.size()), static_cast<uint32_t>(label.size())});
    e.labelText += label;
  }
  return e;
}

TEST(StatusLine, FilteredCountsMatchesElseShowsShareOfCatalogue) {
  // A filtered list reads its matches and how many are shown; an unfiltered one reads shown over
  // the catalogue size.
  EXPECT_EQ(statusLine(true, 12, 12, 8058), "12 matches \u00b7 showing 12");
  EXPECT_EQ(statusLine(true, 0, 0, 8058), "0 matches \u00b7 showing 0");
  EXPECT_EQ(statusLine(false, 8058, 600, 8058), "600 / 8058");
}

TEST(Spoken, NamesFromTheFirstLabelElseTheCategory) {
  // A label of only spaces is skipped, and the announcement lowers the name's first capital, a
  // non-ASCII one too, but keeps "OK"; with neither label nor category the text itself is the
  // name.
  const struct {
    OwnedEntry e;
    std::string tile, copied;
  } rows[] = {
      {entry("(\u256f\u00b0\u25a1\u00b0)\u256f\ufe35 \u253b\u2501\u253b", "table flip", {"Table flip", "Rage"}),
       "Table flip, (\u256f\u00b0\u25a1\u00b0)\u256f\ufe35 \u253b\u2501\u253b", "Copied table flip"},
      {entry("(^_^)", "happy", {}), "happy, (^_^)", "Copied happy"},
      {entry("(^_^)", "happy", {"  ", "Grin"}), "Grin, (^_^)", "Copied grin"},  // blank labels skipped
      {entry("(b^_^)b", "thumbs", {"OK sign"}), "OK sign, (b^_^)b", "Copied OK sign"},
      {entry("(\u00c9_\u00c9)", "x", {"\u00c9clair"}), "\u00c9clair, (\u00c9_\u00c9)", "Copied \u00e9clair"},
      {entry("(o_o)", "", {}), "(o_o)", "Copied (o_o)"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(tileName(row.e.view()), row.tile);
    EXPECT_EQ(pickAnnouncement("Copied", row.e.view()), row.copied);
  }
}

TEST(ChipName, LeavesOutTheStarAndDoubleSpaces) {
  EXPECT_EQ(chipName("\u2605 favorites  3"), "favorites 3");
  EXPECT_EQ(chipName("bears 12"), "bears 12");
}

}  // namespace
