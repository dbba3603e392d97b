/*
 * Runs the two checks behind the self-test report: favourites and theme contrast.
 * selftestFavorites picks two faces whose text belongs to one entry only, toggles them into a
 * favourites list, checks that filtering pins them first and that a save to a temporary folder
 * reloads equal, and returns its figures together with the first failure. selftestTheme derives
 * the palette of each built-in accent, fails on the first theme whose text or secondary colour is
 * below the threshold on the panel, and records every palette colour as text. roundContrast and
 * checkContrast make the tested ratio and the reported ratio the same rounded number.
 */
#include "cli/selfchecks.h"

#include <cmath>
#include <cstdio>

#include "base/files.h"
#include "prefs/favorites.h"
#include "theme/palette.h"

namespace {

// Compared with the ratio already rounded to two decimals, so 4.4951 becomes 4.50 and passes,
// while 4.494 becomes 4.49 and fails.
constexpr double kMinContrast = 4.5;

struct ThemeRow {
  const char* name;
  std::string_view accent;
};
// Checked in this order, and the first failure ends the check; the report is a std::map, so it
// lists the themes by name rather than in this order.
constexpr ThemeRow kThemes[] = {{"default", kDefaultAccent}, {"blue", "#3fa9f5"}};

// Removes the folder on every way out.
struct TempDir {
  std::string path;
  ~TempDir() {
    if (!path.empty()) removeAll(path);
  }
};

}  // namespace

FavCheck selftestFavorites(const Index& index) {
  FavCheck check;
  auto dir = makeTempDir("kao-fav");
  if (!dir) {
    check.status = std::unexpected(dir.error());
    return check;
  }
  // Built only after makeTempDir succeeded, so its destructor removes exactly that folder on every
  // return below, the save failure included.
  const TempDir temp{*dir};

  std::vector<std::string> unique;  // texts held by one entry only, from the end backwards
  // Walks back from the last entry and stops at two texts. A byText lookup of size 1 means that
  // text pins exactly one entry, which the test b.size() == 2 relies on.
  for (size_t i = index.Entries.size(); i-- > 0 && unique.size() < 2;)
    if (index.byText.find(index.Entries[i].T).size() == 1) unique.emplace_back(index.Entries[i].T);
  if (unique.size() < 2) {
    check.status = fail("favorites: not enough unique faces");
    return check;
  }

  // The checks below compare against favs[0] and favs[1] rather than unique, so they follow
  // whatever order toggleFavorite gives.
  Favorites favs = toggleFavorite(toggleFavorite({}, unique[0]), unique[1]);
  FavReport& r = check.report;
  // Counts the favourites whose text the index still holds; the final check expects both, so Count
  // must be 2.
  for (const std::string& text : favs)
    if (!index.byText.find(text).empty()) ++r.Count;

  // PinnedOK expects the false call to return every entry with the two favourites at positions 0
  // and 1, and the true call to return just those two.
  const Positions a = index.FilterFav("", "", favs, false);
  const Positions b = index.FilterFav("", "", favs, true);
  const auto textAt = [&](const Positions& p, size_t k) { return index.Entries[p[k]].T; };
  r.PinnedOK = a.size() == index.Entries.size() && b.size() == 2 && textAt(a, 0) == favs[0] &&
               textAt(a, 1) == favs[1] && textAt(b, 0) == favs[0] && textAt(b, 1) == favs[1];

  const std::string path = joinPath(temp.path, "favorites.json");
  // A failed save returns its own status at once, so RoundtripOK stays false in the figures.
  if (auto saved = saveFavorites(path, favs); !saved) {
    check.status = saved;
    return check;
  }
  r.RoundtripOK = loadFavorites(path) == favs;

  // Only the first failing check becomes the status, in the order count, pinning, round trip,
  // while the report keeps all three figures.
  if (r.Count != 2)
    check.status = fail("favorites: chip count " + std::to_string(r.Count) + ", want 2");
  else if (!r.PinnedOK)
    check.status = fail("favorites: favourites not pinned first");
  else if (!r.RoundtripOK)
    check.status = fail("favorites: save/reload mismatch");
  return check;
}

// Example: 4.567 × 100 = 456.7, which rounds to 457 and gives 4.57; std::round sends halves away
// from zero.
double roundContrast(double ratio) { return std::round(ratio * 100) / 100; }

Status checkContrast(const std::string& theme, const char* what, double rounded) {
  if (rounded >= kMinContrast) return {};
  char buf[160];
  std::snprintf(buf, sizeof buf, "theme %s: %s contrast %.2f below %.1f", theme.c_str(), what, rounded, kMinContrast);
  return fail(buf);
}

Result<ThemeReport> selftestTheme() {
  ThemeReport report;
  for (const ThemeRow& row : kThemes) {
    auto p = derivePalette(row.accent);
    // A palette that cannot be derived aborts the whole check, so no partial report is returned.
    if (!p) return fail("theme " + std::string(row.name) + ": " + p.error().message);
    const double c1 = roundContrast(contrast(p->Text, p->Panel));
    if (auto r = checkContrast(row.name, "text/panel", c1); !r) return std::unexpected(r.error());
    const double c2 = roundContrast(contrast(p->Secondary, p->Panel));
    if (auto r = checkContrast(row.name, "secondary/panel", c2); !r) return std::unexpected(r.error());
    // Only c1, the text/panel ratio, is stored; c2 is tested and then dropped.
    report[row.name] = ThemeEntry{colourText(p->Accent), colourText(p->AccentDim), colourText(p->Panel),
                                  colourText(p->Bg),     colourText(p->Text),      colourText(p->Secondary),
                                  colourText(p->Selected), colourText(p->Hover),   c1};
  }
  return report;
}
