// SPDX-License-Identifier: MIT
// Micro-benchmarks of the text hot paths on large inputs, in bytes per
// second of input: the escape filter (its runs, and the in-place filtering
// the writer runs with colour off), lossy UTF-8
// conversion (every token shown in a report) and Jaro similarity (every
// unmatched long flag). Targets: the filter at least 1 GB/s and the lossy
// conversion at least 2 GB/s on printable ASCII.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/suggest.h"
#include "output/escape_filter.h"
#include "text/utf8.h"

namespace {

constexpr std::size_t LARGE = std::size_t{1} << 20;

std::string repeated(std::string_view unit, std::size_t size) {
  std::string text;
  text.reserve(size + unit.size());
  while (text.size() < size) text.append(unit);
  text.resize(size);
  return text;
}

std::string printable_ascii(std::size_t size) {
  return repeated("The quick brown fox jumps over the lazy dog; 0123456789 (ok)! ", size);
}

// Printable text, CSI and OSC sequences, a two-byte character and invalid
// bytes: the long argument of the start-up benchmark.
std::string mixed_text(std::size_t size) {
  return repeated(
      "Lorem ipsum \x1b[1;31mred\x1b[0m caf\xc3\xa9 \xff\xfe dolor \x1b]0;t\x07 sit\t\xc0 amet, "
      "at ",
      size);
}

void set_bytes_processed(benchmark::State& state, std::size_t per_iteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(per_iteration));
}

void filter(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::size_t kept = 0;
    bw::strip_escapes(text, [&kept](std::string_view run) { kept += run.size(); });
    benchmark::DoNotOptimize(kept);
  }
  set_bytes_processed(state, text.size());
}

void BM_EscapeFilter_PrintableAscii(benchmark::State& state) {
  filter(state, printable_ascii(LARGE));
}
BENCHMARK(BM_EscapeFilter_PrintableAscii);

void BM_EscapeFilter_Mixed(benchmark::State& state) { filter(state, mixed_text(LARGE)); }
BENCHMARK(BM_EscapeFilter_Mixed);

// The filter works in place, so each pass first copies the text into the
// buffer (a memcpy, cheap beside the filter; counted in).
void filter_in_place(benchmark::State& state, const std::string& text) {
  std::string buffer = text;
  for (auto _ : state) {
    buffer.assign(text);
    benchmark::DoNotOptimize(bw::filter_in_place(buffer.data(), buffer.size()));
  }
  set_bytes_processed(state, text.size());
}

void BM_FilterInPlace_PrintableAscii(benchmark::State& state) {
  filter_in_place(state, printable_ascii(LARGE));
}
BENCHMARK(BM_FilterInPlace_PrintableAscii);

void BM_FilterInPlace_Mixed(benchmark::State& state) { filter_in_place(state, mixed_text(LARGE)); }
BENCHMARK(BM_FilterInPlace_Mixed);

void lossy(benchmark::State& state, const std::string& text) {
  bw::InlineBuffer<48> out;
  for (auto _ : state) {
    out.clear();
    bw::append_lossy_utf8(out, text);
    benchmark::DoNotOptimize(out.data());
  }
  set_bytes_processed(state, text.size());
}

void BM_LossyUtf8_Ascii(benchmark::State& state) { lossy(state, printable_ascii(LARGE)); }
BENCHMARK(BM_LossyUtf8_Ascii);

void BM_LossyUtf8_Mixed(benchmark::State& state) { lossy(state, mixed_text(LARGE)); }
BENCHMARK(BM_LossyUtf8_Mixed);

void BM_LossyUtf8_ValidMultibyte(benchmark::State& state) {
  lossy(state,
        repeated("gr\xc3\xbc\xc3\x9f dich, \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x98\x80 ", LARGE));
}
BENCHMARK(BM_LossyUtf8_ValidMultibyte);

// A long mistyped flag against a real candidate: the matching window covers
// the whole candidate, so the cost grows linearly with the typed text.
void BM_Jaro_LongTypedText(benchmark::State& state) {
  const std::string typed = printable_ascii(LARGE);
  for (auto _ : state) benchmark::DoNotOptimize(bw::jaro_similarity(typed, "version"));
  set_bytes_processed(state, typed.size());
}
BENCHMARK(BM_Jaro_LongTypedText);

// Two long texts of equal length: the window is half the length, so the cost
// is quadratic by the definition of the similarity; bytes are both texts'.
void BM_Jaro_TwoLongTexts(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string a = printable_ascii(size);
  const std::string b =
      repeated("Pack my box with five dozen liquor jugs, 9876543210 (no)? ", size);
  for (auto _ : state) benchmark::DoNotOptimize(bw::jaro_similarity(a, b));
  set_bytes_processed(state, a.size() + b.size());
}
BENCHMARK(BM_Jaro_TwoLongTexts)->Arg(1 << 10)->Arg(1 << 14);

}  // namespace
