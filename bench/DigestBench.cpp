/*
 * Times MD5Hex on texts of 80 and 4096 characters cut from one repeated path, built before the
 * timed loop so that only the digest is measured.
 */
#include <benchmark/benchmark.h>

#include "core/MD5.h"

namespace {

Text Sample(size_t length) {
  const Text path = u"/media/music/Albums/Artist Name/Album Title (1999)/07 - Track \u00C9l\u00E8ve.flac/";
  Text text;
  while (text.size() < length) text += path;
  // The path has 73 characters: 80 takes two copies, 146, cut back here.
  text.resize(length);
  return text;
}

// Identity digests are taken per played entry and per library page.
void BM_MD5HexPath(benchmark::State& state) {
  const Text text = Sample(80);
  for (auto _ : state) benchmark::DoNotOptimize(MD5Hex(text));
}
BENCHMARK(BM_MD5HexPath);

void BM_MD5Hex4KiB(benchmark::State& state) {
  const Text text = Sample(4096);
  for (auto _ : state) benchmark::DoNotOptimize(MD5Hex(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_MD5Hex4KiB);

}  // namespace
