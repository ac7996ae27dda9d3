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

// Room for one T in the program's zero-filled data rather than on the stack,
// for a run's largest values (docs/performance.md, "Fast paths"). make()
// returns the value straight into this storage, never copied. Never
// destroyed, unless the caller says so: the process ends while it is in use.
// Measured: a run's stack 632 to 1,656 bytes deep, not 2,312 to 3,336 (musl).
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
