// SPDX-License-Identifier: MIT
// The colour rules that the documents state (tools/color_rules.h) against the
// program's own decision: both read the same environment, for every
// combination of the variables the rules name, on a terminal and not, and
// must agree. The table is interpreted here, apart from the program's code,
// so a change to either alone fails, naming the rule that decided.
#include "color_rules.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/color.h"

namespace bw {
namespace {

using color_rules::Rule;
using color_rules::RULES;
using color_rules::Test;

// A variable the rules read, its value or none when unset.
struct Setting {
  std::string name;
  std::optional<std::string> value;
};

std::optional<std::string_view> value_of(const std::vector<Setting>& settings,
                                         std::string_view name) {
  for (const Setting& setting : settings) {
    if (setting.name == name) return setting.value;
  }
  return std::nullopt;
}

bool applies(const Rule& rule, const std::vector<Setting>& settings, bool terminal) {
  const std::optional<std::string_view> value = value_of(settings, rule.variable);
  switch (rule.test) {
    case Test::SetNotEmpty: return value && !value->empty();
    case Test::Exactly: return value && *value == rule.value;
    case Test::SetNot: return value && *value != rule.value;
    case Test::Set: return value.has_value();
    case Test::NotTerminal: return !terminal;
    case Test::Otherwise: return true;
  }
  return false;
}

// The first rule that applies.
const Rule& deciding_rule(const std::vector<Setting>& settings, bool terminal) {
  for (const Rule& rule : RULES) {
    if (applies(rule, settings, terminal)) return rule;
  }
  return RULES[std::size(RULES) - 1];
}

// The variables the rules name, each once, in the order they are first asked.
std::vector<std::string> variables() {
  std::vector<std::string> names;
  for (const Rule& rule : RULES) {
    if (rule.variable.empty()) continue;
    bool seen = false;
    for (const std::string& name : names) seen |= name == rule.variable;
    if (!seen) names.emplace_back(rule.variable);
  }
  return names;
}

// The values worth trying for a variable: unset, empty, "0", another value,
// and every value a rule compares it with.
std::vector<std::optional<std::string>> values_for(std::string_view name) {
  std::vector<std::optional<std::string>> values = {std::nullopt, "", "0", "x"};
  for (const Rule& rule : RULES) {
    if (rule.variable != name || rule.value.empty()) continue;
    bool seen = false;
    for (const auto& value : values) seen |= value == rule.value;
    if (!seen) values.emplace_back(rule.value);
  }
  return values;
}

std::string described(const std::vector<Setting>& settings, bool terminal) {
  std::string text;
  for (const Setting& setting : settings) {
    if (setting.value) text += setting.name + "=" + *setting.value + " ";
  }
  return text + (terminal ? "on a terminal" : "not on a terminal");
}

// Puts the settings into the process environment, as a user's shell would.
void set_environment(const std::vector<Setting>& settings) {
  for (const Setting& setting : settings) {
    if (setting.value) {
      setenv(setting.name.c_str(), setting.value->c_str(), 1);
    } else {
      unsetenv(setting.name.c_str());
    }
  }
}

// The number of variables the rules name, each counted once.
constexpr std::size_t variable_count() {
  std::size_t count = 0;
  for (std::size_t i = 0; i < std::size(RULES); ++i) {
    bool first = !RULES[i].variable.empty();
    for (std::size_t j = 0; j < i; ++j) first &= RULES[j].variable != RULES[i].variable;
    count += first ? 1 : 0;
  }
  return count;
}

// The program reads exactly the variables the rules name, one field of the
// decision's environment for each: a variable added to the program alone
// fails to compile here.
static_assert(sizeof(ColorEnvironment) ==
                  variable_count() * sizeof(std::optional<std::string_view>),
              "ColorEnvironment reads another number of variables than tools/color_rules.h "
              "names: state the new rule there, and the README's list follows");

TEST(ColorRules, DecideAsTheProgramDoes) {
  const std::vector<std::string> names = variables();
  std::vector<std::vector<std::optional<std::string>>> choices;
  std::vector<Setting> saved;
  for (const std::string& name : names) {
    choices.push_back(values_for(name));
    const char* value = std::getenv(name.c_str());
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  std::vector<std::size_t> pick(names.size(), 0);
  std::size_t combinations = 0;
  std::size_t disagreements = 0;
  for (bool done = false; !done;) {
    std::vector<Setting> settings;
    for (std::size_t i = 0; i < names.size(); ++i)
      settings.push_back({names[i], choices[i][pick[i]]});
    set_environment(settings);
    for (const bool terminal : {true, false}) {
      ++combinations;
      const Rule& rule = deciding_rule(settings, terminal);
      const bool colored = decide_color(read_color_environment(), terminal);
      if (colored == rule.colored) continue;
      // The first few disagreements are enough to find the rule.
      if (++disagreements <= 5) {
        ADD_FAILURE() << color_rules::SOURCE_FILE << ":" << rule.line << ": with "
                      << described(settings, terminal) << " this rule says "
                      << (rule.colored ? "coloured" : "plain") << ", the program "
                      << (colored ? "colours" : "does not colour")
                      << " (src/output/color.cc, decide_color)";
      }
    }
    done = true;
    for (std::size_t i = 0; i < pick.size() && done; ++i) {
      pick[i] = (pick[i] + 1) % choices[i].size();
      done = pick[i] == 0;
    }
  }
  set_environment(saved);
  EXPECT_EQ(disagreements, 0U) << "of " << combinations << " combinations";
}

}  // namespace
}  // namespace bw
