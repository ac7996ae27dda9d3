// SPDX-License-Identifier: MIT
#include "output/escape_filter.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The table for the skip step, where the state always moves by its own row:
// each STAYS is replaced by the row's state, so a step is one load and no
// branch on the next state.
constexpr Table SKIP_TABLE = [] {
  Table table = TABLE;
  for (std::size_t state = 0; state < TABLE_STATES; ++state) {
    for (std::uint8_t& entry : table[state]) {
      if ((entry & NEXT_STATE_MASK) == STAYS) {
        entry = static_cast<std::uint8_t>((entry & ~NEXT_STATE_MASK) | state);
      }
    }
  }
  return table;
}();

constexpr std::uint8_t GROUND = static_cast<std::uint8_t>(State::Ground);
constexpr std::uint8_t UTF8 = static_cast<std::uint8_t>(State::Utf8);

std::uint64_t load_word(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Returns a word with the high bit set in the byte where the first byte of
// `word` (in memory order) outside 20..7E is, or 0 when all are inside.
std::uint64_t outside_printable_ascii(std::uint64_t word) {
  constexpr std::uint64_t ONES = 0x0101010101010101ULL;
  constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;
  // A byte below 20 borrows, a byte 7F or above carries into or has its
  // high bit; neither disturbs the bytes below the first such byte, so the
  // lowest flag marks it exactly.
  const std::uint64_t below_space = (word - 0x20 * ONES) & ~word & HIGH_BITS;
  const std::uint64_t del_or_high = (word | (word + ONES)) & HIGH_BITS;
  return below_space | del_or_high;
}

// Word-at-a-time scanning needs the first byte in memory to be the lowest.
constexpr bool WORD_SCAN = std::endian::native == std::endian::little;

bool is_printable_ascii(unsigned byte) { return byte >= 0x20 && byte < 0x7F; }

// Returns the first byte at or after `p` outside 20..7E, or `end`. Those
// bytes are printable and leave the state alone whatever the state (Utf8
// aside), so a run step can pass over them a word at a time.
const unsigned char* skip_printable_ascii(const unsigned char* p, const unsigned char* end) {
  if constexpr (WORD_SCAN) {
    for (; end - p >= 8; p += 8) {
      if (const std::uint64_t flags = outside_printable_ascii(load_word(p))) {
        return p + std::countr_zero(flags) / 8;
      }
    }
  }
  while (p != end && is_printable_ascii(*p)) ++p;
  return p;
}

// Whether the bytes from `out` on can be stored as words while reading at
// `p`: when `out` is `p` they are stored unchanged, and when it is a word or
// more behind no store reaches a byte not yet read.
bool may_store_words(const unsigned char* p, const unsigned char* out) {
  // One unsigned comparison: a distance of 0 wraps around to the largest value.
  return static_cast<std::size_t>(p - out) - 1 >= 7;
}

// Copies the printable ASCII at `*from` to `*to` and advances both past it.
// `*to` never passes `*from`, so whole printable words can always be stored.
void copy_printable_ascii(const unsigned char** from, unsigned char** to,
                          const unsigned char* end) {
  const unsigned char* p = *from;
  unsigned char* out = *to;
  if constexpr (WORD_SCAN) {
    while (end - p >= 8) {
      const std::uint64_t word = load_word(p);
      const std::uint64_t flags = outside_printable_ascii(word);
      if (flags == 0) {
        std::memcpy(out, &word, sizeof word);
        p += 8;
        out += 8;
        continue;
      }
      if (!may_store_words(p, out)) break;
      std::memcpy(out, &word, sizeof word);
      const int printable = std::countr_zero(flags) / 8;
      *from = p + printable;
      *to = out + printable;
      return;
    }
  }
  while (p != end && is_printable_ascii(*p)) *out++ = *p++;
  *from = p;
  *to = out;
}

// Returns the byte length of the well-formed multi-byte character that
// starts at `p` and ends before `end`, or 0 when there is none: exactly when
// the byte-wise decoder would take the character whole and return to ground.
std::size_t well_formed_length(const unsigned char* p, const unsigned char* end) {
  const unsigned lead = *p;
  std::size_t length;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (static_cast<std::size_t>(end - p) < length || p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  }
  return length;
}

constexpr unsigned ESC = 0x1B;
constexpr unsigned CAN = 0x18;
constexpr unsigned SUB = 0x1A;
constexpr unsigned BEL = 0x07;

bool is_digit(unsigned byte) { return byte >= '0' && byte <= '9'; }

// Returns the end of the CSI or OSC sequence whose ESC is at `p`, all of it
// dropped, with the filter back in ground or at an ESC (which opens a new
// sequence from any state alike); or `p` when the sequence holds a byte
// whose effect depends on more than this (a control byte the filter keeps,
// an intermediate byte, an 8-bit terminator...). CAN and SUB end any
// sequence and are dropped with it; a sequence cut short by the end of the
// text is dropped whole.
const unsigned char* skip_sequence(const unsigned char* p, const unsigned char* end) {
  if (end - p < 2) return end;
  const unsigned char* q = p + 2;
  if (p[1] == '[') {
    // CSI entry, parameter and ignore states all keep 30..3F and end at 40..7E.
    while (q != end && *q >= 0x30 && *q <= 0x3F) ++q;
    if (q == end || *q == ESC) return q;
    if ((*q >= 0x40 && *q <= 0x7E) || *q == CAN || *q == SUB) return q + 1;
    return p;
  }
  if (p[1] == ']') {
    // An OSC string drops everything up to BEL; CAN, SUB and ESC act as anywhere.
    while (q != end && *q != BEL && *q != CAN && *q != SUB && *q != ESC) ++q;
    if (q == end || *q == ESC) return q;
    return q + 1;
  }
  return p;
}

}  // namespace

std::size_t filter_in_place(char* bytes, std::size_t size) {
  auto* const begin = reinterpret_cast<unsigned char*>(bytes);
  const unsigned char* const end = begin + size;
  const unsigned char* p = begin;
  unsigned char* out = begin;
  while (p != end) {
    copy_printable_ascii(&p, &out, end);
    if (p == end) break;
    // The palette's own sequences (ESC [ one or two digits m) first: they
    // are most of what a report or help page drops.
    if (*p == ESC && end - p >= 5 && p[1] == '[' && is_digit(p[2])) {
      if (p[3] == 'm') {
        p += 4;
        continue;
      }
      if (is_digit(p[3]) && p[4] == 'm') {
        p += 5;
        continue;
      }
    }
    const std::uint8_t entry = TABLE[GROUND][*p];
    const std::uint8_t next = entry & NEXT_STATE_MASK;
    if (next == STAYS || next == GROUND) {  // a byte alone: kept or dropped
      if ((entry & PRINTABLE) != 0) *out++ = *p;
      ++p;
      continue;
    }
    if (next == UTF8) {
      // The byte-wise decoder takes a well-formed character whole and
      // returns to ground; anything else is left to it.
      const std::size_t length = well_formed_length(p, end);
      if (length != 0) {
        if (end - p >= 4 && may_store_words(p, out)) {
          std::memmove(out, p, 4);  // the bytes past the character are stored over later
        } else {
          for (std::size_t i = 0; i < length; ++i) out[i] = p[i];
        }
        p += length;
        out += length;
        continue;
      }
    } else if (const unsigned char* const after = skip_sequence(p, end); after != p) {
      p = after;
      continue;
    }
    // The filter is in ground here, as a filter over the whole text would be.
    EscapeFilter filter(
        std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)));
    std::string_view run;
    while (filter.next_run(&run)) {
      std::memmove(out, run.data(), run.size());
      out += run.size();
    }
    break;
  }
  return static_cast<std::size_t>(out - begin);
}

EscapeFilter::EscapeFilter(std::string_view text)
    : next_(reinterpret_cast<const unsigned char*>(text.data())),
      end_(next_ + text.size()),
      state_(GROUND),
      utf8_pending_(0),
      utf8_low_(0),
      utf8_high_(0) {}

bool EscapeFilter::next_run(std::string_view* run) {
  const unsigned char* p = next_;

  // Skip step: drop bytes, in the current state, up to one that is printable.
  // Only a printable byte leads into Utf8, so the state is tested for it once.
  if (p == end_) return false;
  if (state_ != UTF8) {
    std::uint8_t state = state_;
    std::uint8_t entry = 0;
    for (; p != end_; ++p) {
      entry = SKIP_TABLE[state][*p];
      state = entry & NEXT_STATE_MASK;
      if ((entry & PRINTABLE) != 0) break;
    }
    state_ = state;
    if (p == end_) {
      next_ = p;
      return false;
    }
  }

  // Run step: the run's first byte is examined again. Outside Utf8, bytes are
  // looked up as if in Ground while the state itself only moves when an entry
  // names a next state, so a run that began with a tab inside an escape
  // sequence leaves that sequence open for the next skip step.
  const unsigned char* const start = p;
  while (p != end_) {
    if (state_ == UTF8) {
      const unsigned byte = *p++;
      if (utf8_pending_ == 0) {  // lead byte
        if (byte >= 0xC2 && byte <= 0xDF) {
          utf8_pending_ = 1;
          utf8_low_ = 0x80;
          utf8_high_ = 0xBF;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
          utf8_pending_ = 2;
          utf8_low_ = byte == 0xE0 ? 0xA0 : 0x80;
          utf8_high_ = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
          utf8_pending_ = 3;
          utf8_low_ = byte == 0xF0 ? 0x90 : 0x80;
          utf8_high_ = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
          state_ = GROUND;  // not a lead byte: a character of its own
        }
      } else if (byte < utf8_low_ || byte > utf8_high_) {
        // A byte that does not fit ends the character and goes with it.
        utf8_pending_ = 0;
        state_ = GROUND;
      } else {
        utf8_low_ = 0x80;
        utf8_high_ = 0xBF;
        if (--utf8_pending_ == 0) state_ = GROUND;
      }
      continue;
    }
    p = skip_printable_ascii(p, end_);
    if (p == end_) break;
    const std::uint8_t entry = TABLE[GROUND][*p];
    if ((entry & NEXT_STATE_MASK) != STAYS) {
      state_ = entry & NEXT_STATE_MASK;
      if (state_ == UTF8) continue;  // the byte is the decoder's lead byte
    }
    if ((entry & PRINTABLE) == 0) break;
    ++p;
  }

  *run =
      std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
  next_ = p;
  return true;
}

}  // namespace bw
