// SPDX-License-Identifier: MIT
#include "docs.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "cli/suggest.h"
#include "color_rules.h"
#include "exit_status.h"
#include "output/help.h"
#include "text/code_point.h"

namespace bw {
namespace {

// Joins texts. Used instead of `"literal" + std::string`, for which g++ 12
// reports a false -Wrestrict at -O2.
std::string concat(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) joined += part;
  return joined;
}

std::string short_form(const FlagSpec& flag) {
  Text form("-");
  append_code_point(form, *flag.short_name);
  return std::string(form.view());
}

// The flag's spellings on the command line: "-h", "--help", or either alone.
std::vector<std::string> forms_of(const FlagSpec& flag) {
  std::vector<std::string> forms;
  if (flag.short_name) forms.push_back(short_form(flag));
  if (flag.long_name) forms.push_back(concat({"--", *flag.long_name}));
  return forms;
}

// The text a reader of the manual page wants: the long one if any.
std::string_view description_of(const FlagSpec& flag) {
  return flag.long_help.value_or(flag.help.value_or(""));
}

// The text for a completion menu: the short one if any.
std::string_view summary_of(const FlagSpec& flag) {
  return flag.help.value_or(flag.long_help.value_or(""));
}

std::string_view about_of(const CommandSpec& command) {
  return command.long_about.value_or(command.about.value_or(""));
}

// A quoted macro argument: roff text with its double quotes escaped too.
std::string roff_argument(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : roff_escape(text)) {
    if (c == '"') {
      quoted += "\\(dq";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string bold(std::string_view text) { return concat({"\\fB", roff_escape(text), "\\fR"}); }

std::string ascii_upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// A paragraph with a hanging tag: .TP, the tag line, then the body.
void append_tagged(std::string& page, std::string_view tag_line, std::string_view body) {
  page += ".TP\n";
  page += tag_line;
  page += '\n';
  page += body;
  page += '\n';
}

void append_exit_status(std::string& page, const CommandSpec& command) {
  page += ".SH \"EXIT STATUS\"\n";
  for (const StatusMeaning& entry : exit_status_meanings(command)) {
    append_tagged(page, bold(std::to_string(entry.status)), roff_escape(entry.meaning));
  }
}

// How a document marks a variable's name or value: Markdown code or roff bold.
enum class Markup : unsigned char { Markdown, Roff };

std::string marked(std::string_view text, Markup markup) {
  return markup == Markup::Markdown ? concat({"`", text, "`"}) : bold(text);
}

std::string words(std::string_view text, Markup markup) {
  return markup == Markup::Markdown ? std::string(text) : roff_escape(text);
}

// The sentence of colour rule `index`. Two of its words follow from the rules
// before it: a rule that colours before the terminal test is asked colours a
// pipe or a file too, and a variable that an earlier rule tested for one
// value is now "set to anything else".
std::string color_rule_sentence(std::size_t index, Markup markup) {
  using color_rules::RULES;
  using color_rules::Test;
  const color_rules::Rule& rule = RULES[index];
  bool before_terminal_test = true;
  bool value_tested_before = false;
  for (std::size_t i = 0; i < index; ++i) {
    before_terminal_test &= RULES[i].test != Test::NotTerminal;
    value_tested_before |= RULES[i].test == Test::Exactly && RULES[i].variable == rule.variable;
  }
  std::string result = rule.colored ? "coloured" : "plain";
  if (rule.colored && before_terminal_test) result += ", even on a pipe or file";
  result = words(concat({result, "."}), markup);
  const std::string name = marked(rule.variable, markup);
  switch (rule.test) {
    case Test::SetNotEmpty: return concat({name, words(" set and not empty: ", markup), result});
    case Test::Exactly:
      return concat({name, words(" is exactly ", markup), marked(rule.value, markup),
                     words(": ", markup), result});
    case Test::SetNot:
      return concat({name, words(" set and not ", markup), marked(rule.value, markup),
                     words(": ", markup), result});
    case Test::Set:
      return concat({name,
                     words(value_tested_before ? " set to anything else (even empty): "
                                               : " set (even empty): ",
                           markup),
                     result});
    case Test::NotTerminal:
      return concat({words("The stream is not a terminal: ", markup), result});
    case Test::Otherwise: return concat({words("Otherwise ", markup), result});
  }
  return "";
}

void append_environment(std::string& page) {
  page += ".SH ENVIRONMENT\n";
  page += roff_escape(
      "Output is coloured with ANSI escape sequences or written plain, decided for standard "
      "output and standard error separately by the first of these rules that applies:");
  page += '\n';
  page += render_color_rules_roff();
  page += ".PP\n";
  page += roff_escape(
      "Plain output has every escape sequence removed, and every control character but tab, line "
      "feed, form feed and carriage return (DEL and the C1 controls U+0080 to U+009F among them). "
      "One of those four inside an escape sequence is kept and ends the sequence there: the rest "
      "of it is shown as text, without its ESC. Text from the command line (an argument or value "
      "that an error report quotes, the program name) goes through the same filter whether output "
      "is coloured or not, so it sets no colour, title or terminal mode and makes the terminal "
      "answer nothing; a program name of which nothing is kept shows as the command's own name. "
      "What typed text can still do is what the four controls it keeps do: start new lines, move "
      "to a tab stop, or return the cursor to the start of the line and write over the report's "
      "own words on the screen.");
  page += '\n';
}

// The program's SIMILARITY_THRESHOLD in the fewest digits that read back as it.
std::string similarity_threshold_text() {
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, SIMILARITY_THRESHOLD);
  return std::string(digits, written.ptr);
}

// Wraps `text` in single quotes for a POSIX shell.
std::string shell_quote(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// The name of a shell function for this command: non-identifier bytes become
// underscores.
std::string function_name(std::string_view command_name) {
  std::string name = "_";
  for (const char c : command_name) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += word ? c : '_';
  }
  return name;
}

// A description inside an _arguments "[...]" item, before shell quoting.
std::string zsh_description(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\\' || c == '[' || c == ']') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// A fish single-quoted string.
std::string fish_quote(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\\' || c == '\'') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

// Why the completions offer flags for the first argument only. Every
// argument but a lone "--" ends the walk over the arguments: a flag with its
// request (each FlagAction is one), any other word with a usage error. After
// "--" every word is one the command rejects, for it takes no operands.
constexpr std::string_view FIRST_ARGUMENT_ONLY =
    "The first argument decides the outcome: no argument after it is read.";

// The first flag with `action`, if any.
const FlagSpec* flag_with(const CommandSpec& command, FlagAction action) {
  for (const FlagSpec& flag : command.flags()) {
    if (flag.action == action) return &flag;
  }
  return nullptr;
}

// The way a reader types the flag: its long form if it has one.
std::string typed_form(const FlagSpec& flag) { return forms_of(flag).back(); }

// What the manual page says about a flag beyond its help text. A new action
// that lets the walk over the arguments go on also changes the completions,
// which offer flags for the first argument only (FIRST_ARGUMENT_ONLY).
std::string details_of(const FlagSpec& flag) {
  const std::string_view then =
      "written on standard output; the program then exits with status 0 without looking at "
      "the arguments that follow.";
  switch (flag.action) {
    case FlagAction::ShowHelp:
      return concat({"the about text, the usage line and the list of options, ", then});
    // No version number here: readers of manual pages such as fish's take a
    // full stop for the end of a sentence (EXAMPLES shows the line).
    case FlagAction::ShowVersion:
      return concat({"one line with the name and the version of the program, ", then});
  }
  return "";
}

// A run that meets the flag and succeeds, for the exit status 0.
std::string_view success_of(FlagAction action) {
  switch (action) {
    case FlagAction::ShowHelp: return "a help request (the help page on standard output)";
    case FlagAction::ShowVersion: return "a version request (the version line on standard output)";
  }
  return "";
}

// The long name with the two letters in its middle swapped: a typing slip.
std::string mistyped(std::string_view long_name) {
  std::string typo(long_name);
  if (typo.size() >= 2) {
    const std::size_t middle = (typo.size() - 1) / 2;
    std::swap(typo[middle], typo[middle + 1]);
  }
  return typo;
}

void append_examples(std::string& page, const CommandSpec& command) {
  const std::string name(command.name);
  page += ".SH EXAMPLES\n";
  append_tagged(page, bold(name), roff_escape("Prints nothing and exits with status 0."));
  if (const FlagSpec* help = flag_with(command, FlagAction::ShowHelp)) {
    const std::string run = concat({name, " ", typed_form(*help)});
    append_tagged(page, bold(run),
                  roff_escape("Prints the help page on standard output and exits with status 0."));
    append_tagged(page, bold(concat({"NO_COLOR=1 ", run})),
                  roff_escape("Prints the same help page without colour, even to a terminal that "
                              "would show it coloured."));
  }
  if (const FlagSpec* version = flag_with(command, FlagAction::ShowVersion)) {
    append_tagged(page, bold(concat({name, " ", typed_form(*version)})),
                  roff_escape(concat({"Prints \"", name, " ", command.version.value_or(""),
                                      "\" on standard output and exits with status 0."})));
    if (version->long_name) {
      const std::string typo = concat({"--", mistyped(*version->long_name)});
      append_tagged(
          page, bold(concat({name, " ", typo})),
          roff_escape(concat({"A usage error: reports on standard error that ", typo,
                              " was not expected, with a tip naming ", typed_form(*version),
                              ", the usage line and a pointer to the help page, and exits with "
                              "status 2."})));
    }
  }
}

void append_see_also(std::string& page) {
  page += ".SH \"SEE ALSO\"\n";
  page += ".BR console_codes (4),\n";
  page += ".BR environ (7)\n";
  page += ".PP\n";
  page += roff_escape("The NO_COLOR convention: https://no-color.org/");
  page += '\n';
}

}  // namespace

std::string roff_escape(std::string_view text) {
  std::string out;
  bool line_start = true;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length = 1;
    const char32_t c = decode_first_code_point(text.substr(i), &length);
    i += length;
    if (c == U'\n') {
      if (line_start) out += ".PP";
      out += '\n';
      line_start = true;
      continue;
    }
    if (line_start && c == U'.') out += "\\&";
    line_start = false;
    switch (c) {
      case U'\\': out += "\\e"; break;
      case U'-': out += "\\-"; break;
      case U'\'': out += "\\(aq"; break;
      case U'`': out += "\\(ga"; break;
      case U'^': out += "\\(ha"; break;
      case U'~': out += "\\(ti"; break;
      default:
        if (c < 0x80) {
          out += static_cast<char>(c);
        } else {
          char glyph[16];
          std::snprintf(glyph, sizeof glyph, "\\[u%04X]", static_cast<unsigned>(c));
          out += glyph;
        }
    }
  }
  return out;
}

std::vector<StatusMeaning> exit_status_meanings(const CommandSpec& command) {
  std::vector<std::string_view> runs = {"no arguments or only --"};
  std::vector<FlagAction> seen;
  const FlagListing listing(command);
  for (const FlagSpec* flag : listing.flags()) {
    if (std::find(seen.begin(), seen.end(), flag->action) != seen.end()) continue;
    seen.push_back(flag->action);
    runs.push_back(success_of(flag->action));
  }
  std::string success = "Success: ";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) success += i + 1 == runs.size() ? " or " : ", ";
    success += runs[i];
  }
  success += "; also when the reader of the output stopped reading early, as in a pipeline.";
  return {
      {STATUS_SUCCESS, success},
      {STATUS_FAILURE,
       "A failure that is not a usage error, reported on standard error as one line that begins "
       "with \"error: \" and says what failed and why: running out of memory, or a text that "
       "could not be written to standard output (a full disk, the file size limit, an output not "
       "open for writing)."},
      {STATUS_USAGE,
       "A usage error, reported on standard error; still 2 when the report cannot be written."},
  };
}

std::string render_exit_status_table(const CommandSpec& command) {
  std::string table = "| Status | Meaning |\n|---|---|\n";
  for (const StatusMeaning& entry : exit_status_meanings(command)) {
    table += concat({"| ", std::to_string(entry.status), " | ", entry.meaning, " |\n"});
  }
  return table;
}

std::string render_man_page(const CommandSpec& command, const ManualTexts& texts) {
  std::string page;
  const std::string title = concat({command.name, " ", command.version.value_or("")});
  // The date is digits and hyphens, which stay hyphens rather than minus signs.
  page += concat({".TH ", roff_argument(ascii_upper(command.name)), " 1 \"", texts.date, "\" ",
                  roff_argument(title), " \"User Commands\"\n"});
  // No word of the page is hyphenated, so an option such as --version is
  // never split at a line end. Turned off for the whole page rather than
  // marked word by word with \%: readers that parse the page, such as fish's
  // completion generator, take a mark inside an option's name for text and
  // find no option.
  page += ".nh\n";

  page += ".SH NAME\n";
  page += roff_escape(command.name) + " \\- " + roff_escape(texts.summary) + "\n";

  page += ".SH SYNOPSIS\n";
  page += bold(command.name) + "\n";
  const FlagListing listing(command);
  for (const FlagSpec* flag : listing.flags()) {
    // "[-V|--version]" is one word to groff, which breaks lines only at
    // spaces on this page.
    std::string choice;
    for (const std::string& form : forms_of(*flag)) {
      if (!choice.empty()) choice += '|';
      choice += bold(form);
    }
    page += concat({"[", choice, "]\n"});
  }

  page += ".SH DESCRIPTION\n";
  page += roff_escape(about_of(command)) + "\n";
  page += ".PP\n";
  page += roff_escape(concat(
      {"With no arguments, or only --, the program prints nothing and succeeds. An argument "
       "that is none of the options below is a usage error, reported on standard error with the "
       "usage line and, for a mistyped long option, the option meant: the one whose name is most "
       "similar to what was typed, when their Jaro similarity is above ",
       similarity_threshold_text(), "."}));
  page += '\n';

  page += ".SH OPTIONS\n";
  for (const FlagSpec* flag : listing.flags()) {
    std::string tag;
    for (const std::string& form : forms_of(*flag)) {
      if (!tag.empty()) tag += ", ";
      tag += bold(form);
    }
    append_tagged(page, tag, roff_escape(concat({description_of(*flag), ": ", details_of(*flag)})));
  }

  append_exit_status(page, command);
  append_environment(page);
  append_examples(page, command);
  append_see_also(page);
  page += ".SH COPYRIGHT\n";
  page += roff_escape(concat({"Copyright \u00A9 ", texts.date.substr(0, 4), " ",
                              texts.copyright_holder, ". Released under the MIT licence."}));
  page += '\n';
  return page;
}

std::string render_color_rules_markdown() {
  std::string list;
  for (std::size_t i = 0; i < std::size(color_rules::RULES); ++i) {
    list += concat({std::to_string(i + 1), ". ", color_rule_sentence(i, Markup::Markdown), "\n"});
  }
  return list;
}

std::string render_color_rules_roff() {
  std::string list;
  for (std::size_t i = 0; i < std::size(color_rules::RULES); ++i) {
    list += concat(
        {".IP \"", std::to_string(i + 1), ".\" 4\n", color_rule_sentence(i, Markup::Roff), "\n"});
  }
  return list;
}

std::string render_color_order_markdown() {
  std::string order;
  for (const color_rules::Rule& rule : color_rules::RULES) {
    std::string step;
    switch (rule.test) {
      case color_rules::Test::Otherwise: continue;
      case color_rules::Test::NotTerminal: step = "the terminal test"; break;
      case color_rules::Test::Exactly:
        step = concat({"`", rule.variable, "` (exactly `", rule.value, "`)"});
        break;
      case color_rules::Test::SetNotEmpty:
      case color_rules::Test::SetNot:
      case color_rules::Test::Set: step = concat({"`", rule.variable, "`"}); break;
    }
    order += concat({order.empty() ? "" : ", ", step});
  }
  return order;
}

std::string color_variable_list() {
  std::vector<std::string_view> names;
  for (const color_rules::Rule& rule : color_rules::RULES) {
    if (rule.variable.empty()) continue;
    if (std::find(names.begin(), names.end(), rule.variable) == names.end()) {
      names.push_back(rule.variable);
    }
  }
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
    list += names[i];
  }
  return list;
}

std::string package_summary(const CommandSpec& command) {
  std::string_view about = command.about.value_or("");
  const std::size_t colon = about.find(": ");
  if (colon != std::string_view::npos) about.remove_prefix(colon + 2);
  if (about.ends_with('.')) about.remove_suffix(1);
  return std::string(about);
}

std::string render_package_description(const CommandSpec& command, const ManualTexts& texts) {
  constexpr std::size_t WIDTH = 72;
  // The options as the help page lists them, so the description never names
  // a flag the program lacks.
  std::string options = "Options:";
  const FlagListing listing(command);
  for (const FlagSpec* flag : listing.flags()) {
    std::string forms;
    for (const std::string& form : forms_of(*flag)) forms += (forms.empty() ? "" : ", ") + form;
    options += concat(
        {" ", forms, " (", summary_of(*flag), ")", flag == listing.flags().back() ? "." : ";"});
  }
  // The variables from the colour rules, so that none is left out.
  const std::string colors =
      concat({"Output to a terminal is coloured, and follows ", color_variable_list(), "."});
  return concat({wrap_words(about_of(command), WIDTH), "\n\n",
                 wrap_words(concat({texts.package_details, " ", colors}), WIDTH), "\n\n",
                 wrap_words(options, WIDTH), "\n"});
}

std::string wrap_words(std::string_view text, std::size_t width) {
  std::string wrapped;
  std::size_t line_length = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      wrapped += '\n';
      line_length = 0;
      ++i;
      continue;
    }
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
    const std::string_view word = text.substr(i, end - i);
    if (line_length > 0 && line_length + 1 + word.size() > width) {
      wrapped += '\n';
      line_length = 0;
    }
    if (line_length > 0) {
      wrapped += ' ';
      ++line_length;
    }
    wrapped += word;
    line_length += word.size();
    i = end;
  }
  return wrapped;
}

std::string render_bash_completion(const CommandSpec& command) {
  const std::string function = function_name(command.name);
  std::string words;
  const FlagListing listing(command);
  for (const FlagSpec* flag : listing.flags()) {
    for (const std::string& form : forms_of(*flag)) words += concat({" ", shell_quote(form)});
  }
  return concat({"# bash completion for ", command.name,
                 ", generated from its command definition.\n", function,
                 "() {\n"
                 "  local cur=${COMP_WORDS[COMP_CWORD]} word\n"
                 "  COMPREPLY=()\n"
                 "  # ",
                 FIRST_ARGUMENT_ONLY,
                 "\n"
                 "  ((COMP_CWORD == 1)) || return 0\n"
                 "  for word in",
                 words,
                 "; do\n"
                 "    if [[ $word == \"$cur\"* ]]; then COMPREPLY+=(\"$word\"); fi\n"
                 "  done\n"
                 "}\n"
                 "complete -F ",
                 function, " ", shell_quote(command.name), "\n"});
}

std::string render_zsh_completion(const CommandSpec& command) {
  // Without -s: zsh would offer "-hV" for "-h", a letter the program never reads.
  std::string script = concat({"#compdef ", command.name, "\n# zsh completion for ", command.name,
                               ", generated from its command definition.\n# ", FIRST_ARGUMENT_ONLY,
                               "\n(( CURRENT == 2 )) || return 1\n_arguments"});
  const FlagListing listing(command);
  for (const FlagSpec* flag : listing.flags()) {
    const std::vector<std::string> forms = forms_of(*flag);
    const std::string description = concat({"[", zsh_description(summary_of(*flag)), "]"});
    for (const std::string& form : forms) {
      // Each spelling excludes all spellings of its flag, so none is offered twice.
      std::string excluded;
      for (const std::string& other : forms) excluded += (excluded.empty() ? "" : " ") + other;
      script += " \\\n  ";
      script += shell_quote(concat({"(", excluded, ")", form, description}));
    }
  }
  return script + "\n";
}

std::string render_fish_completion(const CommandSpec& command) {
  const std::string target = concat({"complete -c ", fish_quote(command.name)});
  std::string script = concat({"# fish completion for ", command.name,
                               ", generated from its command definition.\n# ", FIRST_ARGUMENT_ONLY,
                               "\n", target, " -f\n"});
  const FlagListing listing(command);
  for (const FlagSpec* flag : listing.flags()) {
    script += concat({target, " -n 'test (count (commandline -opc)) -eq 1'"});
    // -o, not -s: a short flag is offered as a word of its own, never
    // followed by another letter ("-hV"), which the program would not read.
    if (flag->short_name) script += concat({" -o ", fish_quote(short_form(*flag).substr(1))});
    if (flag->long_name) script += concat({" -l ", fish_quote(*flag->long_name)});
    script += concat({" -d ", fish_quote(summary_of(*flag)), "\n"});
  }
  return script;
}

}  // namespace bw
