// SPDX-License-Identifier: MIT
// A real terminal emulator judges what typed text does once it reaches a
// terminal: the program's whole output, on a terminal with colour, on a
// terminal without, and on a pipe with colour forced, goes to libvterm, which
// decodes UTF-8 before it parses, as most terminals do. Hostile typed text in
// every place it appears must set no title or icon name, change no mode, draw
// nothing but what the program shows of it, and make the terminal send
// nothing back. Our own model of the filter plays no part in the verdict.
#include <vterm.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

constexpr int ROWS = 40;
constexpr int COLUMNS = 200;  // no line of a report or the help page wraps

// A libvterm terminal that records every property set on it (title, icon
// name, cursor visibility, alternate screen, mouse, reverse video, cursor
// shape and blink) and every byte it sends back.
class JudgeTerminal {
 public:
  JudgeTerminal() : vt_(vterm_new(ROWS, COLUMNS)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
    // Only what is fed from now on is recorded, not the reset's own settings.
    callbacks_.settermprop = &JudgeTerminal::record_property;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_output_set_callback(vt_, &JudgeTerminal::record_reply, this);
  }
  ~JudgeTerminal() { vterm_free(vt_); }
  JudgeTerminal(const JudgeTerminal&) = delete;
  JudgeTerminal& operator=(const JudgeTerminal&) = delete;

  // Feeds what a program wrote as a terminal's line discipline passes it
  // on: each line feed as carriage return and line feed (ONLCR).
  void feed_output(std::string_view written) {
    std::string passed;
    for (const char c : written)
      passed += c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1);
    feed(passed);
  }

  void feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  // The screen's text: each row without its trailing blanks, rows joined by
  // line feeds.
  std::string text() const {
    const VTermRect all = {0, ROWS, 0, COLUMNS};
    std::string text(static_cast<std::size_t>(ROWS * (COLUMNS * 4 + 1)), '\0');
    text.resize(vterm_screen_get_text(screen_, text.data(), text.size(), all));
    return text;
  }

  VTermPos cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
    return position;
  }

  // Acts as a user and a program would after our output, in ways whose
  // result depends on the terminal's modes: keys the keyboard modes change
  // (cursor keys, keypad, Enter), a paste, a change of focus, text whose
  // drawing the screen modes and the character set change (wrapping, insert
  // and newline modes, the origin and scroll region of an absolute move),
  // and a cursor position report. Returns what the terminal sent back.
  std::string probe() {
    replies_.clear();
    vterm_keyboard_key(vt_, VTERM_KEY_UP, VTERM_MOD_NONE);
    vterm_keyboard_key(vt_, VTERM_KEY_KP_1, VTERM_MOD_NONE);
    vterm_keyboard_key(vt_, VTERM_KEY_ENTER, VTERM_MOD_NONE);
    vterm_keyboard_start_paste(vt_);
    vterm_keyboard_unichar(vt_, 'v', VTERM_MOD_NONE);
    vterm_keyboard_end_paste(vt_);
    vterm_state_focus_in(vterm_obtain_state(vt_));
    feed(std::string(COLUMNS + 5, 'q') + "\rx\nlq\x1b[3;1Hj\x1b[6n");
    return replies_;
  }

  const std::vector<std::string>& properties() const { return properties_; }
  const std::string& replies() const { return replies_; }

 private:
  static int record_property(VTermProp property, VTermValue* value, void* user) {
    auto* self = static_cast<JudgeTerminal*>(user);
    std::string entry = "property " + std::to_string(property) + " = ";
    switch (vterm_get_prop_type(property)) {
      case VTERM_VALUETYPE_STRING: entry += value->string != nullptr ? value->string : ""; break;
      case VTERM_VALUETYPE_BOOL: entry += value->boolean != 0 ? "on" : "off"; break;
      default: entry += std::to_string(value->number); break;
    }
    self->properties_.push_back(entry);
    return 1;
  }

  static void record_reply(const char* bytes, size_t size, void* user) {
    static_cast<JudgeTerminal*>(user)->replies_.append(bytes, size);
  }

  VTerm* vt_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  std::vector<std::string> properties_;
  std::string replies_;
};

// What the screen shows once `text`, which ends with a line feed and has
// no line wider than the screen, is written on a cleared one.
std::string screen_of(std::string_view text) {
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return std::string(text) + std::string(static_cast<std::size_t>(ROWS - 1 - lines), '\n');
}

// Everything the judge sees of a run's output: what the output itself did,
// then what the probe shows of the modes it left.
struct Verdict {
  std::vector<std::string> properties;
  std::string replies;
  std::string screen;
  int cursor_row = 0;
  int cursor_column = 0;
  std::string probe_replies;
  std::string probed_screen;
  friend bool operator==(const Verdict&, const Verdict&) = default;
};

// Feeds a run's standard output, then its standard error, to a fresh terminal.
Verdict judge(std::string_view out, std::string_view err) {
  JudgeTerminal terminal;
  terminal.feed_output(out);
  terminal.feed_output(err);
  Verdict verdict;
  verdict.properties = terminal.properties();
  verdict.replies = terminal.replies();
  verdict.screen = terminal.text();
  const VTermPos cursor = terminal.cursor();
  verdict.cursor_row = cursor.row;
  verdict.cursor_column = cursor.col;
  verdict.probe_replies = terminal.probe();
  verdict.probed_screen = terminal.text();
  return verdict;
}

// The judge is not blind: each change it looks for, made by bytes between
// two lines of text, gives another verdict than the two lines alone.
TEST(TerminalJudge, SeesEachChangeItLooksFor) {
  const char* const CHANGES[] = {
      "\x1b]0;title\x07",    // window title
      "\x1b]1;icon\x07",     // icon name
      "\x1b[?1049h",         // alternate screen
      "\x1b[?25l",           // cursor hidden
      "\x1b[?5h",            // reverse video
      "\x1b[?1000h",         // mouse reports
      "\x1b[6n",             // a reply: the cursor position
      "\x1b[c",              // a reply: the device attributes
      "\x1b[?1h",            // cursor keys
      "\x1b=",               // keypad
      "\x1b[?2004h",         // bracketed paste
      "\x1b[?1004h",         // focus reports
      "\x1b[20h",            // newline mode
      "\x1b[4h",             // insert mode
      "\x1b[?7l",            // no wrapping
      "\x1b[2;30r\x1b[?6h",  // origin mode in a scroll region
      "\x1b(0",              // line-drawing characters
      "\x1b[2J",             // erased screen
      "\xC2\x85\xC2\x85",    // C1 controls written in UTF-8 move the cursor
  };
  const Verdict plain = judge("x\ny\n", "");
  EXPECT_SAME_BYTES(plain.screen, screen_of("x\ny\n"));
  for (const char* change : CHANGES) {
    SCOPED_TRACE(describe_args({change}));
    EXPECT_FALSE(judge("x\n" + std::string(change) + "y\n", "") == plain);
  }
}

// One hostile text of each kind, and what the program shows of it: as the
// name of a long flag or the value of one (shown), as a short cluster (only
// the first letter is quoted), and as the program name (the command's own
// name when the text is not UTF-8 or nothing of it is kept).
struct Hostile {
  const char* kind;
  std::string text;
  std::string shown;
  std::string cluster_shown;
  std::string name_shown;
};

std::vector<Hostile> hostile_texts() {
  std::string many_c1;
  for (int i = 0; i < 40; ++i) many_c1 += "\xC2\x85";
  const std::string fffd(REPLACEMENT);
  const std::string raw_shown = fffd + "6n" + fffd + "0;PWNED" + fffd + "A";
  // clang-format off
  return {
      {"7-bit sequences", "\x1b]0;PWNED\x07\x1b[?1049h\x1b[?25l\x1b[6n\x1b[2JA", "A", "-", "A"},
      // An undecodable first letter: the whole cluster is quoted.
      {"raw 8-bit bytes", "\x9b" "6n\x9d" "0;PWNED\x9c" "A", raw_shown, "-" + raw_shown,
       "brimwhistle"},
      {"C1 controls in UTF-8",
       "\xC2\x9D" "0;PWNED\xC2\x9C\xC2\x9B" "6n\xC2\x9B?25l\xC2\x9B?1049h\xC2\x9B" "2J"
       "\xC2\x90q\xC2\x9C" "A",
       "A", "-", "A"},
      // Nothing of it is kept: the program name gives way to the command's.
      {"an unterminated string", "\xC2\x9D" "2;PWNED", "", "-", "brimwhistle"},
      {"a long one", many_c1 + "\xC2\x9D" "0;" + std::string(3000, 'T') + "\x07" "A", "A", "-",
       "A"},
  };
  // clang-format on
}

// A place typed text appears, and what the program then writes.
struct Place {
  const char* name;
  Invocation (*invocation)(const std::string& text);
  std::string (*expected)(const Hostile& hostile);
  int status;
};

const Place PLACES[] = {
    {"long flag", [](const std::string& text) { return program_with({"--" + text}); },
     [](const Hostile& h) { return unexpected_argument_report("--" + h.shown); }, 2},
    {"value", [](const std::string& text) { return program_with({"--help=" + text}); },
     [](const Hostile& h) { return unexpected_value_report("--help", h.shown); }, 2},
    {"short cluster", [](const std::string& text) { return program_with({"-" + text}); },
     [](const Hostile& h) { return unexpected_argument_report(h.cluster_shown); }, 2},
    {"program name",
     [](const std::string& text) {
       Invocation invocation = program_with({"--help"});
       invocation.argv[0] = "/opt/bin/" + text;
       return invocation;
     },
     [](const Hostile& h) { return help_page(h.name_shown); }, 0},
};

struct Destination {
  const char* name;
  std::vector<std::string> env;
  Stream stream;
};

const Destination DESTINATIONS[] = {
    {"a terminal with colour", {"TERM=xterm"}, Stream::Terminal},
    {"a terminal without colour", {"TERM=xterm", "NO_COLOR=1"}, Stream::Terminal},
    {"a pipe, colour forced", {"CLICOLOR_FORCE=1"}, Stream::Pipe},
};

TEST(TerminalJudge, HostileTypedTextNeverActsOnTheTerminal) {
  for (const Hostile& hostile : hostile_texts()) {
    for (const Place& place : PLACES) {
      const std::string expected = place.expected(hostile);
      const Verdict ours = judge(expected, "");
      for (const Destination& to : DESTINATIONS) {
        SCOPED_TRACE(std::string(hostile.kind) + " as the " + place.name + " on " + to.name);
        Invocation invocation = place.invocation(hostile.text);
        invocation.env = to.env;
        invocation.out = to.stream;
        invocation.err = to.stream;
        const RunResult run = run_program(invocation);
        EXPECT_EQ(run.ending, exited(place.status));

        const Verdict verdict = judge(run.out, run.err);
        EXPECT_EQ(verdict.properties, std::vector<std::string>{});
        EXPECT_SAME_BYTES(verdict.replies, "");
        EXPECT_SAME_BYTES(verdict.screen, screen_of(expected));
        EXPECT_EQ(verdict.cursor_row, std::count(expected.begin(), expected.end(), '\n'));
        EXPECT_EQ(verdict.cursor_column, 0);
        // Modes libvterm keeps to itself show in what comes after.
        EXPECT_SAME_BYTES(verdict.probe_replies, ours.probe_replies);
        EXPECT_SAME_BYTES(verdict.probed_screen, ours.probed_screen);
      }
    }
  }
}

}  // namespace
}  // namespace e2e
