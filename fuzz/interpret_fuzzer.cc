// SPDX-License-Identifier: MIT
// The whole interpretation and rendering of one command line, in process.
// Input: the first byte is the colour decision (its low bit: on), the rest is
// the argument vector with its elements separated by NUL bytes (real arguments
// cannot hold one); nothing after the first byte is an empty vector.
//
// Checked: exactly one outcome, of the kind a small independent reading of
// the grammar expects, decided by that reading's argument; the items a report
// quotes; the whole report, coloured and plain, composed independently with
// each typed piece (argument, value, program name) reduced to what the plain
// escape filter keeps of it; every rendered text valid UTF-8; no escape and
// no control byte but tab, line feed, form feed and carriage return, apart
// from the palette's own sequences with colour on; no C1 control written in
// UTF-8 (U+0080 to U+009F) in any of them; a report ends by pointing to the
// help flag; a tip names only a long flag of the command; arguments after the
// deciding one change nothing. The flags' names and texts come from the
// command definition (their one source); what meeting each does is this
// model's own reading, one case per action.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_spec.h"
#include "cli/interpret.h"
#include "e2e/expected_facts.h"
#include "fuzz_check.h"
#include "output/error_report.h"
#include "output/styled_text.h"
#include "program_name.h"
#include "reference_escape_filter.h"
#include "reference_utf8.h"
#include "text/code_point.h"
#include "text/utf8.h"

namespace {

// Where the expected bytes of a failed comparison come from.
constexpr std::string_view MODEL_FILE =
    "the model of fuzz/interpret_fuzzer.cc, its styles from tests/e2e/expected_output.cc";

enum class Kind { Success, Help, Version, UnexpectedArgument, UnexpectedValue };

struct Expectation {
  Kind kind = Kind::Success;
  std::size_t decided_by = 0;  // index of the deciding argument
  bool after_separator = false;
};

// A flag of the command as the model knows it.
struct ModelFlag {
  std::string short_form;  // "-h", or empty
  std::string long_name;   // "help", or empty
  Kind kind;               // what meeting it gives
};

// What meeting a flag with this action gives. A new action fails to compile
// here (-Wswitch) until the model knows what it does.
Kind kind_of_action(bw::FlagAction action) {
  switch (action) {
    case bw::FlagAction::ShowHelp: return Kind::Help;
    case bw::FlagAction::ShowVersion: return Kind::Version;
  }
  FUZZ_CHECK(false);
  return Kind::Success;
}

// The definition's facts the model reads: the flags, the help flag's long
// form, and the version line.
struct Model {
  std::vector<ModelFlag> flags;
  std::string help_flag;
};

Model make_model() {
  bw::CommandSpec command = bw::cli_command_spec();
  command.complete();
  Model model;
  for (const bw::FlagSpec& flag : command.flags()) {
    ModelFlag entry{.short_form = "", .long_name = "", .kind = kind_of_action(flag.action)};
    if (flag.short_name) {
      bw::Text form("-");
      bw::append_code_point(form, *flag.short_name);
      entry.short_form = std::string(form.view());
    }
    if (flag.long_name) entry.long_name = std::string(*flag.long_name);
    if (entry.kind == Kind::Help && model.help_flag.empty())
      model.help_flag = "--" + entry.long_name;
    model.flags.push_back(entry);
  }
  return model;
}

const Model& model() {
  static const Model made = make_model();
  return made;
}

// The grammar of this command, read plainly: the first separator is skipped
// once, and the first argument after it that is not one decides. No flag
// takes a value.
Expectation expected_outcome(const std::vector<std::string>& argv) {
  bool after_separator = false;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    if (!after_separator && arg == "--") {
      after_separator = true;
      continue;
    }
    Kind kind = Kind::UnexpectedArgument;
    if (!after_separator && arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      const std::size_t equals = arg.find('=');
      const std::string name =
          arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
      for (const ModelFlag& flag : model().flags) {
        if (flag.long_name.empty() || name != flag.long_name) continue;
        kind = equals != std::string::npos ? Kind::UnexpectedValue : flag.kind;
        break;
      }
    } else if (!after_separator && arg.size() >= 2 && arg[0] == '-') {
      for (const ModelFlag& flag : model().flags) {
        if (flag.short_form.empty() || !arg.starts_with(flag.short_form)) continue;
        kind = flag.kind;
        break;
      }
    }
    return {kind, i, after_separator};
  }
  return {};
}

Kind kind_of(const bw::ParseOutcome& outcome) {
  if (outcome.is_success()) return Kind::Success;
  switch (outcome.error().kind) {
    case bw::UsageErrorKind::HelpRequested: return Kind::Help;
    case bw::UsageErrorKind::VersionRequested: return Kind::Version;
    case bw::UsageErrorKind::UnexpectedArgument: return Kind::UnexpectedArgument;
    case bw::UsageErrorKind::UnexpectedValue: return Kind::UnexpectedValue;
  }
  FUZZ_CHECK(false);
  return Kind::Success;
}

// Interprets like the entry point: the binary name from element 0, then the
// arguments from element 1.
bw::ParseOutcome interpret(const std::vector<std::string>& argv) {
  std::vector<const char*> pointers;
  for (const std::string& arg : argv) pointers.push_back(arg.c_str());
  pointers.push_back(nullptr);
  bw::CommandSpec command = bw::cli_command_spec();
  if (!argv.empty()) {
    const std::optional<std::string_view> component = bw::last_path_component(argv[0]);
    if (component && bw::is_valid_utf8(*component)) command.bin_name.emplace(*component);
  }
  return bw::interpret_arguments(command, bw::ArgumentList(argv.size(), pointers.data()), 1);
}

// The text the exit path writes for a failure, colour on.
std::string rendered(const bw::ParseOutcome& outcome) {
  if (outcome.is_success()) return "";
  const bw::UsageError& error = outcome.error();
  if (error.message) return std::string(error.message->bytes());
  return std::string(bw::render_error_report(error).bytes());
}

std::string plain(const bw::ParseOutcome& outcome) {
  if (outcome.is_success()) return "";
  const bw::UsageError& error = outcome.error();
  const bw::StyledText report = error.message ? *error.message : bw::render_error_report(error);
  return std::string(bw::plain_text(report).view());
}

bool holds_dropped_control(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool control = byte < 0x20 || byte == 0x7F;
    if (control && c != '\t' && c != '\n' && c != '\f' && c != '\r') return true;
  }
  return false;
}

// What a report shows for the deciding argument, read plainly.
std::string expected_invalid_arg(const std::string& arg, bool after_separator) {
  if (after_separator || arg.size() < 2 || arg[0] != '-') return fuzz::lossy_utf8(arg);
  if (arg[1] == '-') {
    return "--" + fuzz::lossy_utf8(std::string_view(arg).substr(2, arg.find('=') - 2));
  }
  const std::string_view letters = std::string_view(arg).substr(1);
  const fuzz::DecodedPrefix first = fuzz::decode_front(letters);
  if (!first.valid) return "-" + fuzz::lossy_utf8(letters);
  return "-" + std::string(letters.substr(0, first.length));
}

// What the simple filter keeps of `text`, filtered on its own: how a typed
// piece is inserted, and how a whole text looks with colour off.
std::string stripped(std::string_view text) {
  std::string kept;
  for (const std::string_view run : fuzz::reference_runs(text)) kept.append(run);
  return kept;
}

// What the filter keeps of the binary name, or the command's name when no
// name was recorded or nothing of it is kept.
std::string usage_name(const std::vector<std::string>& argv) {
  if (argv.empty()) return "brimwhistle";
  const std::optional<std::string_view> component = bw::last_path_component(argv[0]);
  if (!component || !fuzz::is_valid_utf8(*component)) return "brimwhistle";
  const std::string kept = stripped(*component);
  return kept.empty() ? "brimwhistle" : kept;
}

// The palette's sequences around a piece of one of the roles a report uses,
// from the tests' expected facts.
std::string in_style(std::string_view piece, std::string_view start, bool color) {
  return color ? e2e::styled(start, piece) : std::string(piece);
}
using e2e::ERROR_STYLE;
using e2e::INVALID_STYLE;
using e2e::LITERAL_STYLE;
using e2e::USAGE_STYLE;
using e2e::VALID_STYLE;

std::string usage_line(const std::vector<std::string>& argv, std::string_view flag, bool color) {
  std::string line = in_style("Usage:", USAGE_STYLE, color) + " " +
                     in_style(usage_name(argv), LITERAL_STYLE, color);
  if (!flag.empty()) line += " " + in_style(flag, LITERAL_STYLE, color);
  return line;
}

// The whole report, coloured or plain, composed independently.
std::string expected_report(const std::vector<std::string>& argv, const Expectation& expected,
                            std::string_view suggestion, bool color) {
  const std::string& arg = argv[expected.decided_by];
  const std::string closing = "\n\nFor more information, try '" +
                              in_style(model().help_flag, LITERAL_STYLE, color) + "'.\n";
  std::string report = in_style("error:", ERROR_STYLE, color) + " ";
  if (expected.kind == Kind::UnexpectedValue) {
    const std::string flag = arg.substr(0, arg.find('='));
    const std::string value = stripped(fuzz::lossy_utf8(arg.substr(arg.find('=') + 1)));
    return report + "unexpected value '" + in_style(value, INVALID_STYLE, color) + "' for '" +
           in_style(flag, LITERAL_STYLE, color) + "' found; no more were expected\n\n" +
           usage_line(argv, flag, color) + closing;
  }
  report += "unexpected argument '" +
            in_style(stripped(expected_invalid_arg(arg, expected.after_separator)), INVALID_STYLE,
                     color) +
            "' found";
  if (!suggestion.empty()) {
    report += "\n\n  " + in_style("tip:", VALID_STYLE, color) + " a similar argument exists: '" +
              in_style(suggestion, VALID_STYLE, color) + "'";
  }
  return report + "\n\n" + usage_line(argv, suggestion, color) + closing;
}

void check_report(const bw::UsageError& error, const std::vector<std::string>& argv,
                  const Expectation& expected, std::string_view colored, std::string_view plain) {
  const std::string& arg = argv[expected.decided_by];
  FUZZ_CHECK(!error.message);
  FUZZ_CHECK(error.details.invalid_arg && error.details.usage_line);
  if (expected.kind == Kind::UnexpectedValue) {
    FUZZ_CHECK(!error.details.suggested_flag);
    FUZZ_SAME_BYTES(error.details.invalid_value->view(),
                    stripped(fuzz::lossy_utf8(arg.substr(arg.find('=') + 1))), MODEL_FILE);
    FUZZ_SAME_BYTES(error.details.invalid_arg->view(), arg.substr(0, arg.find('=')), MODEL_FILE);
  } else {
    FUZZ_CHECK(!error.details.invalid_value);
    FUZZ_SAME_BYTES(error.details.invalid_arg->view(),
                    stripped(expected_invalid_arg(arg, expected.after_separator)), MODEL_FILE);
  }
  std::string_view suggestion;
  if (error.details.suggested_flag) {
    suggestion = error.details.suggested_flag->view();
    bool names_a_flag = false;
    for (const ModelFlag& flag : model().flags) {
      names_a_flag |= !flag.long_name.empty() && suggestion == "--" + flag.long_name;
    }
    FUZZ_CHECK(names_a_flag);
    FUZZ_CHECK(expected.kind == Kind::UnexpectedArgument);
    FUZZ_CHECK(!expected.after_separator && arg.starts_with("--"));
  }
  FUZZ_SAME_BYTES(colored, expected_report(argv, expected, suggestion, true), MODEL_FILE);
  FUZZ_SAME_BYTES(plain, expected_report(argv, expected, suggestion, false), MODEL_FILE);
  FUZZ_CHECK(plain.ends_with("'" + model().help_flag + "'.\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool color = (data[0] & 1) != 0;
  const std::string_view elements(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> argv;
  if (!elements.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t nul = elements.find('\0', start);
      argv.emplace_back(elements.substr(start, nul - start));
      if (nul == std::string_view::npos) break;
      start = nul + 1;
    }
  }

  const bw::ParseOutcome outcome = interpret(argv);
  const Expectation expected = expected_outcome(argv);
  FUZZ_CHECK(kind_of(outcome) == expected.kind);
  if (outcome.is_success()) return 0;

  const bw::UsageError& error = outcome.error();
  const std::string styled = rendered(outcome);
  const std::string plain_form = plain(outcome);
  FUZZ_CHECK(error.help_flag && error.help_flag->view() == model().help_flag);
  // What the writer would send: the text unchanged with colour on, its kept
  // runs with colour off.
  const std::string& written = color ? styled : plain_form;
  FUZZ_CHECK(!written.empty());
  FUZZ_CHECK(fuzz::is_valid_utf8(written));
  FUZZ_CHECK(!holds_dropped_control(color ? e2e::without_style_sequences(written) : written));
  FUZZ_CHECK(!fuzz::holds_utf8_c1(styled) && !fuzz::holds_utf8_c1(plain_form));
  const bool report = !error.message;
  if (color && report) {
    FUZZ_CHECK(written.starts_with(in_style("error:", ERROR_STYLE, true) + " "));
    FUZZ_CHECK(written.ends_with("\n\nFor more information, try '" +
                                 in_style(model().help_flag, LITERAL_STYLE, true) + "'.\n"));
  }

  if (expected.kind == Kind::Help || expected.kind == Kind::Version) {
    FUZZ_CHECK(error.message && !error.details.invalid_arg && !error.details.usage_line);
    if (expected.kind == Kind::Version) {
      FUZZ_SAME_BYTES(plain_form, e2e::VERSION_LINE, e2e::EXPECTED_FILE);
    } else {
      FUZZ_CHECK(plain_form.find("\n" + usage_line(argv, "", false) + "\n") != std::string::npos);
      FUZZ_CHECK(styled.find("\n" + usage_line(argv, "", true) + "\n") != std::string::npos);
      for (const ModelFlag& flag : model().flags) {
        const std::string listed =
            "  " + (flag.short_form.empty() ? "" : flag.short_form + ", ") + "--" + flag.long_name;
        FUZZ_CHECK(plain_form.find(listed) != std::string::npos);
      }
    }
  } else {
    check_report(error, argv, expected, styled, plain_form);
  }

  // Whatever follows the deciding argument is never read.
  std::vector<std::string> decided(argv.begin(),
                                   argv.begin() + static_cast<long>(expected.decided_by) + 1);
  FUZZ_SAME_BYTES(rendered(interpret(decided)), styled, MODEL_FILE);
  for (const char* junk : {"--help", "-V", "--", "--verison", "\xFF"}) decided.emplace_back(junk);
  decided.insert(decided.end(), argv.begin(), argv.end());
  FUZZ_SAME_BYTES(rendered(interpret(decided)), styled, MODEL_FILE);
  return 0;
}
