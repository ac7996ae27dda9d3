// SPDX-License-Identifier: MIT
#include "output/help.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "output/usage.h"
#include "text/code_point.h"

namespace bw {
namespace {

constexpr std::string_view INDENT = "  ";
constexpr std::string_view FORM_SEPARATOR = ", ";
constexpr std::size_t MIN_FLAG_COLUMN = 2;
constexpr std::size_t SHORT_FORM_ROOM = 4;  // "-h" and ", "
constexpr std::string_view NO_SHORT_FORM = "    ";
static_assert(NO_SHORT_FORM.size() == SHORT_FORM_ROOM);
constexpr std::size_t COLUMN_GAP = 2;
constexpr int DEFAULT_DISPLAY_ORDER = 999;

std::size_t width_in_characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  }));
}

// A flag as the options list shows it: its long form (the display form, "--"
// and the name; empty without a long name), made once, and the width its two
// forms and their separator take.
struct ListedFlag {
  const FlagSpec* flag = nullptr;
  Text long_form;
  std::size_t width = 0;
};

ListedFlag listed(const FlagSpec& flag) {
  ListedFlag entry{
      .flag = &flag, .long_form = {}, .width = SHORT_FORM_ROOM - FORM_SEPARATOR.size()};
  if (flag.long_name) {
    append_flag_display_form(entry.long_form, flag);
    entry.width = width_in_characters(entry.long_form.view()) + SHORT_FORM_ROOM;
  }
  return entry;
}

// The short letter folded to lower case, then 0 for a lower-case ASCII letter
// and 1 for anything else, so "-h" sorts before "-H" and "-V" after "-h".
Text sort_key(const FlagSpec& flag) {
  Text key;
  if (flag.short_name) {
    const char32_t letter = *flag.short_name;
    const bool lower = letter >= U'a' && letter <= U'z';
    append_code_point(key, letter >= U'A' && letter <= U'Z' ? letter + (U'a' - U'A') : letter);
    key.push_back(lower ? '0' : '1');
  } else {
    key.append(*flag.long_name);
  }
  return key;
}

bool listed_before(const FlagSpec* a, const FlagSpec* b) {
  const int order_a = a->display_order.value_or(DEFAULT_DISPLAY_ORDER);
  const int order_b = b->display_order.value_or(DEFAULT_DISPLAY_ORDER);
  if (order_a != order_b) return order_a < order_b;
  return sort_key(*a).view() < sort_key(*b).view();
}

void append_flag_line(StyledText& page, const ListedFlag& entry, std::size_t flag_column,
                      bool long_texts) {
  const FlagSpec& flag = *entry.flag;
  page.append_plain(INDENT);
  if (flag.short_name) {
    Text short_form("-");
    append_code_point(short_form, *flag.short_name);
    page.append_styled(DEFAULT_PALETTE, StyleRole::Literal, short_form.view());
    if (flag.long_name) page.append_plain(FORM_SEPARATOR);
  } else {
    // Blank where the short form and separator would be, so every long form
    // starts in the same column and the help texts stay in theirs.
    page.append_plain(NO_SHORT_FORM);
  }
  if (flag.long_name) {
    page.append_styled(DEFAULT_PALETTE, StyleRole::Literal, entry.long_form.view());
  }
  const std::optional<std::string_view> text =
      long_texts && flag.long_help ? flag.long_help : flag.help;
  // Without a help text the line ends with the forms, not with padding.
  if (!text) return;
  for (std::size_t pad = flag_column + COLUMN_GAP - entry.width; pad > 0; --pad) {
    page.append_plain(" ");
  }
  page.append_plain(*text);
}

}  // namespace

FlagListing::FlagListing(const CommandSpec& command) {
  // Insertion sort: stable, and unlike std::stable_sort it never allocates.
  for (const FlagSpec& flag : command.flags()) {
    flags_[count_] = &flag;
    for (std::size_t j = count_++; j > 0 && listed_before(flags_[j], flags_[j - 1]); --j) {
      std::swap(flags_[j], flags_[j - 1]);
    }
  }
}

StyledText render_help_page(const CommandSpec& command, bool long_requested) {
  const bool long_texts = long_requested && command.long_help_exists;
  StyledText page;

  const std::optional<std::string_view> about =
      long_texts && command.long_about ? command.long_about : command.about;
  if (about) {
    page.append_plain(*about);
    page.append_plain("\n\n");
  }

  append_usage_line(page, command, {});
  page.append_plain("\n\n");

  page.append_styled(DEFAULT_PALETTE, StyleRole::Header, "Options:");
  page.append_plain("\n");

  const FlagListing listing(command);
  ListedFlag entries[CommandSpec::MAX_FLAGS];
  std::size_t count = 0;
  std::size_t flag_column = MIN_FLAG_COLUMN;
  for (const FlagSpec* flag : listing.flags()) {
    entries[count] = listed(*flag);
    flag_column = std::max(flag_column, entries[count++].width);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) page.append_plain("\n");
    append_flag_line(page, entries[i], flag_column, long_texts);
  }

  page.trim_end();
  page.append_plain("\n");
  return page;
}

StyledText render_version_line(const CommandSpec& command) {
  StyledText line;
  line.append_plain(command.name);
  line.append_plain(" ");
  line.append_plain(command.version.value_or(""));
  line.append_plain("\n");
  return line;
}

}  // namespace bw
