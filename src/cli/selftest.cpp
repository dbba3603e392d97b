/*
 * Builds the self-test report as JSON and writes it out. selftestReport counts the matches of each
 * fixed query, runs the favourites and theme checks, and returns the first error from those checks
 * in place of a report. Otherwise it writes the version, the totals, the per-query counts, the
 * favourite figures and every palette. runSelftest loads the built-in catalogue, builds the report
 * and sends it to the console or over a file.
 */
#include "cli/selftest.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/files.h"
#include "base/json_writer.h"
#include "catalogue/builtin.h"
#include "catalogue/index.h"
#include "cli/selfchecks.h"

Result<std::string> selftestReport(const Index& ix) {
  std::map<std::string, int64_t> matches;  // ordered by key bytes, as the report lists them
  // Each query runs with an empty second argument; because the map is keyed by query text, a
  // repeated query would be counted once.
  for (std::string_view q : kSelftestQueries) matches[std::string(q)] = static_cast<int64_t>(ix.Filter(q, "").size());

  const FavCheck fav = selftestFavorites(ix);
  if (!fav.status) return std::unexpected(fav.status.error());
  auto theme = selftestTheme();
  if (!theme) return std::unexpected(theme.error());

  JsonWriter w;
  w.beginObject();
  w.key("version").string(kVersion);
  w.key("total").integer(static_cast<int64_t>(ix.Entries.size()));
  w.key("categories").integer(static_cast<int64_t>(ix.Cats.size()));
  w.key("queries").beginObject();
  for (const auto& [query, n] : matches)
    w.key(query).beginObject().key("matches").integer(n).key("shown").integer(std::min(n, kFirstLimit)).endObject();
  w.endObject();
  w.key("favorites").beginObject();
  w.key("count").integer(fav.report.Count);
  w.key("pinned_ok").boolean(fav.report.PinnedOK);
  w.key("roundtrip_ok").boolean(fav.report.RoundtripOK);
  w.endObject();
  w.key("theme").beginObject();
  for (const auto& [name, t] : *theme) {
    w.key(name).beginObject();
    w.key("accent").string(t.Accent).key("accent_dim").string(t.AccentDim).key("panel").string(t.Panel);
    w.key("bg").string(t.Bg).key("text").string(t.Text).key("secondary").string(t.Secondary);
    w.key("selected").string(t.Selected).key("hover").string(t.Hover).key("contrast").number(t.Contrast);
    w.endObject();
  }
  w.endObject();
  // Always true here: any contrast failure already returned an error at the theme check above.
  w.key("contrast_ok").boolean(true);
  w.endObject();
  return w.take() + "\n";
}

Status runSelftest(std::string_view outPath, Console& console) {
  auto index = builtinIndex();
  if (!index) return std::unexpected(index.error());
  auto report = selftestReport(**index);
  if (!report) return std::unexpected(report.error());
  if (outPath.empty()) {
    console.out(*report);
    // A write failure on the console shows up only at finishOut, so that call is the one checked.
    if (auto r = console.finishOut(); !r) return fail("could not write the report: " + r.error().message);
    return {};
  }
  // A non-empty path gets the whole report in place of whatever the file held.
  return writeFileReplacing(outPath, *report);
}
