// SPDX-License-Identifier: MIT
#include "output/escape_filter.h"

#include <gtest/gtest.h>

#include "cases/encoding_boundaries.h"
#include "same_bytes.h"
#include "shown_bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {
namespace {

using namespace std::string_view_literals;
using Runs = std::vector<std::string>;

// The runs as one text for the byte comparison: each run with its size in
// front, so that two lists of runs read the same only when they are.
std::string listed(const Runs& runs) {
  std::string out;
  for (const std::string& run : runs) out += "[" + std::to_string(run.size()) + "]" + run;
  return out;
}

Runs runs_of(std::string_view text) {
  Runs runs;
  EscapeFilter filter(text);
  std::string_view run;
  while (filter.next_run(&run)) runs.emplace_back(run);
  return runs;
}

struct Case {
  std::string_view input;
  Runs runs;  // exactly the runs expected, in order
};

// Compares the whole list of runs: each run is written separately, so where
// a run ends matters as much as what the runs add up to.
template <std::size_t N>
void check_cases(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    SCOPED_TRACE("input \"" + shown(c.input) + "\"");
    EXPECT_SAME_BYTES(listed(runs_of(c.input)), listed(c.runs));
  }
}

TEST(EscapeFilter, GroundKeepsPrintableTextAndDropsControlBytes) {
  // clang-format off
  const Case cases[] = {
      {""sv, {}},
      {"plain text"sv, {"plain text"}},
      {"tab\tline\nfeed\x0C" "cr\r"sv, {"tab\tline\nfeed\x0C" "cr\r"}},
      {"bell\x07" "back\x08" "del\x7F" "nul\x00" "end"sv, {"bell", "back", "del", "nul", "end"}},
      {"a\x0B" "b\x19" "c\x1C" "d\x1F" "e"sv, {"a", "b", "c", "d", "e"}},
      {"a\x18" "b\x1A" "c"sv, {"a", "b", "c"}},
      {"a\x07\x07\x07" "b"sv, {"a", "b"}},
      // C1 controls are dropped one byte at a time; none opens a sequence.
      {"a\x80" "b\x8F" "c\x91" "d\x9A" "e\x9C" "f"sv, {"a", "b", "c", "d", "e", "f"}},
      {"\x9B" "31mX"sv, {"31mX"}},
      {"\x90q\x9C" "X"sv, {"q", "X"}},
      {"\x9D" "0;t\x07" "X"sv, {"0;t", "X"}},
      {"\x9E" "a\x9F" "b"sv, {"a", "b"}},
  };
  // clang-format on
  check_cases(cases);
}

// A terminal that decodes UTF-8 before it parses obeys U+0080 to U+009F as
// C1 controls: each acts as its 8-bit byte does from any state of a terminal
// parser, and none is ever kept.
TEST(EscapeFilter, Utf8C1ControlsActAsControlsInEveryState) {
  // clang-format off
  const Case cases[] = {
      // Introducers open what their 8-bit bytes open.
      {"a\xC2\x9B" "2Jb"sv, {"a", "b"}},
      {"a\xC2\x9B?25lb"sv, {"a", "b"}},
      {"a\xC2\x9D" "0;PWNED\xC2\x9C" "b"sv, {"a", "b"}},
      {"a\xC2\x9D" "0;t"sv, {"a"}},
      {"a\xC2\x9D" "0;t\x07" "b"sv, {"a", "b"}},
      {"a\xC2\x90q\x07" "data\xC2\x9C" "b"sv, {"a", "b"}},
      {"a\xC2\x98sos\xC2\x9C" "b\xC2\x9Epm\xC2\x9C" "c\xC2\x9F" "apc\xC2\x9C" "d"sv,
       {"a", "b", "c", "d"}},
      // Every other C1 is dropped and leaves Ground.
      {"a\xC2\x85" "b\xC2\xA0" "c"sv, {"a", "b\xC2\xA0" "c"}},
      {"a\xC2\x9C" "b"sv, {"a", "b"}},
      // In a sequence or string: ST ends any string, an introducer starts
      // over, any other C1 ends it.
      {"a\x1B[31\xC2\x9B" "2Jb"sv, {"a", "b"}},
      {"\x1B]0;t\xC2\x9C" "X"sv, {"X"}},
      {"\x1BPq\xC2\x9C" "X"sv, {"X"}},
      {"\x1B_apc\xC2\x9C" "X"sv, {"X"}},
      {"\x1B]0;t\xC2\x85X"sv, {"X"}},
      {"\x1B]0;t\xC2\x9B" "1mX"sv, {"X"}},
      {"\x1B\xC2\x9D" "0;t\x07X"sv, {"X"}},
      {"\x1B(\xC2\x80X"sv, {"X"}},
      {"\x1BP\xC2\x9B" "1mX"sv, {"X"}},
      // Other characters that start with C2 stay inside a string.
      {"\x1BPq\xC2\xA0\xC2\x9C" "X"sv, {"X"}},
      // A run that began with a tab inside a sequence ends before the C1.
      {"\x1B[\tA\xC2\x9B" "1mB"sv, {"\tA", "B"}},
      // A C1 that breaks a character acts as a control; the broken
      // character goes.
      {"\xE2\xC2\x9B" "2JX"sv, {"X"}},
      {"\xC2\xC2\x9D" "0;t\x07X"sv, {"X"}},
      {"\xF0\x9F\xC2\x85X"sv, {"X"}},
      // C2 without a C1 after it leads a character, kept only when whole.
      {"\xC2\xA0\xC2\xBF"sv, {"\xC2\xA0\xC2\xBF"}},
      {"a\xC2"sv, {"a"}},
      {"\xC2" "A"sv, {"A"}},
      // In a sequence, C2 before a byte that is no C1 leaves the sequence
      // to that byte.
      {"\x1B[1\xC2m" "X"sv, {"X"}},
      {"\x1B]0;t\xC2\x07X"sv, {"X"}},
  };
  // clang-format on
  check_cases(cases);
}

// Each C1 control written in UTF-8 between two letters, in Ground and inside
// an unfinished control sequence: the letters are all that is kept, and
// nothing after an introducer.
TEST(EscapeFilter, EachUtf8C1ControlIsDropped) {
  for (unsigned c1 = 0x80; c1 <= 0x9F; ++c1) {
    const bool introducer = c1 == 0x90 || c1 == 0x98 || c1 == 0x9B || c1 == 0x9D || c1 >= 0x9E;
    for (const std::string_view before : {"x"sv, "x\x1B[1;"sv}) {
      std::string text(before);
      text += "\xC2?y";
      text[text.size() - 2] = static_cast<char>(c1);
      SCOPED_TRACE("input \"" + shown(text) + "\"");
      // y is a final byte after CSI; after every other introducer it is part
      // of the string or the entry.
      EXPECT_SAME_BYTES(listed(runs_of(text)), listed(introducer ? Runs{"x"} : Runs{"x", "y"}));
    }
  }
}

struct ByteRange {
  unsigned first;
  unsigned last;
  bool kept;
};

// Every single byte between two letters in Ground, ESC and the UTF-8 lead
// bytes aside (their cases follow).
TEST(EscapeFilter, EachLoneByteInGroundIsKeptOrDropped) {
  const ByteRange ranges[] = {
      {0x00, 0x08, false}, {0x09, 0x0A, true},  {0x0B, 0x0B, false},
      {0x0C, 0x0D, true},  {0x0E, 0x1A, false}, {0x1C, 0x1F, false},
      {0x20, 0x7E, true},  {0x7F, 0xC1, false}, {0xF5, 0xFF, false},
  };
  for (const ByteRange& range : ranges) {
    for (unsigned byte = range.first; byte <= range.last; ++byte) {
      std::string text = "x?y";
      text[1] = static_cast<char>(byte);
      SCOPED_TRACE("input \"" + shown(text) + "\"");
      const Runs expected = range.kept ? Runs{text} : Runs{"x", "y"};
      EXPECT_SAME_BYTES(listed(runs_of(text)), listed(expected));
    }
  }
}

TEST(EscapeFilter, EscapeSequencesEndWhereTheEscapeRowsSay) {
  // clang-format off
  const Case cases[] = {
      {"\x1B" "7a\x1B" "8b"sv, {"a", "b"}},
      {"\x1B" "0a\x1BOb"sv, {"a", "b"}},
      {"\x1BMa\x1B" "Qb\x1BYc\x1BZd\x1B\\e\x1B`f\x1B~g"sv, {"a", "b", "c", "d", "e", "f", "g"}},
      {"a\x1B" "b"sv, {"a"}},  // b is a final byte
      {"\x1B\x07[1mX"sv, {"X"}},
      {"\x1B\x7F[1mX"sv, {"X"}},
      {"\x1B\xC3\xA9[1mX"sv, {"X"}},  // no UTF-8 inside a sequence
      {"\x1B\x1B[1mX"sv, {"X"}},
      // Intermediate bytes, then a final byte 30 to 7E.
      {"\x1B(BX"sv, {"X"}},
      {"\x1B/AX"sv, {"X"}},
      {"\x1B#8X"sv, {"X"}},
      {"\x1B( !0X"sv, {"X"}},
      {"\x1B(\x07\x7F\xC3~X"sv, {"X"}},
      // CAN and SUB abort a sequence.
      {"\x1B\x18" "a"sv, {"a"}},
      {"\x1B(\x1A" "a"sv, {"a"}},
  };
  // clang-format on
  check_cases(cases);
}

TEST(EscapeFilter, ControlSequencesEndWhereTheCsiRowsSay) {
  // clang-format off
  const Case cases[] = {
      {"\x1B[31mred\x1B[0m"sv, {"red"}},
      {"\x1B[1m\x1B[31merror:\x1B[0m rest"sv, {"error:", " rest"}},
      // Entry: final, parameter, intermediate, control bytes.
      {"\x1B[@a\x1B[~b"sv, {"a", "b"}},
      {"\x1B[?25hX"sv, {"X"}},
      {"\x1B[ @X"sv, {"X"}},
      {"\x1B[\x08\x1F\x7FHX"sv, {"X"}},
      // Parameters.
      {"\x1B[38;5;196mX"sv, {"X"}},
      {"\x1B[2 qX"sv, {"X"}},
      {"\x1B[1<2mX"sv, {"X"}},
      {"\x1B[1\x07mX"sv, {"X"}},
      {"\x1B[1\xC3\xA9mX"sv, {"X"}},
      // Intermediates.
      {"\x1B[ 1qX"sv, {"X"}},
      {"\x1B[1 !pX"sv, {"X"}},
      {"\x1B[ \x00qX"sv, {"X"}},
      // Ignored sequences still end at a final byte.
      {"\x1B[1<2;3hX"sv, {"X"}},
      {"\x1B[1< \x07hX"sv, {"X"}},
      {"\x1B[1;2\x18" "3mX"sv, {"3mX"}},
      {"\x1B[1;2\x1A" "3mX"sv, {"3mX"}},
      {"\x1B[1;2\x1B[3mX"sv, {"X"}},
      {"\x1B[31"sv, {}},
      // Every final byte, 40 to 7E, ends the sequence in every control
      // sequence state: the first and the last of them here.
      {"\x1B[1~X"sv, {"X"}},
      {"\x1B[ ~X"sv, {"X"}},
      {"\x1B[1<~X"sv, {"X"}},
      {"\x1B[1<@X"sv, {"X"}},
      {"\x1B[1@X"sv, {"X"}},
      {"\x1B[ 0@X"sv, {"X"}},
  };
  // clang-format on
  check_cases(cases);
}

TEST(EscapeFilter, ControlStringsEndOnlyAtTheirTerminators) {
  // clang-format off
  const Case cases[] = {
      // Operating-system commands: BEL, ESC, CAN or SUB; not 9C.
      {"\x1B]0;title\x07X"sv, {"X"}},
      {"\x1B]0;title\x1B\\X"sv, {"X"}},
      {"\x1B]0;title\x18X"sv, {"X"}},
      {"\x1B]0;title\x1AX"sv, {"X"}},
      {"\x1B]0;a\x9C" "b\x07X"sv, {"X"}},
      {"\x1B]0;a\tb\nc\r\xC3\xA9\x07X"sv, {"X"}},
      {"\x1B]8;;https://example.com\x1B\\link\x1B]8;;\x1B\\"sv, {"link"}},
      {"\x1B]0;never ends"sv, {}},
      // Device-control strings: ESC, CAN, SUB or 9C once past the entry
      // bytes; BEL is part of the string.
      {"\x1BPq\x07X\x1B\\Y"sv, {"Y"}},
      {"\x1BP1$qm\x1B\\X"sv, {"X"}},
      {"\x1BPqdata\x18X"sv, {"X"}},
      {"\x1BPqdata\x1AX"sv, {"X"}},
      {"\x1BPq\x9C" "X"sv, {"X"}},
      {"\x1BP\tq\x9C" "X"sv, {"X"}},
      {"\x1BP\x9C" "X\x9C" "Y"sv, {"Y"}},
      {"\x1BP1\x9C" "X\x9C" "Y"sv, {"Y"}},
      {"\x1BP$\x9C" "X\x9C" "Y"sv, {"Y"}},
      {"\x1BP1$\x9C" "X\x9C" "Y"sv, {"Y"}},
      {"\x1BP1q\x9C" "X"sv, {"X"}},
      // The lowest and highest final bytes after each entry state.
      {"\x1BP@\x9C" "X"sv, {"X"}},
      {"\x1BP~\x9C" "X"sv, {"X"}},
      {"\x1BP1@\x9C" "X"sv, {"X"}},
      {"\x1BP1~\x9C" "X"sv, {"X"}},
      {"\x1BP$@\x9C" "X"sv, {"X"}},
      {"\x1BP$~\x9C" "X"sv, {"X"}},
      {"\x1BP@\xE2\x9C\x93X"sv, {"X"}},  // the 8-bit ST inside a character ends it
      {"\x1BP$q\x9C" "X"sv, {"X"}},
      {"\x1BP1<\x9C" "X"sv, {"X"}},
      {"\x1BP$1\x9C" "X"sv, {"X"}},
      // Start-of-string, privacy and application-program strings.
      {"\x1BXsos\x07still\x1B\\Y"sv, {"Y"}},
      {"\x1BXsos\x9C" "Y"sv, {"Y"}},
      {"\x1B^pm\x18Y"sv, {"Y"}},
      {"\x1B^pm\x1B\\Y"sv, {"Y"}},
      {"\x1B_apc\x1AY"sv, {"Y"}},
      {"\x1B_a\tb\nc\x9C" "Y"sv, {"Y"}},
  };
  // clang-format on
  check_cases(cases);
}

// Once a run has begun its bytes are looked up as in Ground, but the state
// moves only when an entry names a next state: a run that begins with a tab
// inside a sequence leaves the sequence open behind it.
TEST(EscapeFilter, RunStepLooksBytesUpAsInGround) {
  // clang-format off
  const Case cases[] = {
      {"\x1B\tA"sv, {"\tA"}},
      {"\x1B\tA\x07[1mB"sv, {"\tA", "B"}},
      {"\x1B\tA\x7F" "B"sv, {"\tA"}},
      {"\x1B(\tBX"sv, {"\tBX"}},
      {"\x1B(\tB\x07" "BX"sv, {"\tB", "X"}},
      {"\x1B[\tmX"sv, {"\tmX"}},
      {"\x1B[1\r;m\x07mY"sv, {"\r;m", "Y"}},
      {"\x1B[ \nqX\x00qY"sv, {"\nqX", "Y"}},
      {"\x1B[1<\x0C" "h\x08hX"sv, {"\x0C" "h", "X"}},
      {"\x1B[\tA\x9C" "B"sv, {"\tA"}},
      // CAN and ESC move the state even as they end the run.
      {"\x1B[\t1\x18m"sv, {"\t1", "m"}},
      {"\x1B[\tA\x1B[1mB"sv, {"\tA", "B"}},
      // A multi-byte character goes through Utf8 and so back to Ground.
      {"\x1B\t\xC3\x89\x07[1mB"sv, {"\t\xC3\x89", "[1mB"}},
  };
  // clang-format on
  check_cases(cases);
}

TEST(EscapeFilter, KeepsWholeCharactersAndReadsTheByteThatBreaksOneAgain) {
  // clang-format off
  const Case cases[] = {
      {"\xC3\xA9t\xC3\xA9"sv, {"\xC3\xA9t\xC3\xA9"}},
      {"ab\xE2\x82\xAC\xF0\x9F\x98\x80" "cd"sv, {"ab\xE2\x82\xAC\xF0\x9F\x98\x80" "cd"}},
      {"\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF"sv,
       {"\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF"}},
      // A byte that does not fit breaks the character: the bytes before it
      // go, and it is read again in Ground, so no escape sequence or control
      // byte hides behind a cut-short character.
      {"\xC3\x1B[31mX"sv, {"X"}},
      {"\xE2\x80\x1B[2JX"sv, {"X"}},
      {"\xC2\x1B[?25lX"sv, {"X"}},
      {"\xF0\x9F\x98\x1B]0;t\x07X"sv, {"X"}},
      {"\xC3\x07" "a"sv, {"a"}},
      {"\xC3\x9B" "1mX"sv, {"\xC3\x9B" "1mX"}},  // a character after all
      {"\xE2\x9B" "1mX"sv, {"1mX"}},
      {"\xE2\x18\x82"sv, {}},
      {"\xE0\x80" "A"sv, {"A"}},
      {"\xED\xA0\x80"sv, {}},
      {"\xF0\x8F\x80"sv, {}},
      {"\xF4\x90\x80\x80"sv, {}},
      {"\xF1\x80\xC3\xA9"sv, {"\xC3\xA9"}},
      {"\xF0\x90\x80\x1B[1mX"sv, {"X"}},
      // A run ends before a broken character; one cut short by the end of
      // the text goes too.
      {"ab\xC3" "cd"sv, {"ab", "cd"}},
      {"ab\xE2\x82\xC3\xA9"sv, {"ab", "\xC3\xA9"}},
      {"a\xE2\x82"sv, {"a"}},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98"sv, {"\xC3\xA9\xE2\x82\xAC"}},
      // Begun in a run inside a sequence, a broken character leaves Ground.
      {"\x1B[\t\xC3\x1B[1mX"sv, {"\t", "X"}},
      {"\x1B[\t\xE2\x82" "1mX"sv, {"\t", "1mX"}},
      // Bytes that cannot lead are dropped in Ground.
      {"\xC0\x80" "a\xC1\xBF" "b\xF5\x80" "c"sv, {"a", "b", "c"}},
  };
  // clang-format on
  check_cases(cases);
}

// Each character on an encoding boundary from U+00A0 up is kept whole; the
// sequences just past the boundaries (overlong forms, surrogates, values
// above U+10FFFF) go, and the byte after them is read on its own.
TEST(EscapeFilter, KeepsEachCharacterOnAnEncodingBoundary) {
  for (const cases::EncodedCharacter& c : cases::BOUNDARY_CHARACTERS) {
    if (c.value < 0xA0) continue;  // ASCII and the C1 controls: the tables above
    const std::string text = "x" + std::string(c.bytes) + "y";
    SCOPED_TRACE("input \"" + shown(text) + "\"");
    EXPECT_SAME_BYTES(listed(runs_of(text)), listed(Runs{text}));
  }
  // clang-format off
  const Case ill_formed[] = {
      {"x\xC0\x80y"sv, {"x", "y"}},
      {"x\xC1\xBFy"sv, {"x", "y"}},
      {"x\xE0\x9F\xBFy"sv, {"x", "y"}},
      {"x\xED\xA0\x80y"sv, {"x", "y"}},
      {"x\xED\xBF\xBFy"sv, {"x", "y"}},
      {"x\xF0\x8F\xBF\xBFy"sv, {"x", "y"}},
      {"x\xF4\x90\x80\x80y"sv, {"x", "y"}},
      {"x\xF5\x80\x80\x80y"sv, {"x", "y"}},
  };
  // clang-format on
  check_cases(ill_formed);
}

// next_run drives EscapeFilter::step, the automaton the exploration test
// walks: its runs must be exactly the spans of bytes the steps keep (a kept
// byte keeps the bytes held before it; a byte dropped or read again drops
// them, and so does the end of the text).
Runs runs_by_steps(std::string_view text) {
  std::vector<bool> kept(text.size(), false);
  std::uint8_t state = EscapeFilter::START;
  std::size_t held = 0;
  for (std::size_t at = 0; at < text.size();) {
    const EscapeFilter::Step step = EscapeFilter::step(state, static_cast<unsigned char>(text[at]));
    state = step.state;
    switch (step.verdict) {
      case EscapeFilter::Verdict::Keep:
        for (std::size_t i = at - held; i <= at; ++i) kept[i] = true;
        held = 0;
        ++at;
        break;
      case EscapeFilter::Verdict::Hold:
        ++held;
        ++at;
        break;
      case EscapeFilter::Verdict::Drop:
        held = 0;
        ++at;
        break;
      case EscapeFilter::Verdict::Reread: held = 0; break;
    }
  }
  Runs runs;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!kept[at]) continue;
    if (at == 0 || !kept[at - 1]) runs.emplace_back();
    runs.back() += text[at];
  }
  return runs;
}

TEST(EscapeFilter, RunsAreTheSpansTheStepsKeep) {
  // Every text of one or two bytes.
  for (unsigned first = 0; first < 256; ++first) {
    for (unsigned second = 0; second <= 256; ++second) {
      std::string text(1, static_cast<char>(first));
      if (second < 256) text += static_cast<char>(second);
      ASSERT_SAME_BYTES(listed(runs_of(text)), listed(runs_by_steps(text))) << shown(text);
    }
  }
  // Every text of three bytes from each class of byte the rows tell apart.
  const std::string_view pool =
      "\x00\x07\t\x18\x1B !0;<@P[]^~\x7F\x80\x8F\x90\x9B\x9C\x9D\x9F\xA0\xBF\xC0\xC2"
      "\xC3\xE0\xE1\xED\xF0\xF1\xF4\xF5"
      "a"sv;
  for (const char a : pool) {
    for (const char b : pool) {
      for (const char c : pool) {
        const std::string text{a, b, c};
        ASSERT_SAME_BYTES(listed(runs_of(text)), listed(runs_by_steps(text))) << shown(text);
      }
    }
  }
}

// The byte that ends a run must be found wherever it falls in a longer text.
TEST(EscapeFilter, FindsRunEndsAtEveryOffsetOfLongTexts) {
  const std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOP";
  const std::string_view dropped[] = {"\x07", "\x1F", "\x7F", "\x80", "\xFF", "\x1B[1m"};
  const std::string_view kept[] = {"\t", " ", "~", "\xC3\xA9"};
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string_view text = alphabet.substr(0, length);
    for (std::size_t at = 0; at <= length; ++at) {
      const std::string head(text.substr(0, at));
      const std::string tail(text.substr(at));
      for (const std::string_view insert : dropped) {
        const std::string input = head + std::string(insert) + tail;
        SCOPED_TRACE("input \"" + shown(input) + "\"");
        Runs expected;
        if (!head.empty()) expected.push_back(head);
        if (!tail.empty()) expected.push_back(tail);
        EXPECT_SAME_BYTES(listed(runs_of(input)), listed(expected));
      }
      for (const std::string_view insert : kept) {
        const std::string input = head + std::string(insert) + tail;
        SCOPED_TRACE("input \"" + shown(input) + "\"");
        EXPECT_SAME_BYTES(listed(runs_of(input)), listed(Runs{input}));
      }
    }
  }
}

TEST(EscapeFilter, RunsAreSlicesOfTheText) {
  const std::string text = "\x1B[1mbold\x1B[0m, \x1B]0;t\x07plain\t\xC3\xA9\x07!";
  EscapeFilter filter(text);
  std::string_view run;
  std::vector<std::size_t> offsets;
  while (filter.next_run(&run)) {
    ASSERT_GE(run.data(), text.data());
    ASSERT_LE(run.data() + run.size(), text.data() + text.size());
    offsets.push_back(static_cast<std::size_t>(run.data() - text.data()));
  }
  EXPECT_EQ(offsets, (std::vector<std::size_t>{4, 12, 20, 29}));
  EXPECT_FALSE(filter.next_run(&run));  // a used-up filter stays used up
}

TEST(EscapeFilter, StripEscapesHandsOnEveryRunInOrder) {
  const std::string_view text = "\x1B[1m\x1B[31merror:\x1B[0m unexpected '\x1B[33m--x\x1B[0m'\n";
  Runs runs;
  strip_escapes(text, [&runs](std::string_view run) { runs.emplace_back(run); });
  EXPECT_SAME_BYTES(listed(runs), listed(Runs{"error:", " unexpected '", "--x", "'\n"}));
}

// filter_in_place moves each run to the front of the text it is still
// reading; what it keeps must be exactly what the runs hold.
std::string joined_runs(std::string_view text) {
  std::string joined;
  strip_escapes(text, [&joined](std::string_view run) { joined += run; });
  return joined;
}

std::string filtered_in_place(std::string_view text) {
  std::string bytes(text);
  bytes.resize(filter_in_place(bytes.data(), bytes.size()));
  return bytes;
}

// Pieces of each form the filter meets: palette and other CSI sequences,
// OSC strings ended every way, sequences cut by CAN, SUB, ESC or a kept
// control, well-formed, truncated and ill-formed UTF-8.
// clang-format off
constexpr std::string_view PIECES[] = {
    "plain text, long enough for whole words", "a", " ", "\t", "\n", "\f", "\r", "\x7f",
    "\x01", "\x18", "\x1a", "\x1b", "\x1b[", "\x1b[0m", "\x1b[1m", "\x1b[1;31m",
    "\x1b[?25h", "\x1b[<1;2M", "\x1b[1\nm", "\x1b[1 q", "\x1b[\x80m", "\x1b]", "\x1b]0;title\x07",
    "\x1b]0;t\x18x", "\x1b]8;;x\x1b\\", "\x1b]0;\n\x9c", "\x1bP1q\x9c", "\x1b(B", "\x1b" "7",
    "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xc3", "\xe2\x82", "\xf0\x9f\x98",
    "\xe0\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc0\xaf", "\xff", "\x85", "\x9b",
    "\xef\xbf\xbd", "\xc2\x85", "\xc2\x9b", "\xc2\x9c", "\xc2\x9d", "\xc2\x90", "\xc2",
};
// clang-format on

TEST(FilterInPlace, KeepsWhatTheRunsKeepForEachPieceAndPair) {
  for (const std::string_view first : PIECES) {
    EXPECT_SAME_BYTES(filtered_in_place(first), joined_runs(first)) << shown(first);
    for (const std::string_view second : PIECES) {
      const std::string text = std::string(first) + std::string(second) + "z";
      EXPECT_SAME_BYTES(filtered_in_place(text), joined_runs(text)) << shown(text);
      // Long runs too are the spans the steps keep.
      EXPECT_SAME_BYTES(listed(runs_of(text)), listed(runs_by_steps(text)));
    }
  }
}

TEST(FilterInPlace, KeepsWhatTheRunsKeepForRandomMixes) {
  std::uint64_t state = 0x2545F4914F6CDD1DULL;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>(state >> 33);
  };
  constexpr std::size_t PIECE_COUNT = sizeof(PIECES) / sizeof(PIECES[0]);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const std::size_t pieces = next() % 12;
    for (std::size_t i = 0; i < pieces; ++i) text += PIECES[next() % PIECE_COUNT];
    ASSERT_SAME_BYTES(filtered_in_place(text), joined_runs(text)) << shown(text);
  }
}

}  // namespace
}  // namespace bw
