// SPDX-License-Identifier: MIT
// The program at the kernel's limits: the longest single argument, as many
// arguments as execve accepts, a very large environment, and long texts on
// streams that fail. Every run ends with the exact output and status, and its
// peak resident size stays within a small multiple of what it was handed.
// Expected texts for random bytes are composed with the plain UTF-8 decoder
// and escape filter of the fuzz targets, never with the program's own code.
#include <errno.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "reference_escape_filter.h"
#include "reference_utf8.h"
#include "run_program.h"

#ifndef BRIMWHISTLE_SANITIZED
#define BRIMWHISTLE_SANITIZED 0
#endif

namespace e2e {
namespace {

// The kernel's limit for one argument or variable, its terminating NUL
// included (MAX_ARG_STRLEN: 32 pages).
constexpr std::size_t MAX_ARG_STRLEN = 32 * 4096;

// How much more than its input a run may hold at its peak: the spawner's and
// the kernel's copies of the vectors, then the argument as text and the
// report composed from it, each up to three times as long as the argument
// (every undecodable byte becomes a three-byte U+FFFD).
constexpr long INPUT_MULTIPLE = 8;

// Random bytes without NUL, the same on every run of the suite.
std::string random_bytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(1, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(generator));
  return bytes;
}

// What a terminal would show of `text` with colour off.
std::string shown_plain(const std::string& text) {
  std::string kept;
  for (const std::string_view run : fuzz::reference_runs(text)) kept.append(run);
  return kept;
}

// The bytes execve copies for the vectors: every string with its NUL and
// one pointer per element.
long kernel_bytes(const Invocation& invocation) {
  std::size_t total = invocation.executable.size() + 1;
  for (const std::string& s : invocation.argv) total += s.size() + 1 + sizeof(char*);
  for (const std::string& s : invocation.env) total += s.size() + 1 + sizeof(char*);
  return static_cast<long>(total);
}

// The peak of a run that is handed almost nothing.
long baseline_peak_kib() {
  Invocation invocation = program_with({"--bogus"});
  invocation.measure_memory = true;
  const RunResult run = run_program(invocation);
  EXPECT_EQ(run.ending, exited(2));
  EXPECT_GT(run.peak_rss_kib, 0);
  return run.peak_rss_kib;
}

// Runs `invocation` as usual (under the wrapper, when one is set) and then
// measured, and checks the streams and status of both and the peak of the
// measured one. Under the sanitizers the peak says little about the
// program: their allocator keeps freed blocks in quarantine.
void expect_run(Invocation invocation, const std::string& out, const std::string& err, int status,
                long baseline_kib) {
  for (const bool measured : {false, true}) {
    SCOPED_TRACE(measured ? "measured run" : "plain run");
    invocation.measure_memory = measured;
    const RunResult run = run_program(invocation);
    EXPECT_EQ(run.ending, exited(status));
    EXPECT_SAME_BYTES(run.out, out);
    EXPECT_SAME_BYTES(run.err, err);
    if (!measured || BRIMWHISTLE_SANITIZED) continue;
    const long input_kib = kernel_bytes(invocation) / 1024 + 1;
    EXPECT_LE(run.peak_rss_kib, baseline_kib + INPUT_MULTIPLE * input_kib)
        << "input " << input_kib << " KiB, baseline " << baseline_kib << " KiB";
  }
}

TEST(Stress, LongestArgumentOfRandomBytes) {
  const long baseline = baseline_peak_kib();
  const std::size_t longest = MAX_ARG_STRLEN - 1;
  // Each form leads with fixed bytes so that the class of the argument is
  // known; the rest is random.
  const std::string token = "x" + random_bytes(longest - 1, 1);
  const std::string long_name = "--" + random_bytes(longest - 2, 2);
  const std::string value = random_bytes(longest - 7, 3);
  const std::string name_shown = fuzz::lossy_utf8(long_name.substr(0, long_name.find('=')));

  expect_run(program_with({token}), "",
             unexpected_argument_report(shown_plain(fuzz::lossy_utf8(token))), 2, baseline);
  expect_run(program_with({token}, {"CLICOLOR_FORCE=1"}), "",
             colored_unexpected_argument_report(shown_plain(fuzz::lossy_utf8(token))), 2, baseline);
  // Far too long for any name to score above the threshold: no tip.
  expect_run(program_with({long_name}), "", unexpected_argument_report(shown_plain(name_shown)), 2,
             baseline);
  expect_run(program_with({"--help=" + value}), "",
             unexpected_value_report("--help", shown_plain(fuzz::lossy_utf8(value))), 2, baseline);

  // Element 0 as long, its last component not UTF-8: the command's own name.
  // AddressSanitizer's start-up itself fails on an element 0 this long (an
  // empty instrumented program does too), so sanitized builds leave it out.
  if (BRIMWHISTLE_SANITIZED) return;
  Invocation long_path = program_with({"--help"});
  long_path.argv[0] = "/" + random_bytes(longest - 3, 4) + "/\xFF";
  expect_run(long_path, std::string(HELP_PAGE), "", 0, baseline);
}

// The whole long report to a stream that fails partway or at once.
TEST(Stress, LongReportToFailingStream) {
  const std::string token = "x" + random_bytes(MAX_ARG_STRLEN - 2, 5);
  for (const Stream err : {Stream::DevFull, Stream::BrokenPipe}) {
    for (const char* color : {"CLICOLOR_FORCE=1", "NO_COLOR=1"}) {
      SCOPED_TRACE(std::string(stream_name(err)) + ", " + color);
      Invocation invocation = program_with({token}, {color});
      invocation.err = err;
      const RunResult run = run_program(invocation);
      EXPECT_SAME_BYTES(run.out, "");
      EXPECT_EQ(run.ending, exited(2));
    }
  }
}

// The arguments of a run: `count` of them, all `filler` but the first or the
// last when those are given.
std::vector<std::string> arguments(std::size_t count, const std::string& filler,
                                   const std::string& first, const std::string& last) {
  std::vector<std::string> args(count, filler);
  if (!first.empty()) args.front() = first;
  if (!last.empty()) args.back() = last;
  return args;
}

// Finds the largest count of such arguments that execve accepts: from the
// size the system states for the vectors, a bracket whose lower end runs and
// whose upper end fails with E2BIG is found and then halved down to one.
std::size_t most_arguments(const std::string& filler, const std::string& first,
                           const std::string& last) {
  const auto attempt = [&](std::size_t count) {
    Invocation invocation = program_with(arguments(count, filler, first, last));
    invocation.unwrapped = true;  // a wrapper's own words would not fit
    invocation.out = Stream::DevNull;
    invocation.err = Stream::DevNull;
    return run_program(invocation, /*exec_may_fail=*/true).exec_error;
  };
  const std::size_t estimate =
      static_cast<std::size_t>(sysconf(_SC_ARG_MAX)) / (filler.size() + 1 + sizeof(char*));
  std::size_t fits = estimate - estimate / 512;
  std::size_t fails = estimate + estimate / 512;
  while (fits > 1 && attempt(fits) != 0) fits /= 2;
  for (int error = attempt(fails); error != E2BIG; error = attempt(fails)) {
    EXPECT_EQ(error, 0);
    if (error != 0) return fits;
    fails *= 2;
  }
  while (fails - fits > 1) {
    const std::size_t middle = fits + (fails - fits) / 2;
    (attempt(middle) == 0 ? fits : fails) = middle;
  }
  return fits;
}

// The first deciding argument decides even among the most the kernel
// allows: the offending one first gives its report; last, after help
// requests, it is never reached.
TEST(Stress, AsManyArgumentsAsTheKernelAccepts) {
  const long baseline = baseline_peak_kib();
  struct Case {
    const char* first;
    const char* last;
    std::string out;
    std::string err;
    int status;
  };
  const Case CASES[] = {
      {"--bogus", "", "", unexpected_argument_report("--bogus"), 2},
      {"", "--bogus", std::string(HELP_PAGE), "", 0},
  };
  for (const Case& c : CASES) {
    const std::size_t count = most_arguments("-h", c.first, c.last);
    SCOPED_TRACE(std::to_string(count) + " arguments, first [" + c.first + "], last [" + c.last +
                 "]");
    Invocation invocation = program_with(arguments(count, "-h", c.first, c.last));
    invocation.unwrapped = true;
    expect_run(std::move(invocation), c.out, c.err, c.status, baseline);
  }
}

// Many variables, with the colour variables that decide last of all.
TEST(Stress, VeryLargeEnvironment) {
  const long baseline = baseline_peak_kib();
  std::vector<std::string> env;
  for (int i = 0; i < 12'000; ++i) {
    env.push_back("VARIABLE_" + std::to_string(i) + "=" + std::string(100, 'v'));
  }
  env.push_back("CLICOLOR_FORCE=1");
  expect_run(program_with({"--verison"}, env), "", std::string(COLORED_VERISON_REPORT), 2,
             baseline);
  env.push_back("NO_COLOR=1");
  expect_run(program_with({"--help"}, env), std::string(HELP_PAGE), "", 0, baseline);
  expect_run(program_with({"--verison"}, env), "",
             unexpected_argument_report("--verison", "--version"), 2, baseline);
}

}  // namespace
}  // namespace e2e
