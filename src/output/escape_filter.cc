// SPDX-License-Identifier: MIT
#include "output/escape_filter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bw {
namespace {

using Verdict = EscapeFilter::Verdict;

// The states of a terminal parser, then the filter's character states. The
// states for runs and for C2 bytes follow them (see in_run and after_c2).
enum class State : std::uint8_t {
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
  // Inside a character, named by the range its next byte must fall in: the
  // well-formed sequences of the Unicode Standard, where only the byte after
  // the lead byte has a narrowed range.
  AfterC2,         // 80 to 9F write a C1 control, A0 to BF complete a character
  LastByte,        // 80 to BF complete the character
  TwoBytesLeft,    // 80 to BF
  AfterE0,         // A0 to BF (no overlong forms), then one more
  AfterED,         // 80 to 9F (no surrogates), then one more
  ThreeBytesLeft,  // 80 to BF
  AfterF0,         // 90 to BF (no overlong forms), then two more
  AfterF4,         // 80 to 8F (nothing above U+10FFFF), then two more
};

constexpr std::uint8_t number(State state) { return static_cast<std::uint8_t>(state); }

constexpr std::uint8_t GROUND = number(State::Ground);
constexpr std::uint8_t PARSER_STATES = number(State::AfterC2);

// A parser state other than Ground while a run goes on: bytes are looked up
// as in Ground, but the state stays unless the entry names another one.
constexpr std::uint8_t in_run(std::uint8_t parser_state) {
  return static_cast<std::uint8_t>(number(State::AfterF4) + parser_state);
}

// A parser state other than Ground after a C2 byte, which a byte from 80 to
// 9F makes a C1 control written in UTF-8; any other byte is read again in the
// parser state.
constexpr std::uint8_t after_c2(std::uint8_t parser_state) {
  return static_cast<std::uint8_t>(in_run(PARSER_STATES - 1) + parser_state);
}

constexpr std::size_t STATE_COUNT = after_c2(PARSER_STATES - 1) + 1U;

// A table entry packs the verdict with the next state, so one load answers
// both questions. An entry that leaves the state as it is says so (STAYS)
// instead of naming it, so that one value marks the bytes a run takes in
// its stride, whatever the state.
constexpr unsigned VERDICT_SHIFT = 6;
constexpr std::uint8_t NEXT_STATE_MASK = 0x3F;
constexpr std::uint8_t STAYS = NEXT_STATE_MASK;
static_assert(STATE_COUNT <= STAYS);

constexpr std::uint8_t entry_of(Verdict verdict, std::uint8_t next) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(verdict) << VERDICT_SHIFT | next);
}

constexpr std::uint8_t entry_of(Verdict verdict, State next) {
  return entry_of(verdict, number(next));
}

// Only these action classes of a terminal parser change what is kept; every
// other action (collect, parameter, dispatch, put, ignore...) is Other.
enum class Action : std::uint8_t { Other, Print, Execute, BeginUtf8 };

constexpr std::uint8_t ROW_STAYS = 0xFF;

struct ParserEntry {
  Action action = Action::Other;
  std::uint8_t next = ROW_STAYS;
};
using ParserRow = std::array<ParserEntry, 256>;

constexpr void set(ParserRow& row, unsigned first, unsigned last, Action action,
                   std::uint8_t next = ROW_STAYS) {
  for (unsigned byte = first; byte <= last; ++byte) row[byte] = {action, next};
}

constexpr void set(ParserRow& row, unsigned first, unsigned last, Action action, State next) {
  set(row, first, last, action, number(next));
}

// C0: the control bytes other than CAN, SUB and ESC, which the any-state
// entries own.
constexpr void set_c0(ParserRow& row, Action action) {
  set(row, 0x00, 0x17, action);
  set(row, 0x19, 0x19, action);
  set(row, 0x1C, 0x1F, action);
}

constexpr ParserRow parser_row(State state) {
  using enum State;
  ParserRow row{};
  switch (state) {
    case Ground:
      set_c0(row, Action::Execute);
      set(row, 0x20, 0x7F, Action::Print);
      // The 8-bit introducers (90, 9B, 9D, 9E, 9F) open nothing: a stray C1
      // byte in a token is dropped alone instead of swallowing what follows.
      set(row, 0x80, 0x8F, Action::Execute);
      set(row, 0x91, 0x9A, Action::Execute);
      set(row, 0x9C, 0x9C, Action::Execute);
      set(row, 0xC2, 0xF4, Action::BeginUtf8);
      break;
    case Escape:
      set_c0(row, Action::Execute);
      set(row, 0x20, 0x2F, Action::Other, EscapeIntermediate);
      set(row, 0x30, 0x4F, Action::Other, Ground);
      set(row, 0x50, 0x50, Action::Other, DcsEntry);
      set(row, 0x51, 0x57, Action::Other, Ground);
      set(row, 0x58, 0x58, Action::Other, SosPmApcString);
      set(row, 0x59, 0x5A, Action::Other, Ground);
      set(row, 0x5B, 0x5B, Action::Other, CsiEntry);
      set(row, 0x5C, 0x5C, Action::Other, Ground);
      set(row, 0x5D, 0x5D, Action::Other, OscString);
      set(row, 0x5E, 0x5F, Action::Other, SosPmApcString);
      set(row, 0x60, 0x7E, Action::Other, Ground);
      break;
    case EscapeIntermediate:
      set_c0(row, Action::Execute);
      set(row, 0x30, 0x7E, Action::Other, Ground);
      break;
    case CsiEntry:
      set_c0(row, Action::Execute);
      set(row, 0x20, 0x2F, Action::Other, CsiIntermediate);
      set(row, 0x30, 0x3F, Action::Other, CsiParam);
      set(row, 0x40, 0x7E, Action::Other, Ground);
      break;
    case CsiParam:
      set_c0(row, Action::Execute);
      set(row, 0x20, 0x2F, Action::Other, CsiIntermediate);
      set(row, 0x3C, 0x3F, Action::Other, CsiIgnore);
      set(row, 0x40, 0x7E, Action::Other, Ground);
      break;
    case CsiIntermediate:
      set_c0(row, Action::Execute);
      set(row, 0x30, 0x3F, Action::Other, CsiIgnore);
      set(row, 0x40, 0x7E, Action::Other, Ground);
      break;
    case CsiIgnore:
      set_c0(row, Action::Execute);
      set(row, 0x40, 0x7E, Action::Other, Ground);
      break;
    case DcsEntry:
      set(row, 0x20, 0x2F, Action::Other, DcsIntermediate);
      set(row, 0x30, 0x3F, Action::Other, DcsParam);
      set(row, 0x40, 0x7E, Action::Other, DcsPassthrough);
      break;
    case DcsParam:
      set(row, 0x20, 0x2F, Action::Other, DcsIntermediate);
      set(row, 0x3C, 0x3F, Action::Other, DcsIgnore);
      set(row, 0x40, 0x7E, Action::Other, DcsPassthrough);
      break;
    case DcsIntermediate:
      set(row, 0x30, 0x3F, Action::Other, DcsIgnore);
      set(row, 0x40, 0x7E, Action::Other, DcsPassthrough);
      break;
    case DcsPassthrough:
    case DcsIgnore:
    case SosPmApcString: set(row, 0x9C, 0x9C, Action::Other, Ground); break;
    case OscString: set(row, 0x07, 0x07, Action::Other, Ground); break;
    default: break;  // the character states have no parser row
  }
  // The any-state entries win over the state's own.
  set(row, 0x18, 0x18, Action::Execute, Ground);
  set(row, 0x1A, 0x1A, Action::Execute, Ground);
  set(row, 0x1B, 0x1B, Action::Other, Escape);
  return row;
}

constexpr bool is_printable(Action action, unsigned byte) {
  switch (action) {
    case Action::Print: return byte != 0x7F;
    case Action::Execute: return byte == 0x09 || byte == 0x0A || byte == 0x0C || byte == 0x0D;
    case Action::Other:
    case Action::BeginUtf8: return false;
  }
  return false;
}

// The character state a lead byte (C2 to F4) begins.
constexpr State character_after(unsigned lead) {
  using enum State;
  if (lead == 0xC2) return AfterC2;
  if (lead <= 0xDF) return LastByte;
  if (lead == 0xE0) return AfterE0;
  if (lead == 0xED) return AfterED;
  if (lead <= 0xEF) return TwoBytesLeft;
  if (lead == 0xF0) return AfterF0;
  if (lead == 0xF4) return AfterF4;
  return ThreeBytesLeft;
}

// A C1 control written in UTF-8 is never kept: a terminal that decodes UTF-8
// before it parses obeys it. From any state it moves the state as its 8-bit
// byte does in a terminal parser's any-state transitions. (The lone 8-bit
// byte keeps its own rows: in Ground it opens nothing.)
constexpr State state_after_utf8_c1(unsigned c1) {
  using enum State;
  switch (c1) {
    case 0x90: return DcsEntry;
    case 0x98:
    case 0x9E:
    case 0x9F: return SosPmApcString;
    case 0x9B: return CsiEntry;
    case 0x9D: return OscString;
    default: return Ground;  // ST ends any string; every other C1 is dropped
  }
}

using Row = std::array<std::uint8_t, 256>;
using Table = std::array<Row, STATE_COUNT>;

constexpr void set(Row& row, unsigned first, unsigned last, Verdict verdict, State next) {
  for (unsigned byte = first; byte <= last; ++byte) row[byte] = entry_of(verdict, next);
}

// A byte outside the range a character allows next breaks it: the bytes
// held are dropped and the byte is read again in Ground, so that an ESC or
// a control byte never hides inside a broken character.
constexpr Row character_row(State state) {
  using enum State;
  Row row{};
  set(row, 0x00, 0xFF, Verdict::Reread, Ground);
  switch (state) {
    case AfterC2:
      for (unsigned byte = 0x80; byte <= 0x9F; ++byte) {
        row[byte] = entry_of(Verdict::Drop, state_after_utf8_c1(byte));
      }
      set(row, 0xA0, 0xBF, Verdict::Keep, Ground);
      break;
    case LastByte: set(row, 0x80, 0xBF, Verdict::Keep, Ground); break;
    case TwoBytesLeft: set(row, 0x80, 0xBF, Verdict::Hold, LastByte); break;
    case AfterE0: set(row, 0xA0, 0xBF, Verdict::Hold, LastByte); break;
    case AfterED: set(row, 0x80, 0x9F, Verdict::Hold, LastByte); break;
    case ThreeBytesLeft: set(row, 0x80, 0xBF, Verdict::Hold, TwoBytesLeft); break;
    case AfterF0: set(row, 0x90, 0xBF, Verdict::Hold, TwoBytesLeft); break;
    case AfterF4: set(row, 0x80, 0x8F, Verdict::Hold, TwoBytesLeft); break;
    default: break;  // the parser states have their own rows
  }
  return row;
}

constexpr Table TABLE = [] {
  Table table{};
  for (std::uint8_t state = 0; state < PARSER_STATES; ++state) {
    const ParserRow row = parser_row(static_cast<State>(state));
    for (unsigned byte = 0; byte < 256; ++byte) {
      const ParserEntry entry = row[byte];
      const std::uint8_t next = entry.next == ROW_STAYS ? state : entry.next;
      std::uint8_t packed = entry_of(Verdict::Drop, next);
      if (entry.action == Action::BeginUtf8) {
        packed = entry_of(Verdict::Hold, character_after(byte));
      } else if (state != GROUND && byte == 0xC2) {
        packed = entry_of(Verdict::Drop, after_c2(state));  // before the state's own entry
      } else if (is_printable(entry.action, byte)) {
        packed = entry_of(Verdict::Keep, next == GROUND ? GROUND : in_run(next));
      }
      table[state][byte] = packed;
    }
  }
  for (std::uint8_t state = PARSER_STATES; state < in_run(1); ++state) {
    table[state] = character_row(static_cast<State>(state));
  }
  for (std::uint8_t state = 1; state < PARSER_STATES; ++state) {
    for (unsigned byte = 0; byte < 256; ++byte) {
      // In a run: what Ground keeps or holds, the run keeps or holds; any
      // other byte ends the run and is read again in the parser state.
      const std::uint8_t in_ground = table[GROUND][byte];
      const auto verdict = static_cast<Verdict>(in_ground >> VERDICT_SHIFT);
      std::uint8_t packed = entry_of(Verdict::Reread, state);
      if (verdict == Verdict::Keep) packed = entry_of(Verdict::Keep, in_run(state));
      if (verdict == Verdict::Hold) packed = in_ground;
      table[in_run(state)][byte] = packed;
      // After a C2 byte.
      table[after_c2(state)][byte] = byte >= 0x80 && byte <= 0x9F
                                         ? entry_of(Verdict::Drop, state_after_utf8_c1(byte))
                                         : entry_of(Verdict::Reread, state);
    }
  }
  for (std::size_t state = 0; state < STATE_COUNT; ++state) {
    for (std::uint8_t& entry : table[state]) {
      if ((entry & NEXT_STATE_MASK) == state) entry = static_cast<std::uint8_t>(entry | STAYS);
    }
  }
  return table;
}();

// A byte kept in the state it was read in: most bytes of most texts.
constexpr std::uint8_t KEPT_STAYING = entry_of(Verdict::Keep, STAYS);

// Entries in verdict order: kept, then held, dropped and read again.
constexpr std::uint8_t FIRST_HELD = entry_of(Verdict::Hold, 0);
constexpr std::uint8_t FIRST_DROPPED = entry_of(Verdict::Drop, 0);
constexpr std::uint8_t FIRST_READ_AGAIN = entry_of(Verdict::Reread, 0);

}  // namespace

EscapeFilter::Step EscapeFilter::step(std::uint8_t state, unsigned char byte) {
  const std::uint8_t entry = TABLE[state][byte];
  const std::uint8_t next = entry & NEXT_STATE_MASK;
  return {next == STAYS ? state : next, static_cast<Verdict>(entry >> VERDICT_SHIFT)};
}

std::size_t filter_in_place(char* bytes, std::size_t size) {
  // Each run lies at or after the bytes kept so far, and the filter has
  // examined it before it is moved, so moving it overwrites nothing unread.
  EscapeFilter filter(std::string_view(bytes, size));
  char* out = bytes;
  std::string_view run;
  while (filter.next_run(&run)) {
    std::memmove(out, run.data(), run.size());
    out += run.size();
  }
  return static_cast<std::size_t>(out - bytes);
}

EscapeFilter::EscapeFilter(std::string_view text)
    : next_(reinterpret_cast<const unsigned char*>(text.data())),
      end_(next_ + text.size()),
      state_(START) {}

bool EscapeFilter::next_run(std::string_view* run) {
  // The loop works on locals: a byte read through an unsigned char pointer
  // could alias any member, which would keep the members in memory.
  const unsigned char* p = next_;
  const unsigned char* const end = end_;
  std::uint8_t state = state_;
  const unsigned char* start = nullptr;  // the run's first byte, once one is kept
  const unsigned char* held = nullptr;   // the first byte held, while a character is incomplete
  while (p != end) {
    const std::uint8_t entry = TABLE[state][*p];
    if ((entry & NEXT_STATE_MASK) != STAYS) state = entry & NEXT_STATE_MASK;
    if (entry < FIRST_HELD) {
      if (start == nullptr) start = held != nullptr ? held : p;
      held = nullptr;
      ++p;
      while (p != end && TABLE[state][*p] == KEPT_STAYING) ++p;
    } else if (entry < FIRST_DROPPED) {
      if (held == nullptr) held = p;
      ++p;
    } else {
      // Dropped or read again: the run, if one has begun, ends before the
      // bytes held.
      const unsigned char* const run_end = held != nullptr ? held : p;
      held = nullptr;
      if (entry < FIRST_READ_AGAIN) ++p;
      if (start != nullptr) {
        *run = std::string_view(reinterpret_cast<const char*>(start),
                                static_cast<std::size_t>(run_end - start));
        next_ = p;
        state_ = state;
        return true;
      }
    }
  }
  next_ = p;
  state_ = state;
  if (start == nullptr) return false;
  // A character cut short by the end of the text is dropped.
  const unsigned char* const run_end = held != nullptr ? held : p;
  *run = std::string_view(reinterpret_cast<const char*>(start),
                          static_cast<std::size_t>(run_end - start));
  return true;
}

}  // namespace bw
