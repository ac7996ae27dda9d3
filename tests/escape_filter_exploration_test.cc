// SPDX-License-Identifier: MIT
// The escape filter against a terminal, over every text: see
// filter_exploration.h.
#include <gtest/gtest.h>

#include <compare>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "filter_exploration.h"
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

}  // namespace
}  // namespace bw
