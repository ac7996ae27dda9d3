// SPDX-License-Identifier: MIT
// Explores, breadth first, every pair of states that an escape filter and the
// terminal model (terminal_model.h) reach together when the terminal is sent
// exactly what the filter keeps: from each pair reached, every one of the 256
// bytes, and the end of the text. Since both are finite automata, this covers
// texts of every length. The terminal may do nothing but show a character or
// execute tab, line feed, form feed or carriage return, and at the end of the
// text it must be at rest. The first time it does anything else, the
// exploration stops and names the bytes, from the start of a text, that led
// there.
//
// The filter is given as a start state and a step function in the form of
// EscapeFilter::step, so a test can explore copies with planted faults as
// well as the real filter.
#pragma once

#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "output/escape_filter.h"
#include "terminal_model.h"

namespace bw::terminal {

struct Exploration {
  std::size_t pairs = 0;   // (filter state, terminal state) pairs reached
  std::string fault_path;  // hexadecimal bytes from the start of a text; empty when none
  std::string fault;       // what the terminal did there
};

inline bool is_allowed(const Reaction& r) {
  if (r.state != ParserState::Ground) return false;
  switch (r.action) {
    case Action::None: return true;
    case Action::Print: return r.code != 0x7F;
    case Action::Execute:
      return r.code == 0x09 || r.code == 0x0A || r.code == 0x0C || r.code == 0x0D;
    default: return false;
  }
}

// `step(state, byte)` returns the next state and the verdict on the byte as
// a std::pair. FilterState must be ordered.
template <class FilterState, class StepFunction>
Exploration explore(FilterState start, StepFunction step) {
  using Verdict = EscapeFilter::Verdict;
  struct Pair {
    FilterState filter;
    Terminal sent;        // the terminal, given what the filter has kept
    Terminal with_held;   // the same terminal if the bytes the filter holds are kept too
    Reaction held_fault;  // the first reaction to those bytes that is not allowed
    bool has_held_fault = false;
    auto operator<=>(const Pair&) const = default;
  };
  struct Reached {
    Pair pair;
    std::size_t from;
    unsigned char byte;
  };
  std::vector<Reached> reached;
  std::map<Pair, std::size_t> index;
  Exploration result;

  const auto path_to = [&reached](std::size_t at) {
    std::string bytes;
    for (; at != 0; at = reached[at].from) bytes.insert(bytes.begin(), char(reached[at].byte));
    std::string path;
    for (const char c : bytes) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      path += (path.empty() ? "" : " ") + std::string(hex);
    }
    return path;
  };
  // Adds a pair not seen before; the text may end there, dropping what the
  // filter holds.
  const auto reach = [&](const Pair& pair, std::size_t from, unsigned char byte) {
    if (index.contains(pair)) return true;
    index.emplace(pair, reached.size());
    reached.push_back({pair, from, byte});
    if (pair.sent.at_rest()) return true;
    result.fault_path = path_to(reached.size() - 1);
    result.fault = std::string("the text ends with the terminal ") +
                   (pair.sent.in_character() ? "inside a character" : "in ") +
                   (pair.sent.in_character() ? "" : name_of(pair.sent.parser_state()));
    return false;
  };

  bool sound = reach(Pair{start, Terminal{}, Terminal{}, Reaction{}, false}, 0, 0);
  for (std::size_t at = 0; sound && at < reached.size(); ++at) {
    for (unsigned byte = 0; sound && byte < 256; ++byte) {
      Pair next = reached[at].pair;
      std::string fault;
      for (int reads = 1;; ++reads) {
        const auto [state, verdict] = step(next.filter, static_cast<unsigned char>(byte));
        next.filter = state;
        if (verdict == Verdict::Hold || verdict == Verdict::Keep) {
          const Reaction r = next.with_held.feed(static_cast<unsigned char>(byte));
          if (!next.has_held_fault && !is_allowed(r)) {
            next.held_fault = r;
            next.has_held_fault = true;
          }
          if (verdict == Verdict::Hold) break;
          if (next.has_held_fault) fault = "the terminal reacts: " + describe(next.held_fault);
          next.sent = next.with_held;
        } else {
          next.with_held = next.sent;  // what was held is dropped
        }
        next.held_fault = Reaction{};
        next.has_held_fault = false;
        if (verdict != Verdict::Reread) break;
        if (reads == 3) {
          fault = "the filter reads the byte again and again";
          break;
        }
      }
      if (!fault.empty()) {
        result.fault_path = path_to(at);
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        result.fault_path += (result.fault_path.empty() ? "" : " ") + std::string(hex);
        result.fault = fault;
        sound = false;
        break;
      }
      sound = reach(next, at, static_cast<unsigned char>(byte));
    }
  }
  result.pairs = reached.size();
  return result;
}

}  // namespace bw::terminal
