// SPDX-License-Identifier: MIT
#include "reference_escape_filter.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace fuzz {
namespace {

enum class State {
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
  Utf8,
};

// Collect, parameter, dispatch and the parser's other actions are all Other:
// only these classes decide what is kept.
enum class Class { Other, Print, Execute, BeginUtf8 };

struct Entry {
  Class action;
  std::optional<State> next;  // none: the state stays
};

bool between(unsigned byte, unsigned low, unsigned high) { return byte >= low && byte <= high; }

// Control bytes other than CAN, SUB and ESC.
bool is_c0(unsigned byte) { return byte <= 0x17 || byte == 0x19 || between(byte, 0x1C, 0x1F); }

std::optional<Entry> any_state_row(unsigned byte) {
  if (byte == 0x18 || byte == 0x1A) return Entry{Class::Execute, State::Ground};
  if (byte == 0x1B) return Entry{Class::Other, State::Escape};
  return std::nullopt;
}

std::optional<Entry> ground_row(unsigned byte) {
  if (is_c0(byte)) return Entry{Class::Execute, std::nullopt};
  if (between(byte, 0x20, 0x7F)) return Entry{Class::Print, std::nullopt};
  if (between(byte, 0x80, 0x8F) || between(byte, 0x91, 0x9A) || byte == 0x9C) {
    return Entry{Class::Execute, std::nullopt};
  }
  if (between(byte, 0xC2, 0xF4)) return Entry{Class::BeginUtf8, State::Utf8};
  return std::nullopt;
}

std::optional<Entry> state_row(State state, unsigned byte) {
  const auto other = [](State next) { return Entry{Class::Other, next}; };
  const bool c0 = is_c0(byte);
  const std::optional<Entry> execute =
      c0 ? std::optional<Entry>(Entry{Class::Execute, std::nullopt}) : std::nullopt;
  switch (state) {
    case State::Ground: return ground_row(byte);
    case State::Escape:
      if (c0) return execute;
      if (between(byte, 0x20, 0x2F)) return other(State::EscapeIntermediate);
      if (byte == 0x50) return other(State::DcsEntry);
      if (byte == 0x58 || byte == 0x5E || byte == 0x5F) return other(State::SosPmApcString);
      if (byte == 0x5B) return other(State::CsiEntry);
      if (byte == 0x5D) return other(State::OscString);
      if (between(byte, 0x30, 0x4F) || between(byte, 0x51, 0x57) || byte == 0x59 || byte == 0x5A ||
          byte == 0x5C || between(byte, 0x60, 0x7E)) {
        return other(State::Ground);
      }
      return std::nullopt;
    case State::EscapeIntermediate:
      if (c0) return execute;
      if (between(byte, 0x30, 0x7E)) return other(State::Ground);
      return std::nullopt;
    case State::CsiEntry:
      if (c0) return execute;
      if (between(byte, 0x20, 0x2F)) return other(State::CsiIntermediate);
      if (between(byte, 0x30, 0x3F)) return other(State::CsiParam);
      if (between(byte, 0x40, 0x7E)) return other(State::Ground);
      return std::nullopt;
    case State::CsiParam:
      if (c0) return execute;
      if (between(byte, 0x20, 0x2F)) return other(State::CsiIntermediate);
      if (between(byte, 0x3C, 0x3F)) return other(State::CsiIgnore);
      if (between(byte, 0x40, 0x7E)) return other(State::Ground);
      return std::nullopt;
    case State::CsiIntermediate:
      if (c0) return execute;
      if (between(byte, 0x30, 0x3F)) return other(State::CsiIgnore);
      if (between(byte, 0x40, 0x7E)) return other(State::Ground);
      return std::nullopt;
    case State::CsiIgnore:
      if (c0) return execute;
      if (between(byte, 0x40, 0x7E)) return other(State::Ground);
      return std::nullopt;
    case State::DcsEntry:
      if (between(byte, 0x20, 0x2F)) return other(State::DcsIntermediate);
      if (between(byte, 0x30, 0x3F)) return other(State::DcsParam);
      if (between(byte, 0x40, 0x7E)) return other(State::DcsPassthrough);
      return std::nullopt;
    case State::DcsParam:
      if (between(byte, 0x20, 0x2F)) return other(State::DcsIntermediate);
      if (between(byte, 0x3C, 0x3F)) return other(State::DcsIgnore);
      if (between(byte, 0x40, 0x7E)) return other(State::DcsPassthrough);
      return std::nullopt;
    case State::DcsIntermediate:
      if (between(byte, 0x30, 0x3F)) return other(State::DcsIgnore);
      if (between(byte, 0x40, 0x7E)) return other(State::DcsPassthrough);
      return std::nullopt;
    case State::DcsPassthrough:
    case State::DcsIgnore:
    case State::SosPmApcString:
      if (byte == 0x9C) return other(State::Ground);
      return std::nullopt;
    case State::OscString:
      if (byte == 0x07) return other(State::Ground);
      return std::nullopt;
    case State::Utf8: return std::nullopt;
  }
  return std::nullopt;
}

Entry look_up(State state, unsigned byte) {
  if (const std::optional<Entry> entry = any_state_row(byte)) return *entry;
  if (const std::optional<Entry> entry = state_row(state, byte)) return *entry;
  return Entry{Class::Other, std::nullopt};
}

// Whether text[at] and text[at + 1] write a C1 control (U+0080 to U+009F) in
// UTF-8: C2, then 80 to 9F.
bool is_utf8_c1(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xC2 &&
         between(static_cast<unsigned char>(text[at + 1]), 0x80, 0x9F);
}

// Where a C1 control written in UTF-8 leads, from any state: its 8-bit byte's
// any-state transition of a terminal parser. It is never printable.
State state_after_utf8_c1(unsigned c1) {
  if (c1 == 0x9B) return State::CsiEntry;
  if (c1 == 0x9D) return State::OscString;
  if (c1 == 0x90) return State::DcsEntry;
  if (c1 == 0x98 || c1 == 0x9E || c1 == 0x9F) return State::SosPmApcString;
  return State::Ground;  // 9C, ST, ends any string; the others are dropped
}

bool is_printable(const Entry& entry, unsigned byte) {
  switch (entry.action) {
    case Class::Print: return byte != 0x7F;
    case Class::BeginUtf8: return true;
    case Class::Execute:
      return byte == 0x09 || byte == 0x0A || byte == 0x0C || byte == 0x0D || byte == 0x20;
    case Class::Other: return false;
  }
  return false;
}

// The character whose lead byte is text[at]: whole, or cut short by a byte
// that does not fit or by the end of the text. Written from the Unicode
// Standard's table of well-formed byte sequences.
struct Character {
  bool whole;
  std::size_t end;  // past its last byte; when cut short, the byte that broke it
};

Character character_at(std::string_view text, std::size_t at) {
  const unsigned lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 4;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (between(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (lead == 0xE0) {
    length = 3;
    low = 0xA0;
  } else if (lead == 0xED) {
    length = 3;
    high = 0x9F;
  } else if (between(lead, 0xE1, 0xEF)) {
    length = 3;
  } else if (lead == 0xF0) {
    low = 0x90;
  } else if (lead == 0xF4) {
    high = 0x8F;
  }
  for (std::size_t i = at + 1; i < at + length; ++i) {
    if (i == text.size() || !between(static_cast<unsigned char>(text[i]), low, high)) {
      return {false, i};
    }
    low = 0x80;
    high = 0xBF;
  }
  return {true, at + length};
}

}  // namespace

std::vector<std::string_view> reference_runs(std::string_view text) {
  std::vector<std::string_view> runs;
  State state = State::Ground;
  std::size_t at = 0;
  const auto byte_at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  while (at < text.size()) {
    // Skip step: find the byte that begins a run. A lead byte begins one
    // only when its character is whole; the bytes of a cut-short one are
    // dropped, and the byte that broke it is read again in Ground.
    const std::size_t start = at;
    if (is_utf8_c1(text, at)) {
      state = state_after_utf8_c1(byte_at(at + 1));
      at += 2;
      continue;
    }
    const Entry entry = look_up(state, byte_at(at));
    if (entry.next == State::Utf8) {
      state = State::Ground;
      const Character character = character_at(text, at);
      at = character.end;
      if (!character.whole) continue;
    } else {
      if (entry.next) state = *entry.next;
      ++at;
      if (!is_printable(entry, byte_at(at - 1))) continue;
    }
    // Run step: every later byte is looked up as if in Ground. A cut-short
    // character ends the run before its lead byte.
    std::size_t resume = text.size();
    while (at < text.size()) {
      resume = at;
      if (is_utf8_c1(text, at)) break;
      const unsigned byte = byte_at(at);
      const Entry in_ground = look_up(State::Ground, byte);
      if (in_ground.next == State::Utf8) {
        state = State::Ground;
        const Character character = character_at(text, at);
        if (!character.whole) {
          resume = character.end;
          break;
        }
        at = character.end;
        continue;
      }
      if (!is_printable(in_ground, byte)) break;
      if (in_ground.next) state = *in_ground.next;
      ++at;
    }
    runs.push_back(text.substr(start, at - start));
    at = std::max(at, resume);
  }
  return runs;
}

bool holds_utf8_c1(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (is_utf8_c1(text, at)) return true;
  }
  return false;
}

}  // namespace fuzz
