// SPDX-License-Identifier: MIT
// A model of what a terminal does with the bytes it is sent: a UTF-8 decoder
// in front of a DEC ANSI-compatible (VT500-series) parser. The parser follows
// the published state diagram of that parser: its fourteen states, the
// transitions from anywhere, and the action of each transition (print,
// execute, collect, param, dispatch, hook, put, OSC put, ignore). The C1
// controls reach it as the characters U+0080 to U+009F, as they reach a
// terminal that decodes UTF-8 before it parses. The decoder follows the
// Unicode Standard's table of well-formed byte sequences; a byte that breaks
// a character is read again as the start of the next.
//
// The model is written apart from the escape filter's table, so that the two
// share no mistake: the exploration test feeds it what the filter keeps.
// Only the class of a character from U+00A0 up matters to the parser, so
// the model keeps that class instead of the value, which keeps its states
// few.
#pragma once

#include <compare>
#include <cstdint>
#include <cstdio>
#include <string>

namespace bw::terminal {

enum class ParserState : std::uint8_t {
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

inline const char* name_of(ParserState state) {
  constexpr const char* NAMES[] = {
      "ground",
      "escape",
      "escape intermediate",
      "CSI entry",
      "CSI param",
      "CSI intermediate",
      "CSI ignore",
      "DCS entry",
      "DCS param",
      "DCS intermediate",
      "DCS passthrough",
      "DCS ignore",
      "OSC string",
      "SOS/PM/APC string",
  };
  return NAMES[static_cast<int>(state)];
}

enum class Action : std::uint8_t {
  None,       // the byte begins or continues a character
  IllFormed,  // the byte cannot begin a character, or breaks the one begun
  Print,
  Execute,
  Enter,  // a transition with no action of its own, or whose state's entry action is all
  Collect,
  Param,
  EscDispatch,
  CsiDispatch,
  Hook,
  Put,
  OscStart,
  OscPut,
  OscEnd,
  Ignore,
};

// Characters from U+00A0 up, which the parser treats alike.
inline constexpr char32_t GRAPHIC = 0x110000;

// What the terminal did with one byte: the first action it took, on which
// character, and the parser state it was left in.
struct Reaction {
  Action action = Action::None;
  char32_t code = 0;
  ParserState state = ParserState::Ground;
  auto operator<=>(const Reaction&) const = default;
};

inline std::string describe(const Reaction& r) {
  static constexpr const char* ACTIONS[] = {
      "nothing", "ill-formed UTF-8", "print",        "execute", "enter", "collect",
      "param",   "ESC dispatch",     "CSI dispatch", "hook",    "put",   "OSC start",
      "OSC put", "OSC end",          "ignore",
  };
  std::string out = ACTIONS[static_cast<int>(r.action)];
  char hex[16];
  if (r.action == Action::IllFormed) {
    std::snprintf(hex, sizeof hex, " at byte %02X", static_cast<unsigned>(r.code));
    out += hex;
  } else if (r.code == GRAPHIC) {
    out += " on a character from U+00A0 up";
  } else if (r.action != Action::None) {
    std::snprintf(hex, sizeof hex, " on U+%04X", static_cast<unsigned>(r.code));
    out += hex;
  }
  return out + ", parser in " + name_of(r.state);
}

class Terminal {
 public:
  Reaction feed(unsigned char byte) {
    if (needed_ != 0) {
      if (byte >= low_ && byte <= high_) {
        low_ = 0x80;
        high_ = 0xBF;
        if (--needed_ != 0) return {Action::None, 0, parser_};
        const bool c1 = c1_possible_ && byte <= 0x9F;
        c1_possible_ = false;
        return parse(c1 ? byte : GRAPHIC);
      }
      // The character is broken; the byte starts afresh.
      begin(0, 0x80, 0xBF);
      c1_possible_ = false;
      Reaction broken{Action::IllFormed, byte, parser_};
      broken.state = feed(byte).state;
      return broken;
    }
    if (byte <= 0x7F) return parse(byte);
    if (byte >= 0xC2 && byte <= 0xDF) {
      begin(1, 0x80, 0xBF);
      c1_possible_ = byte == 0xC2;
    } else if (byte == 0xE0) {
      begin(2, 0xA0, 0xBF);
    } else if (byte == 0xED) {
      begin(2, 0x80, 0x9F);
    } else if (byte >= 0xE1 && byte <= 0xEF) {
      begin(2, 0x80, 0xBF);
    } else if (byte == 0xF0) {
      begin(3, 0x90, 0xBF);
    } else if (byte >= 0xF1 && byte <= 0xF3) {
      begin(3, 0x80, 0xBF);
    } else if (byte == 0xF4) {
      begin(3, 0x80, 0x8F);
    } else {
      return {Action::IllFormed, byte, parser_};
    }
    return {Action::None, 0, parser_};
  }

  // True when nothing is pending: the parser in ground, no character begun.
  [[nodiscard]] bool at_rest() const { return parser_ == ParserState::Ground && needed_ == 0; }
  [[nodiscard]] bool in_character() const { return needed_ != 0; }
  [[nodiscard]] ParserState parser_state() const { return parser_; }

  auto operator<=>(const Terminal&) const = default;

 private:
  using enum ParserState;

  void begin(std::uint8_t needed, std::uint8_t low, std::uint8_t high) {
    needed_ = needed;
    low_ = low;
    high_ = high;
  }

  Reaction go(Action action, char32_t code, ParserState next) {
    parser_ = next;
    return {action, code, next};
  }
  Reaction stay(Action action, char32_t code) { return {action, code, parser_}; }

  // The parser, given one character.
  Reaction parse(char32_t c) {
    // Anywhere.
    if (c == 0x18 || c == 0x1A || (c >= 0x80 && c <= 0x8F) || (c >= 0x91 && c <= 0x97) ||
        c == 0x99 || c == 0x9A) {
      return go(Action::Execute, c, Ground);
    }
    if (c == 0x9C) return go(Action::Enter, c, Ground);
    if (c == 0x1B) return go(Action::Enter, c, Escape);
    if (c == 0x90) return go(Action::Enter, c, DcsEntry);
    if (c == 0x9B) return go(Action::Enter, c, CsiEntry);
    if (c == 0x9D) return go(Action::OscStart, c, OscString);
    if (c == 0x98 || c == 0x9E || c == 0x9F) return go(Action::Enter, c, SosPmApcString);

    const bool c0 = c <= 0x1F;  // CAN, SUB and ESC went above
    const bool intermediate = c >= 0x20 && c <= 0x2F;
    const bool parameter = (c >= 0x30 && c <= 0x39) || c == 0x3B;
    const bool private_marker = c >= 0x3C && c <= 0x3F;
    const bool final_byte = c >= 0x40 && c <= 0x7E;
    switch (parser_) {
      case Ground:
        if (c0) return stay(Action::Execute, c);
        return stay(Action::Print, c);  // 20 to 7F and every graphic character
      case Escape:
        if (c0) return stay(Action::Execute, c);
        if (intermediate) return go(Action::Collect, c, EscapeIntermediate);
        if (c == 0x5B) return go(Action::Enter, c, CsiEntry);
        if (c == 0x5D) return go(Action::OscStart, c, OscString);
        if (c == 0x50) return go(Action::Enter, c, DcsEntry);
        if (c == 0x58 || c == 0x5E || c == 0x5F) return go(Action::Enter, c, SosPmApcString);
        if (c >= 0x30 && c <= 0x7E) return go(Action::EscDispatch, c, Ground);
        return stay(Action::Ignore, c);
      case EscapeIntermediate:
        if (c0) return stay(Action::Execute, c);
        if (intermediate) return stay(Action::Collect, c);
        if (c >= 0x30 && c <= 0x7E) return go(Action::EscDispatch, c, Ground);
        return stay(Action::Ignore, c);
      case CsiEntry:
        if (c0) return stay(Action::Execute, c);
        if (intermediate) return go(Action::Collect, c, CsiIntermediate);
        if (c == 0x3A) return go(Action::Enter, c, CsiIgnore);
        if (parameter) return go(Action::Param, c, CsiParam);
        if (private_marker) return go(Action::Collect, c, CsiParam);
        if (final_byte) return go(Action::CsiDispatch, c, Ground);
        return stay(Action::Ignore, c);
      case CsiParam:
        if (c0) return stay(Action::Execute, c);
        if (parameter) return stay(Action::Param, c);
        if (c == 0x3A || private_marker) return go(Action::Enter, c, CsiIgnore);
        if (intermediate) return go(Action::Collect, c, CsiIntermediate);
        if (final_byte) return go(Action::CsiDispatch, c, Ground);
        return stay(Action::Ignore, c);
      case CsiIntermediate:
        if (c0) return stay(Action::Execute, c);
        if (intermediate) return stay(Action::Collect, c);
        if (c >= 0x30 && c <= 0x3F) return go(Action::Enter, c, CsiIgnore);
        if (final_byte) return go(Action::CsiDispatch, c, Ground);
        return stay(Action::Ignore, c);
      case CsiIgnore:
        if (c0) return stay(Action::Execute, c);
        if (final_byte) return go(Action::Enter, c, Ground);
        return stay(Action::Ignore, c);
      case DcsEntry:
        if (intermediate) return go(Action::Collect, c, DcsIntermediate);
        if (c == 0x3A) return go(Action::Enter, c, DcsIgnore);
        if (parameter) return go(Action::Param, c, DcsParam);
        if (private_marker) return go(Action::Collect, c, DcsParam);
        if (final_byte) return go(Action::Hook, c, DcsPassthrough);
        return stay(Action::Ignore, c);
      case DcsParam:
        if (parameter) return stay(Action::Param, c);
        if (c == 0x3A || private_marker) return go(Action::Enter, c, DcsIgnore);
        if (intermediate) return go(Action::Collect, c, DcsIntermediate);
        if (final_byte) return go(Action::Hook, c, DcsPassthrough);
        return stay(Action::Ignore, c);
      case DcsIntermediate:
        if (intermediate) return stay(Action::Collect, c);
        if (c >= 0x30 && c <= 0x3F) return go(Action::Enter, c, DcsIgnore);
        if (final_byte) return go(Action::Hook, c, DcsPassthrough);
        return stay(Action::Ignore, c);
      case DcsPassthrough:
        if (c == 0x7F) return stay(Action::Ignore, c);
        return stay(Action::Put, c);
      case OscString:
        // BEL ends the string in xterm and the terminals that follow it.
        if (c == 0x07) return go(Action::OscEnd, c, Ground);
        if (c0 || c == 0x7F) return stay(Action::Ignore, c);
        return stay(Action::OscPut, c);
      case DcsIgnore:
      case SosPmApcString: return stay(Action::Ignore, c);
    }
    return stay(Action::Ignore, c);
  }

  ParserState parser_ = Ground;
  std::uint8_t needed_ = 0;  // bytes the character begun still needs
  std::uint8_t low_ = 0x80;  // the range the next one must fall in
  std::uint8_t high_ = 0xBF;
  bool c1_possible_ = false;  // the lead byte was C2, so 80 to 9F next write a C1 control
};

}  // namespace bw::terminal
