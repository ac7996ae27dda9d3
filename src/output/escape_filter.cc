// SPDX-License-Identifier: MIT
#include "output/escape_filter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/utf8.h"

namespace bw {
namespace {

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
  Utf8,  // bytes go to the UTF-8 decoder, never to the table
};

// Every state but Utf8 has a row in the table.
constexpr std::size_t TABLE_STATES = static_cast<std::size_t>(State::Utf8);

// Only these three action classes change what is kept; every other action of
// a terminal parser (collect, parameter, dispatch, put, ignore...) is Other.
enum class Action : std::uint8_t { Other, Print, Execute, BeginUtf8 };

// A table entry packs the next state (STAYS when the entry names none) with
// whether the byte is printable, so one load answers both questions.
constexpr std::uint8_t NEXT_STATE_MASK = 0x0F;
constexpr std::uint8_t STAYS = 0x0F;
constexpr std::uint8_t PRINTABLE = 0x10;
static_assert(TABLE_STATES < STAYS);

struct Entry {
  Action action = Action::Other;
  std::uint8_t next = STAYS;
};
using Row = std::array<Entry, 256>;

constexpr void set(Row& row, unsigned first, unsigned last, Action action,
                   std::uint8_t next = STAYS) {
  for (unsigned byte = first; byte <= last; ++byte) row[byte] = {action, next};
}

constexpr void set(Row& row, unsigned first, unsigned last, Action action, State next) {
  set(row, first, last, action, static_cast<std::uint8_t>(next));
}

// C0: the control bytes other than CAN, SUB and ESC, which the any-state
// entries own.
constexpr void set_c0(Row& row, Action action) {
  set(row, 0x00, 0x17, action);
  set(row, 0x19, 0x19, action);
  set(row, 0x1C, 0x1F, action);
}

constexpr Row row_of(State state) {
  using enum State;
  Row row{};
  switch (state) {
    case Ground:
      set_c0(row, Action::Execute);
      set(row, 0x20, 0x7F, Action::Print);
      // The 8-bit introducers (90, 9B, 9D, 9E, 9F) open nothing: a stray C1
      // byte in a token is dropped alone instead of swallowing what follows.
      set(row, 0x80, 0x8F, Action::Execute);
      set(row, 0x91, 0x9A, Action::Execute);
      set(row, 0x9C, 0x9C, Action::Execute);
      set(row, 0xC2, 0xF4, Action::BeginUtf8, Utf8);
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
    case Utf8: break;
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
    case Action::BeginUtf8: return true;
    case Action::Execute:
      return byte == 0x09 || byte == 0x0A || byte == 0x0C || byte == 0x0D || byte == 0x20;
    case Action::Other: return false;
  }
  return false;
}

using Table = std::array<std::array<std::uint8_t, 256>, TABLE_STATES>;

constexpr Table TABLE = [] {
  Table table{};
  for (std::size_t state = 0; state < TABLE_STATES; ++state) {
    const Row row = row_of(static_cast<State>(state));
    for (unsigned byte = 0; byte < 256; ++byte) {
      const Entry entry = row[byte];
      table[state][byte] = static_cast<std::uint8_t>(
          entry.next | (is_printable(entry.action, byte) ? PRINTABLE : 0));
    }
  }
  return table;
}();

constexpr std::uint8_t GROUND = static_cast<std::uint8_t>(State::Ground);
constexpr std::uint8_t UTF8 = static_cast<std::uint8_t>(State::Utf8);

// Most bytes of a run: printable, and the state stays.
constexpr std::uint8_t KEPT_IN_GROUND = STAYS | PRINTABLE;

// Returns the C1 control (80 to 9F) that the bytes at `p` write in UTF-8
// (C2 followed by it), or 0 when they write none. REQUIRES: p != end.
unsigned utf8_c1_at(const unsigned char* p, const unsigned char* end) {
  if (*p != 0xC2 || end - p < 2 || p[1] < 0x80 || p[1] > 0x9F) return 0;
  return p[1];
}

// A C1 control written in UTF-8 is never printable: a terminal that decodes
// UTF-8 before it parses obeys it. From any state it moves the state as its
// 8-bit byte does in a terminal parser's any-state transitions. (The lone
// 8-bit byte keeps its own rows: in Ground it opens nothing.)
std::uint8_t state_after_utf8_c1(unsigned c1) {
  using enum State;
  State next = Ground;  // ST ends any string; every other C1 is dropped
  switch (c1) {
    case 0x90: next = DcsEntry; break;
    case 0x98:
    case 0x9E:
    case 0x9F: next = SosPmApcString; break;
    case 0x9B: next = CsiEntry; break;
    case 0x9D: next = OscString; break;
    default: break;
  }
  return static_cast<std::uint8_t>(next);
}

// Returns the byte after the character whose lead byte is at `p`: the
// decoder takes bytes up to the one that completes the character or does not
// fit it (which goes with it), or to the end of the text. A C1 control
// written in UTF-8 that does not fit stays out of the character, so that it
// acts as a control.
const unsigned char* past_character(const unsigned char* p, const unsigned char* end) {
  Utf8Decoder decoder;
  while (p != end) {
    const Utf8Decoder::Step step = decoder.feed(*p);
    if (step == Utf8Decoder::Step::Invalid && utf8_c1_at(p, end) != 0) break;
    ++p;
    if (step != Utf8Decoder::Step::More) break;
  }
  return p;
}

}  // namespace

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
      state_(GROUND) {}

bool EscapeFilter::next_run(std::string_view* run) {
  // The loops work on locals: a byte read through an unsigned char pointer
  // could alias any member, which would keep the members in memory.
  const unsigned char* p = next_;
  const unsigned char* const end = end_;
  std::uint8_t state = state_;

  // Skip step: drop bytes, in the current state, up to one that is printable.
  // (The state is Utf8 here only when the text ended inside a character.)
  if (state != UTF8) {
    for (; p != end; ++p) {
      if (const unsigned c1 = utf8_c1_at(p, end)) {
        state = state_after_utf8_c1(c1);
        ++p;  // and the loop steps past the C1 byte
        continue;
      }
      const std::uint8_t entry = TABLE[state][*p];
      if ((entry & NEXT_STATE_MASK) != STAYS) state = entry & NEXT_STATE_MASK;
      if ((entry & PRINTABLE) != 0) break;
    }
  }
  if (p == end) {
    next_ = p;
    state_ = state;
    return false;
  }

  // Run step: the run's first byte is examined again. Outside Utf8, bytes are
  // looked up as if in Ground while the state itself only moves when an entry
  // names a next state, so a run that began with a tab inside an escape
  // sequence leaves that sequence open for the next skip step. A character
  // is taken whole, and the state is Ground after it.
  const unsigned char* const start = p;
  for (;;) {
    if (state == UTF8) {
      p = past_character(p, end);
      state = GROUND;
    }
    while (p != end && TABLE[GROUND][*p] == KEPT_IN_GROUND) ++p;
    if (p == end || utf8_c1_at(p, end) != 0) break;  // the skip step takes a C1 control
    const std::uint8_t entry = TABLE[GROUND][*p];
    if ((entry & NEXT_STATE_MASK) != STAYS) state = entry & NEXT_STATE_MASK;
    if (state == UTF8) continue;  // the byte is the character's lead byte
    if ((entry & PRINTABLE) == 0) break;
    ++p;
  }

  *run =
      std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
  next_ = p;
  state_ = state;
  return true;
}

}  // namespace bw
