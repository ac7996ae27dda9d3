// SPDX-License-Identifier: MIT
// The escape filter against a terminal, over every text (see
// filter_exploration.h), and against a plain automaton of its rule, over
// every text (see model_exploration.h).
#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "filter_exploration.h"
#include "model_exploration.h"
#include "output/escape_filter.h"
#include "same_bytes.h"

namespace bw {
namespace {

using Verdict = EscapeFilter::Verdict;

std::pair<std::uint8_t, Verdict> real_step(std::uint8_t state, unsigned char byte) {
  const EscapeFilter::Step step = EscapeFilter::step(state, byte);
  return {step.state, step.verdict};
}

std::uint8_t state_after(std::string_view bytes) {
  std::uint8_t state = EscapeFilter::START;
  for (const char c : bytes) state = EscapeFilter::step(state, static_cast<unsigned char>(c)).state;
  return state;
}

TEST(EscapeFilterExploration, NoTextMakesTheTerminalDoMoreThanShowTextAndMoveTheCursor) {
  const terminal::Exploration result = terminal::explore(EscapeFilter::START, real_step);
  std::printf("[ explored ] %zu (filter state, terminal state) pairs\n", result.pairs);
  // Out now: a later test that forks would otherwise print it again from the
  // child's copy of the buffer, where standard output is a pipe.
  std::fflush(stdout);
  EXPECT_SAME_BYTES(result.fault_path, "") << result.fault;
  EXPECT_SAME_BYTES(result.fault, "");
}

// The exploration must find real faults, and name the bytes that show them.
TEST(EscapeFilterExploration, NamesThePathToAPlantedFault) {
  // An ESC kept inside a control sequence's parameters.
  const std::uint8_t csi_param = state_after("\x1B[0");
  const terminal::Exploration kept_escape =
      terminal::explore(EscapeFilter::START, [csi_param](std::uint8_t state, unsigned char byte) {
        std::pair<std::uint8_t, Verdict> step = real_step(state, byte);
        if (state == csi_param && byte == 0x1B) step.second = Verdict::Keep;
        return step;
      });
  EXPECT_SAME_BYTES(kept_escape.fault_path, "1B 5B 30 1B");
  EXPECT_SAME_BYTES(kept_escape.fault, "the terminal reacts: enter on U+001B, parser in escape");

  // The byte that breaks a character consumed with it, and the text going
  // on in Ground: the filter as it once was.
  struct Holding {
    std::uint8_t state;
    bool holding;
    auto operator<=>(const Holding&) const = default;
  };
  const terminal::Exploration consumed =
      terminal::explore(Holding{EscapeFilter::START, false}, [](Holding from, unsigned char byte) {
        const auto [state, verdict] = real_step(from.state, byte);
        if (from.holding && verdict == Verdict::Reread) {
          return std::pair{Holding{EscapeFilter::START, false}, Verdict::Keep};
        }
        return std::pair{Holding{state, verdict == Verdict::Hold}, verdict};
      });
  EXPECT_SAME_BYTES(consumed.fault_path, "C2 00");
  EXPECT_SAME_BYTES(consumed.fault,
                    "the terminal reacts: ill-formed UTF-8 at byte 00, parser in ground");

  // A lead byte kept at once instead of held until its character is whole.
  const terminal::Exploration lead_kept =
      terminal::explore(EscapeFilter::START, [](std::uint8_t state, unsigned char byte) {
        std::pair<std::uint8_t, Verdict> step = real_step(state, byte);
        if (state == EscapeFilter::START && step.second == Verdict::Hold) {
          step.second = Verdict::Keep;
        }
        return step;
      });
  EXPECT_SAME_BYTES(lead_kept.fault_path, "C2");
  EXPECT_SAME_BYTES(lead_kept.fault, "the text ends with the terminal inside a character");
}

TEST(EscapeFilterExploration, EveryTextKeepsWhatTheRuleKeeps) {
  const model::Comparison result = model::compare_with_model(EscapeFilter::START, real_step);
  std::printf("[ explored ] %zu (filter state, rule state) pairs\n", result.pairs);
  std::fflush(stdout);  // as above
  EXPECT_SAME_BYTES(result.fault_path, "") << result.fault;
  EXPECT_SAME_BYTES(result.fault, "");
}

// A filter that drops too much passes the terminal's exploration; the rule's
// must catch it, and name a text that shows it.
TEST(EscapeFilterExploration, TheRuleCatchesAFilterThatDropsWhatItMustKeep) {
  struct Fault {
    const char* name;
    std::string_view to_state;  // bytes that lead to the state the fault is in
    unsigned char byte;         // the byte whose entry becomes "dropped, the state stays"
    std::string_view path;      // the shortest text that shows it
  };
  // Each of the first four is a mutant of the table that once survived the
  // tests: a final byte that no longer ends its control sequence, which then
  // swallows the text after it ("\x1B[ 0" is CsiIgnore as "\x1B[1<" is).
  static constexpr Fault FAULTS[] = {
      {"CsiIgnore ends at 7D", "\x1B[1<", 0x7E, "1B 5B 20 30 7E 20"},
      {"CsiIntermediate ends at 7D", "\x1B[ ", 0x7E, "1B 5B 20 7E 20"},
      {"CsiIgnore ends from 41", "\x1B[1<", 0x40, "1B 5B 20 30 40 20"},
      {"CsiParam ends at 7D", "\x1B[1", 0x7E, "1B 5B 30 7E 20"},
      {"Ground drops ~", "", 0x7E, "7E"},
  };
  for (const Fault& f : FAULTS) {
    SCOPED_TRACE(f.name);
    const std::uint8_t faulty = state_after(f.to_state);
    const auto faulty_step = [&f, faulty](std::uint8_t state, unsigned char byte) {
      std::pair<std::uint8_t, Verdict> step = real_step(state, byte);
      if (state == faulty && byte == f.byte) step = {state, Verdict::Drop};
      return step;
    };
    const model::Comparison result = model::compare_with_model(EscapeFilter::START, faulty_step);
    EXPECT_SAME_BYTES(result.fault_path, f.path);
    EXPECT_SAME_BYTES(result.fault, "the filter keeps 0 bytes, the rule 1");
    // Nothing the terminal could object to: only the rule shows these.
    EXPECT_SAME_BYTES(terminal::explore(EscapeFilter::START, faulty_step).fault, "");
  }
}

}  // namespace
}  // namespace bw
