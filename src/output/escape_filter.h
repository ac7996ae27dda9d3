// SPDX-License-Identifier: MIT
// EscapeFilter: splits a text into the runs that survive when colour is off,
// following a DEC ANSI-compatible (VT500-series) terminal parser with UTF-8
// character states added: escape sequences, control strings and control
// bytes other than tab, line feed, form feed and carriage return go;
// printable ASCII and well-formed multi-byte characters stay, but for the C1
// controls written in UTF-8 (U+0080 to U+009F), which act as controls in
// every state. The bytes of an ill-formed or cut-short character are
// dropped, and the byte that broke the character is read again on its own:
// what is kept is well-formed UTF-8 whatever the text. Runs are slices of
// the text, which must outlive them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bw {

class EscapeFilter {
 public:
  explicit EscapeFilter(std::string_view text);

  // Sets *run to the next printable run and returns true, or returns false
  // when the text is used up. Runs are never empty and come in text order.
  // A run ends at the first byte the filter drops, so the boundaries depend
  // on the bytes between the pieces, not on how the text was composed.
  [[nodiscard]] bool next_run(std::string_view* run);

  // The filter as an automaton over bytes, which next_run drives and tests
  // can explore state by state. Its whole state between two bytes is one
  // small number, START at the beginning of a text.
  enum class Verdict : std::uint8_t {
    Keep,    // the byte is kept, after the bytes held for it
    Hold,    // the byte begins or continues a character not yet complete
    Drop,    // the byte is dropped, and the bytes held with it
    Reread,  // the bytes held are dropped; the byte is read again in the new state
  };
  struct Step {
    std::uint8_t state;
    Verdict verdict;
  };
  static constexpr std::uint8_t START = 0;
  // Bytes still held when the text ends are dropped.
  // REQUIRES: `state` is START or a state that step returned.
  static Step step(std::uint8_t state, unsigned char byte);

 private:
  const unsigned char* next_;  // first byte not yet examined
  const unsigned char* end_;
  std::uint8_t state_;
};

// Removes from bytes[0, size) what the filter drops, moving the kept bytes
// to the front, and returns how many are kept: the runs of an EscapeFilter
// over the same bytes, joined.
std::size_t filter_in_place(char* bytes, std::size_t size);

// Calls on_run(std::string_view) for each printable run of `text`, in order.
// To stop early (say, after a failed write), drive an EscapeFilter directly.
template <class F>
void strip_escapes(std::string_view text, F&& on_run) {
  EscapeFilter filter(text);
  std::string_view run;
  while (filter.next_run(&run)) on_run(run);
}

}  // namespace bw
