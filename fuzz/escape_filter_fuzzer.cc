// SPDX-License-Identifier: MIT
// The escape filter on arbitrary bytes against the simple second
// implementation: the same runs, boundaries included, for every input, and
// the same kept bytes from the in-place filter the writer uses. On any
// input the kept text is valid UTF-8 free of escape and control bytes (but
// tab, line feed, form feed and carriage return), holds no C1 control written
// in UTF-8, and filtering it again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "output/escape_filter.h"
#include "reference_escape_filter.h"
#include "reference_utf8.h"

namespace {

std::vector<std::string_view> runs_of(std::string_view text) {
  std::vector<std::string_view> runs;
  bw::EscapeFilter filter(text);
  std::string_view run;
  while (filter.next_run(&run)) runs.push_back(run);
  return runs;
}

std::string joined(const std::vector<std::string_view>& runs) {
  std::string text;
  for (const std::string_view run : runs) text.append(run);
  return text;
}

bool is_dropped_control(unsigned char byte) {
  const bool control = byte < 0x20 || byte == 0x7F;
  return control && byte != '\t' && byte != '\n' && byte != '\f' && byte != '\r';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> runs = runs_of(input);
  const std::vector<std::string_view> expected = fuzz::reference_runs(input);
  FUZZ_CHECK(runs.size() == expected.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    FUZZ_CHECK(!runs[i].empty());
    // Slices of the input at the same places, not just equal bytes.
    FUZZ_CHECK(runs[i].data() == expected[i].data());
    FUZZ_CHECK(runs[i].size() == expected[i].size());
  }
  std::string in_place(input);
  in_place.resize(bw::filter_in_place(in_place.data(), in_place.size()));
  FUZZ_SAME_BYTES(in_place, joined(expected), "fuzz/reference_escape_filter.cc");
  FUZZ_CHECK(!fuzz::holds_utf8_c1(in_place));

  const std::string kept = joined(runs);
  FUZZ_CHECK(fuzz::is_valid_utf8(kept));
  for (const char c : kept) FUZZ_CHECK(!is_dropped_control(static_cast<unsigned char>(c)));
  FUZZ_SAME_BYTES(joined(runs_of(kept)), kept, "fuzz/reference_escape_filter.cc");
  return 0;
}
