// SPDX-License-Identifier: MIT
// Explores, breadth first, every pair of states that an escape filter and the
// plain automaton of its rule (escape_filter_model.h) reach together on the
// same text: from each pair reached, every one of the 256 bytes, and the end
// of the text. Both are finite automata, so this covers texts of every
// length. At every byte, and at the end, both must keep the same bytes: the
// filter what its verdicts keep (a byte it keeps, with the bytes it held for
// it; a byte read again counts once), the model the count it answers. Both
// keep only the last bytes read, so equal counts are equal bytes. The first
// time they differ, the exploration stops and names the bytes, from the start
// of a text, that show it.
//
// The filter is given as a start state and a step function in the form of
// EscapeFilter::step, so a test can explore copies with planted faults as
// well as the real filter. Where filter_exploration.h shows that nothing the
// filter keeps acts on a terminal, this shows that it keeps all that the
// rule keeps, and nothing more.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "escape_filter_model.h"
#include "output/escape_filter.h"

namespace bw::model {

struct Comparison {
  std::size_t pairs = 0;   // (filter state and bytes held, model state) pairs reached
  std::string fault_path;  // hexadecimal bytes from the start of a text; empty when none
  std::string fault;       // how the two differ there
};

// `step(state, byte)` returns the next state and the verdict on the byte as
// a std::pair. FilterState must be ordered.
template <class FilterState, class StepFunction>
Comparison compare_with_model(FilterState start, StepFunction step) {
  using Verdict = EscapeFilter::Verdict;
  struct Pair {
    FilterState filter;
    unsigned held = 0;  // bytes the filter holds
    State model;
    auto operator<=>(const Pair&) const = default;
  };
  struct Reached {
    Pair pair;
    std::size_t from;
    unsigned char byte;
  };
  std::vector<Reached> reached;
  std::map<Pair, std::size_t> index;
  Comparison result;

  const auto hex = [](unsigned byte) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", byte);
    return std::string(text);
  };
  const auto path_to = [&](std::size_t at) {
    std::string path;
    for (; at != 0; at = reached[at].from) {
      path.insert(0, hex(reached[at].byte) + (path.empty() ? "" : " "));
    }
    return path;
  };
  const auto differ = [&](std::size_t at, std::string where, unsigned filter_kept,
                          unsigned model_kept) {
    result.fault_path = path_to(at);
    if (!where.empty()) result.fault_path += (result.fault_path.empty() ? "" : " ") + where;
    result.fault = (where.empty() ? std::string("at the end the filter keeps ")
                                  : std::string("the filter keeps ")) +
                   std::to_string(filter_kept) + " bytes, the rule " + std::to_string(model_kept);
  };

  const Pair first{start, 0, State{}};
  index.emplace(first, 0);
  reached.push_back({first, 0, 0});
  for (std::size_t at = 0; at < reached.size(); ++at) {
    const Pair from = reached[at].pair;
    // The text ends here: the filter drops what it holds.
    if (kept_at_end(from.model) != 0) {
      differ(at, "", 0, kept_at_end(from.model));
      break;
    }
    bool same = true;
    for (unsigned byte = 0; same && byte < 256; ++byte) {
      Pair next = from;
      unsigned filter_kept = 0;
      bool read_again = true;
      for (int reads = 1; read_again && reads <= 3; ++reads) {
        const auto [state, verdict] = step(next.filter, static_cast<unsigned char>(byte));
        next.filter = state;
        read_again = verdict == Verdict::Reread;
        if (verdict == Verdict::Hold) {
          ++next.held;
        } else {
          if (verdict == Verdict::Keep) filter_kept = next.held + 1;
          next.held = 0;
        }
      }
      if (read_again) {
        result.fault_path = path_to(at) + (at == 0 ? "" : " ") + hex(byte);
        result.fault = "the filter reads the byte again and again";
        same = false;
        break;
      }
      const Step model_step = bw::model::step(from.model, static_cast<unsigned char>(byte));
      next.model = model_step.next;
      if (filter_kept != model_step.kept) {
        differ(at, hex(byte), filter_kept, model_step.kept);
        same = false;
        break;
      }
      if (index.contains(next)) continue;
      index.emplace(next, reached.size());
      reached.push_back({next, at, static_cast<unsigned char>(byte)});
    }
    if (!same) break;
  }
  result.pairs = reached.size();
  return result;
}

}  // namespace bw::model
