// SPDX-License-Identifier: MIT
// The program's entry point: build the command, record the binary name,
// interpret the arguments, and turn the outcome into output and a status.

#include "cli/command_spec.h"
#include "cli/interpret.h"
#include "exit_status.h"
#include "process.h"
#include "program_name.h"
#include "text/utf8.h"

#include <new>

namespace {

// Room for one T in the program's zero-filled data rather than on the stack.
// A run's largest values are the command definition (about 600 bytes) and
// the outcome (a UsageError holds its texts inline: about a kilobyte). On
// main's frame (2,272 bytes, then 112) they cost a stack page in most runs;
// here they lie in the page of the C library's own data, which every run
// touches anyway (tools/check_startup_floor.sh holds the writable data to
// two pages). With the outcomes built in place (cli/interpret.cc), a run's
// stack went from 2,792 to 632 bytes deep with no arguments, 6,864 to 1,184
// for --help, 5,768 to 816 for --version and 6,496 to 1,608 for --verison
// (bench/run; the static C floor: 552 to 568), and a run's page faults from
// 1.4 to 1.6 above that floor's to 0.1 to 0.3 (1.1 with no arguments, which
// reads read-only data and the floor does not). make() returns the value
// straight into this storage, never copied. Never destroyed, unless the
// caller says so: the process ends while it is in use.
template <class T>
class StaticSlot {
 public:
  template <class Make>
  T& make(Make&& make) {
    return *::new (static_cast<void*>(bytes_)) T(make());
  }

 private:
  alignas(T) unsigned char bytes_[sizeof(T)] = {};
};

constinit StaticSlot<bw::ParseOutcome> outcome_slot;
constinit StaticSlot<bw::CommandSpec> command_slot;

// The command definition lives only for the interpretation: the outcome owns
// everything that is printed afterwards.
bw::ParseOutcome interpret_command_line(bw::ArgumentList args) {
  bw::CommandSpec& command = command_slot.make(bw::cli_command_spec);
  // An empty path has no last component.
  const auto component = bw::last_path_component(args.program_path());
  if (component && bw::is_valid_utf8(*component)) command.bin_name.emplace(*component);
  bw::ParseOutcome outcome = bw::interpret_arguments(command, args, 1);
  command.~CommandSpec();
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  // The start-up set-up comes first, before anything can write: nothing runs
  // before main that writes (the program has no static constructor that does
  // work, which the start-up floor check holds it to, and the C library's
  // start-up writes nothing). Every C library calls main, whereas musl, for
  // one, runs no .preinit_array.
  bw::reopen_closed_standard_descriptors();
  bw::ignore_write_signals();
  bw::ParseOutcome& outcome = outcome_slot.make([argc, argv] {
    return interpret_command_line(
        bw::ArgumentList(argc < 0 ? 0 : static_cast<std::size_t>(argc), argv));
  });
  if (outcome.is_success()) return bw::STATUS_SUCCESS;

  // Interpretation fails only with usage errors. Any other failure main
  // meets is to leave through report_general_failure().
  bw::exit_with_usage_error(outcome.error());
}
