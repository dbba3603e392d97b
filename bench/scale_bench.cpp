// How loading (the JSON path) and filtering grow with the catalogue: synthetic
// catalogues of 10,000, 50,000 and 100,000 entries made from the built-in one,
// each text made distinct with a number. The "per_entry" column is the time per
// entry: it stays flat when the growth is linear.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "base/json_writer.h"
#include "catalogue/builtin.h"
#include "catalogue/index.h"
#include "cli/selftest.h"

namespace {

// Builds once per n, and caches in a static map, a JSON array of n entries that cycles through the
// built-in ones; try_emplace hands back the cached text on any later call with the same n.
const std::string& syntheticCatalogue(size_t n) {
  static std::map<size_t, std::string> made;
  auto [it, added] = made.try_emplace(n);
  if (!added) return it->second;
  const std::unique_ptr<const Index> source = builtinIndex().value();
  JsonWriter w;
  w.beginArray();
  for (size_t i = 0; i < n; ++i) {
    const Entry e = source->Entries[i % source->Entries.size()];
    w.beginObject();
    // The suffix is the copy number i / size, so every text gets one, the first pass included:
    // with 4,000 built-in entries, entry 4,003 is entry 3's text plus " 1".
    w.key("t").string(std::string(e.T) + " " + std::to_string(i / source->Entries.size()));
    w.key("c").string(e.C);
    w.key("g").beginArray();
    for (std::string_view g : e.G) w.string(g);
    w.endArray();
    w.key("l").beginArray();
    for (std::string_view l : e.L) w.string(l);
    w.endArray();
    w.endObject();
  }
  w.endArray();
  // References into a std::map stay valid as other sizes are added, so callers may keep the
  // returned text.
  it->second = w.take();
  return it->second;
}

const Index& syntheticIndex(size_t n) {
  static std::map<size_t, std::unique_ptr<const Index>> made;
  auto& slot = made[n];
  // made[n] inserts an empty slot on first use, so the load runs once per size, before the timed
  // loop that uses it.
  if (!slot) slot = loadIndex(syntheticCatalogue(n)).value();
  return *slot;
}

void perEntry(benchmark::State& state, size_t n) {
  // The iteration-invariant rate multiplies n by the iterations and divides by the elapsed time;
  // kInvert turns that into time per entry.
  state.counters["per_entry"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ScaleLoad(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string& data = syntheticCatalogue(n);
  for (auto _ : state) {
    auto index = loadIndex(data);
    benchmark::DoNotOptimize(index);
    // Pausing keeps the old index's destruction out of the load's time.
    state.PauseTiming();
    index = fail("");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  perEntry(state, n);
}
BENCHMARK(BM_ScaleLoad)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ScaleFilter(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::string_view q = kSelftestQueries[static_cast<size_t>(state.range(1))];
  const Index& ix = syntheticIndex(n);
  state.SetLabel("\"" + std::string(q) + "\"");
  for (auto _ : state) benchmark::DoNotOptimize(ix.Filter(q, ""));
  perEntry(state, n);
}
// Runs every size with every self-test query; range(1) is the query's position in
// kSelftestQueries.
BENCHMARK(BM_ScaleFilter)
    ->ArgsProduct({{10000, 50000, 100000}, benchmark::CreateDenseRange(0, std::size(kSelftestQueries) - 1, 1)})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
