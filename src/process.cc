// SPDX-License-Identifier: MIT
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX signals
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "output/error_report.h"
#include "output/writer.h"
#include "text/out_of_memory.h"
#include "write_failure.h"

namespace bw {
namespace {

constexpr int STANDARD_DESCRIPTORS = 3;

// poll() also reports a descriptor opened with O_PATH invalid; only the
// descriptor-flags query tells such a one from a closed one. Its one failure
// is EBADF.
bool is_closed(int fd) { return ::fcntl(fd, F_GETFD) == -1; }

void open_dev_null_as(int fd) {
  const int opened = ::open("/dev/null", O_RDWR);
  if (opened != fd) std::abort();
}

bool is_request(const UsageError& error) {
  return error.kind == UsageErrorKind::HelpRequested ||
         error.kind == UsageErrorKind::VersionRequested;
}

// A help page or version line that did not arrive ends the process through
// the general failure line. Out of line: its ProgramError (the size of a
// UsageError) would otherwise take a kilobyte of stack in every run that
// writes.
[[noreturn, gnu::noinline, gnu::cold]] void exit_after_failed_request(bool help, int error) {
  const Text message =
      write_failure_message(help ? "the help page" : "the version line", "standard output", error);
  std::exit(report_general_failure(ProgramError(message.view())));
}

}  // namespace

// Descriptors are reopened in ascending order: open() returns the lowest free
// number, so each closed one gets its own number back.
void reopen_closed_standard_descriptors() {
  pollfd fds[STANDARD_DESCRIPTORS] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  for (;;) {
    if (::poll(fds, STANDARD_DESCRIPTORS, 0) != -1) {
      for (const pollfd& entry : fds) {
        if ((entry.revents & POLLNVAL) != 0 && is_closed(entry.fd)) open_dev_null_as(entry.fd);
      }
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EINVAL && errno != ENOMEM && errno != EAGAIN) std::abort();
    break;
  }
  for (int fd = 0; fd < STANDARD_DESCRIPTORS; ++fd) {
    if (is_closed(fd)) open_dev_null_as(fd);
  }
}

void ignore_write_signals() {
  (void)::signal(SIGPIPE, SIG_IGN);
  (void)::signal(SIGXFSZ, SIG_IGN);
}

void exit_with_usage_error(UsageError& error) {
  const bool request = is_request(error);
  const bool help = error.kind == UsageErrorKind::HelpRequested;
  const Stream stream = request ? Stream::Stdout : Stream::Stderr;
  const ColorMode mode = help ? error.help_color : error.color;
  const WriteResult written = write_styled_text(
      stream, mode, error.message ? std::move(*error.message) : render_error_report(error));
  // A help page or version line that did not arrive is a failure, except when
  // its reader has gone, as a pipeline reader that stopped early. A report
  // that could not be written to standard error has nowhere else to go: its
  // status stays.
  if (request && !written.ok() && written.error != EPIPE) {
    exit_after_failed_request(help, written.error);
  }
  std::exit(request ? STATUS_SUCCESS : STATUS_USAGE);
}

ExitStatus report_general_failure(const ProgramError& error) {
  StyledText line;
  line.append_plain("error: ");
  line.append_plain(error.message().view());
  line.append_plain("\n");
  (void)write_styled_text(Stream::Stderr, ColorMode::Never, std::move(line));
  return STATUS_FAILURE;
}

// The general failure line for this message, written from static storage:
// composing it the usual way would use the very buffers whose growth failed.
void out_of_memory() {
  (void)write_all(STDERR_FILENO, "error: out of memory\n");
  std::exit(STATUS_FAILURE);
}

}  // namespace bw
