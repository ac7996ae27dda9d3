// SPDX-License-Identifier: MIT
// The escape filter's rule as a second, plain automaton, written from the
// rule and not from the filter's table: the rows of a DEC ANSI-compatible
// (VT500-series) terminal parser as comparisons, the skip and run steps with
// a flag for the run, a UTF-8 decoder that remembers the lead byte and how
// many bytes it holds, and the filter's three additions to the parser: a
// character is kept only once it is whole, the byte that breaks one is read
// again in Ground, and a C1 control written in UTF-8 (C2, then 80 to 9F) is
// dropped and moves the state as its 8-bit byte does, in every state.
//
// It answers, byte by byte, how many bytes are kept: always the last ones
// read (the byte itself, and before it the bytes of its character), so the
// count names them. model_exploration.h explores it side by side with the
// filter.
#pragma once

#include <compare>
#include <cstdint>

namespace bw::model {

enum class Parser : std::uint8_t {
  Ground,
  Escape,
  EscapeIntermediate,
  CsiEntry,
  CsiParam,
  CsiIntermediate,
  CsiIgnore,
  DcsEntry,
  DcsParam,
  DcsIntermediate,
  DcsPassthrough,
  DcsIgnore,
  OscString,
  SosPmApcString,
};

struct State {
  Parser parser = Parser::Ground;
  bool in_run = false;      // the run step: bytes are looked up as in Ground
  bool c2_dropped = false;  // a C2 was just dropped outside Ground: a C1 may follow
  std::uint8_t lead = 0;    // the lead byte of the character being decoded, or 0
  std::uint8_t held = 0;    // its bytes read so far, the lead byte included
  auto operator<=>(const State&) const = default;
};

struct Step {
  State next;
  unsigned kept;  // how many of the bytes read so far, the last ones, are kept now
};

namespace detail {

enum class Class : std::uint8_t { None, Print, Execute, BeginUtf8, Other };

struct Entry {
  Class action = Class::None;  // None: the row has no entry for the byte
  bool moves = false;
  Parser next = Parser::Ground;
};

constexpr bool in(unsigned byte, unsigned low, unsigned high) {
  return byte >= low && byte <= high;
}

// The control bytes but CAN, SUB and ESC, which the any-state row owns.
constexpr bool c0(unsigned byte) {
  return byte < 0x20 && byte != 0x18 && byte != 0x1A && byte != 0x1B;
}

constexpr Entry to(Parser next) { return {Class::Other, true, next}; }
constexpr Entry stays(Class action) { return {action, false, Parser::Ground}; }

constexpr Entry any_state(unsigned byte) {
  if (byte == 0x18 || byte == 0x1A) return {Class::Execute, true, Parser::Ground};
  if (byte == 0x1B) return to(Parser::Escape);
  return {};
}

constexpr Entry own_row(Parser state, unsigned byte) {
  using enum Parser;
  switch (state) {
    case Ground:
      if (c0(byte)) return stays(Class::Execute);
      if (in(byte, 0x20, 0x7F)) return stays(Class::Print);
      if (in(byte, 0x80, 0x9F) && byte != 0x90 && byte != 0x9B && byte != 0x9D && byte < 0x9E) {
        return stays(Class::Execute);
      }
      if (in(byte, 0xC2, 0xF4)) return stays(Class::BeginUtf8);
      return {};
    case Escape:
      if (c0(byte)) return stays(Class::Execute);
      if (in(byte, 0x20, 0x2F)) return to(EscapeIntermediate);
      if (byte == 'P') return to(DcsEntry);
      if (byte == 'X' || byte == '^' || byte == '_') return to(SosPmApcString);
      if (byte == '[') return to(CsiEntry);
      if (byte == ']') return to(OscString);
      if (in(byte, 0x30, 0x7E)) return to(Ground);
      return {};
    case EscapeIntermediate:
      if (c0(byte)) return stays(Class::Execute);
      if (in(byte, 0x30, 0x7E)) return to(Ground);
      return {};
    case CsiEntry:
    case CsiParam:
    case CsiIntermediate:
    case CsiIgnore:
      if (c0(byte)) return stays(Class::Execute);
      if (in(byte, 0x40, 0x7E)) return to(Ground);  // the final byte, in every CSI state
      if (state == CsiIgnore || state == CsiIntermediate) {
        // Intermediates go on collecting; a parameter after them spoils the sequence.
        return state == CsiIntermediate && in(byte, 0x30, 0x3F) ? to(CsiIgnore) : Entry{};
      }
      if (in(byte, 0x20, 0x2F)) return to(CsiIntermediate);
      if (state == CsiEntry) return in(byte, 0x30, 0x3F) ? to(CsiParam) : Entry{};
      return in(byte, 0x3C, 0x3F) ? to(CsiIgnore) : Entry{};  // CsiParam: a private marker late
    case DcsEntry:
    case DcsParam:
    case DcsIntermediate:
      if (in(byte, 0x40, 0x7E)) return to(DcsPassthrough);
      if (state == DcsIntermediate) return in(byte, 0x30, 0x3F) ? to(DcsIgnore) : Entry{};
      if (in(byte, 0x20, 0x2F)) return to(DcsIntermediate);
      if (state == DcsEntry) return in(byte, 0x30, 0x3F) ? to(DcsParam) : Entry{};
      return in(byte, 0x3C, 0x3F) ? to(DcsIgnore) : Entry{};  // DcsParam
    case DcsPassthrough:
    case DcsIgnore:
    case SosPmApcString: return byte == 0x9C ? to(Ground) : Entry{};
    case OscString: return byte == 0x07 ? to(Ground) : Entry{};
  }
  return {};
}

constexpr Entry look_up(Parser state, unsigned byte) {
  const Entry any = any_state(byte);
  return any.action != Class::None ? any : own_row(state, byte);
}

constexpr bool printable(const Entry& entry, unsigned byte) {
  switch (entry.action) {
    case Class::Print: return byte != 0x7F;
    case Class::Execute: return byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
    default: return false;  // a lead byte waits for its character
  }
}

// Where a C1 control (80 to 9F) sends a terminal parser from any state.
constexpr Parser after_c1(unsigned c1) {
  using enum Parser;
  if (c1 == 0x90) return DcsEntry;
  if (c1 == 0x9B) return CsiEntry;
  if (c1 == 0x9D) return OscString;
  if (c1 == 0x98 || c1 == 0x9E || c1 == 0x9F) return SosPmApcString;
  return Ground;
}

// The well-formed UTF-8 sequences of the Unicode Standard: the length a
// lead byte announces, and the range of the byte at `position` after it.
constexpr unsigned length_after(unsigned lead) { return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

constexpr bool fits(unsigned lead, unsigned position, unsigned byte) {
  if (position == 1) {
    if (lead == 0xE0) return in(byte, 0xA0, 0xBF);
    if (lead == 0xED) return in(byte, 0x80, 0x9F);
    if (lead == 0xF0) return in(byte, 0x90, 0xBF);
    if (lead == 0xF4) return in(byte, 0x80, 0x8F);
  }
  return in(byte, 0x80, 0xBF);
}

}  // namespace detail

constexpr Step step(State state, unsigned char byte) {
  using namespace detail;
  if (state.held > 0) {
    if (state.lead == 0xC2 && in(byte, 0x80, 0x9F)) {
      return {State{.parser = after_c1(byte)}, 0};
    }
    if (fits(state.lead, state.held, byte)) {
      const unsigned held = state.held + 1U;
      if (held < length_after(state.lead)) {
        state.held = static_cast<std::uint8_t>(held);
        return {state, 0};
      }
      return {State{.parser = Parser::Ground, .in_run = true}, held};
    }
    // Broken: what was held goes, and the byte is read on its own in Ground.
    return step(State{}, byte);
  }
  if (state.c2_dropped) {
    if (in(byte, 0x80, 0x9F)) return {State{.parser = after_c1(byte)}, 0};
    state.c2_dropped = false;
  }
  if (state.in_run) {
    const Entry entry = look_up(Parser::Ground, byte);
    if (entry.moves) state.parser = entry.next;
    if (entry.action == Class::BeginUtf8) return {State{.lead = byte, .held = 1}, 0};
    if (printable(entry, byte)) return {state, 1};
    // The run ends before the byte, which the skip step reads again.
    state.in_run = false;
    return step(state, byte);
  }
  if (byte == 0xC2 && state.parser != Parser::Ground) {
    state.c2_dropped = true;  // no entry in the state's row: dropped
    return {state, 0};
  }
  const Entry entry = look_up(state.parser, byte);
  if (entry.action == Class::BeginUtf8) return {State{.lead = byte, .held = 1}, 0};
  if (entry.moves) state.parser = entry.next;
  if (!printable(entry, byte)) return {state, 0};
  state.in_run = true;
  return {state, 1};
}

// At the end of the text: a character cut short is dropped.
constexpr unsigned kept_at_end(const State&) { return 0; }

}  // namespace bw::model
