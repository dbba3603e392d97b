// Loading and searching the built-in catalogue.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalogue/builtin.h"
#include "catalogue/builtin_json.h"
#include "catalogue/index.h"
#include "catalogue/rank.h"
#include "cli/selftest.h"

namespace {

const Index& builtin() {
  static const std::unique_ptr<const Index> index = builtinIndex().value();
  return *index;
}

const std::vector<std::string> kQueries = [] {
  std::vector<std::string> q(std::begin(kSelftestQueries), std::end(kSelftestQueries));
  q.push_back("happy cat dance");  // three words
  return q;
}();

void BM_LoadIndex(benchmark::State& state) {
  const std::string_view data = builtinCatalogue();
  for (auto _ : state) {
    auto index = loadIndex(data);
    benchmark::DoNotOptimize(index);
    state.PauseTiming();  // dropping an index is not part of loading one
    index = fail("");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

// The same catalogue prepared at build time and read in place.
void BM_BuiltinIndex(benchmark::State& state) {
  for (auto _ : state) {
    auto index = builtinIndex();
    benchmark::DoNotOptimize(index);
    state.PauseTiming();
    index = fail("");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuiltinIndex)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State& state) {
  const std::string& q = kQueries[static_cast<size_t>(state.range(0))];
  state.SetLabel("\"" + q + "\"");
  for (auto _ : state) benchmark::DoNotOptimize(builtin().Filter(q, ""));
}
BENCHMARK(BM_Filter)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// Filter and the best-matches-first order together; compare with BM_Filter of
// the same query in the same run (the ranking's budget is half of Filter's time).
void BM_FilterBest(benchmark::State& state) {
  const std::string& q = kQueries[static_cast<size_t>(state.range(0))];
  state.SetLabel("\"" + q + "\"");
  for (auto _ : state) benchmark::DoNotOptimize(builtin().FilterBest(q, ""));
}
BENCHMARK(BM_FilterBest)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The word index that ranking builds once per catalogue, at its first ranked search.
void BM_BuildWordIndex(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(WordIndex(builtin()));
}
BENCHMARK(BM_BuildWordIndex)->Unit(benchmark::kMillisecond);

// Every query of the list once per iteration, without and with ranking.
void BM_FilterAllQueries(benchmark::State& state) {
  const bool best = state.range(0) != 0;
  state.SetLabel(best ? "ranked" : "filter only");
  for (auto _ : state)
    for (const std::string& q : kQueries) benchmark::DoNotOptimize(best ? builtin().FilterBest(q, "") : builtin().Filter(q, ""));
}
BENCHMARK(BM_FilterAllQueries)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FilterFav(benchmark::State& state) {
  const std::string& q = kQueries[static_cast<size_t>(state.range(0))];
  const Index& ix = builtin();
  const std::vector<std::string> favs = {std::string(ix.Entries[10].T), std::string(ix.Entries[500].T),
                                         std::string(ix.Entries[4000].T)};
  state.SetLabel("\"" + q + "\"");
  for (auto _ : state) benchmark::DoNotOptimize(ix.FilterFav(q, "", favs, false));
}
BENCHMARK(BM_FilterFav)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The floor: one std::string_view::find pass over every search text.
void BM_BaselineFindPass(benchmark::State& state) {
  const Index& ix = builtin();
  for (auto _ : state) {
    size_t hits = 0;
    for (size_t i = 0; i < ix.Entries.size(); ++i) hits += ix.hay(i).find("creepy") != std::string_view::npos;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_BaselineFindPass)->Unit(benchmark::kMicrosecond);

}  // namespace
