// SPDX-License-Identifier: MIT
#include "output/writer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <thread>

#include "same_bytes.h"
#include "saved_counts.h"
#include "scripted_calls.h"

namespace bw {
namespace {

struct Captured {
  std::string bytes;
  int error = -1;  // the write's result, as the child saw it
};

// What stands between the writer and the reader in write_in_child.
struct Reader {
  const char* target = nullptr;  // a file to write to instead of the pipe
  bool reader_gone = false;      // the pipe's read end is closed
  bool non_blocking = false;     // the pipe is O_NONBLOCK: full means EAGAIN
  // The reader starts late and reads slowly while SIGALRM, whose handler does
  // not restart system calls, interrupts the child every millisecond: a
  // write or poll that waits on the full pipe fails with EINTR.
  bool slow_reader_with_signals = false;
  // Scripted results (scripted_calls.h) of the writer's first write() and
  // first poll(), or NONE.
  int first_write_error = NONE;
  int first_poll_error = NONE;
  static constexpr int NONE = -1;
};

void on_alarm(int /*signal*/) {}

void interrupt_every_millisecond() {
  struct sigaction action = {};
  action.sa_handler = on_alarm;  // no SA_RESTART
  sigaction(SIGALRM, &action, nullptr);
  const itimerval every = {{0, 1000}, {0, 1000}};
  setitimer(ITIMER_REAL, &every, nullptr);
}

// Writes `text` to `stream` in a child whose stream is a pipe (or the file
// `reader.target`), so the test runner's own descriptors stay.
Captured write_in_child(Stream stream, ColorMode mode, const StyledText& text,
                        const Reader& reader = {}) {
  int data[2], result[2];
  if (pipe(data) != 0 || pipe(result) != 0) return {};
  if (reader.reader_gone) close(data[0]);  // before the fork, so no copy of it stays open
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, SIG_IGN);
    const int fd = reader.target ? open(reader.target, O_WRONLY) : data[1];
    dup2(fd, static_cast<int>(stream));
    if (reader.non_blocking) fcntl(static_cast<int>(stream), F_SETFL, O_NONBLOCK);
    if (reader.slow_reader_with_signals) interrupt_every_millisecond();
    if (reader.first_write_error != Reader::NONE) {
      test_support::fail_next_write(reader.first_write_error);
    }
    if (reader.first_poll_error != Reader::NONE)
      test_support::fail_next_poll(reader.first_poll_error);
    const WriteResult written = write_styled_text(stream, mode, text);
    (void)!write(result[1], &written.error, sizeof(written.error));
    test_support::save_coverage_counts();
    _exit(0);
  }
  close(data[1]);
  close(result[1]);
  Captured captured;
  const timespec pause = {0, 1000000};
  if (reader.slow_reader_with_signals) {
    const timespec late = {0, 100000000};  // the pipe fills and the writer waits
    nanosleep(&late, nullptr);
  }
  char buffer[4096];
  ssize_t length = 0;
  while (!reader.reader_gone && (length = read(data[0], buffer, sizeof(buffer))) > 0) {
    captured.bytes.append(buffer, static_cast<std::size_t>(length));
    if (reader.slow_reader_with_signals) nanosleep(&pause, nullptr);
  }
  if (read(result[0], &captured.error, sizeof(captured.error)) != sizeof(captured.error)) {
    captured.error = -1;
  }
  if (!reader.reader_gone) close(data[0]);
  close(result[0]);
  waitpid(pid, nullptr, 0);
  return captured;
}

StyledText sample() {
  StyledText text;
  text.append_styled(DEFAULT_PALETTE, StyleRole::Error, "error:");
  text.append_plain(" token '\x1b]0;title\x07x\ty\x7f'\n");
  return text;
}

TEST(WriteStyledText, ColourOnKeepsEveryByteColourOffKeepsTheRuns) {
  for (const Stream stream : {Stream::Stdout, Stream::Stderr}) {
    const Captured on = write_in_child(stream, ColorMode::Always, sample());
    EXPECT_EQ(on.error, 0);
    EXPECT_SAME_BYTES(on.bytes, sample().bytes());
    const Captured off = write_in_child(stream, ColorMode::Never, sample());
    EXPECT_EQ(off.error, 0);
    EXPECT_SAME_BYTES(off.bytes, "error: token 'x\ty'\n");
  }
}

// Several times what a pipe holds, so the writer waits for the reader.
TEST(WriteStyledText, LongTextsAreWrittenWhole) {
  StyledText text;
  std::string expected;
  for (int i = 0; i < 50000; ++i) {
    text.append_styled(DEFAULT_PALETTE, StyleRole::Literal, "run ");
    expected += "run ";
  }
  const struct {
    const char* name;
    Reader reader;
  } cases[] = {
      {"blocking", {}},
      {"non-blocking", {.non_blocking = true}},
      {"blocking, interrupted while waiting", {.slow_reader_with_signals = true}},
      {"non-blocking, interrupted while waiting",
       {.non_blocking = true, .slow_reader_with_signals = true}},
  };
  for (const auto& c : cases) {
    const Captured captured = write_in_child(Stream::Stdout, ColorMode::Never, text, c.reader);
    EXPECT_EQ(captured.error, 0) << c.name;
    EXPECT_SAME_BYTES(captured.bytes, expected) << c.name;
  }
}

// A write or a wait interrupted by a signal is made again; a write that
// takes nothing fails (EIO) instead of being tried for ever; a wait for room
// that fails returns its error.
TEST(WriteStyledText, InterruptedCallsAreRetriedOtherFailuresReturned) {
  const struct {
    const char* name;
    Reader reader;
    int error;
  } CASES[] = {
      {"write interrupted", {.first_write_error = EINTR}, 0},
      {"full, then the wait interrupted",
       {.first_write_error = EAGAIN, .first_poll_error = EINTR},
       0},
      {"write takes nothing", {.first_write_error = 0}, EIO},
      {"full, then the wait fails",
       {.first_write_error = EAGAIN, .first_poll_error = ENOMEM},
       ENOMEM},
  };
  for (const auto& c : CASES) {
    const Captured captured = write_in_child(Stream::Stderr, ColorMode::Never, sample(), c.reader);
    EXPECT_EQ(captured.error, c.error) << c.name;
    EXPECT_SAME_BYTES(captured.bytes, c.error == 0 ? "error: token 'x\ty'\n" : "") << c.name;
  }
}

// Two threads write to one stream: each text arrives whole, the second after
// the first, even while the first waits for room on a full stream.
TEST(WriteStyledText, TextsOfTwoThreadsNeverInterleave) {
  const std::string first(100'000, 'a');
  const std::string second(1'000, 'b');
  const pid_t pid = fork();
  if (pid == 0) {
    int fds[2];
    if (pipe(fds) != 0 || dup2(fds[1], STDOUT_FILENO) != STDOUT_FILENO) _exit(1);
    fcntl(STDOUT_FILENO, F_SETFL, O_NONBLOCK);
    std::string expected;
    while (write(STDOUT_FILENO, "p", 1) == 1) expected += 'p';
    expected += first + second;
    const auto write_text = [](const std::string& bytes) {
      StyledText text;
      text.append_plain(bytes);
      (void)write_styled_text(Stream::Stdout, ColorMode::Never, std::move(text));
    };
    const timespec pause = {0, 50'000'000};
    std::thread waiting_for_room(write_text, first);
    nanosleep(&pause, nullptr);  // the first holds the stream, waiting for room
    std::thread waiting_for_stream(write_text, second);
    nanosleep(&pause, nullptr);
    std::string received;
    char buffer[4096];
    ssize_t length = 0;
    while (received.size() < expected.size() &&
           (length = read(fds[0], buffer, sizeof(buffer))) > 0) {
      received.append(buffer, static_cast<std::size_t>(length));
    }
    waiting_for_room.join();
    waiting_for_stream.join();
    test_support::save_coverage_counts();
    _exit(received == expected ? 0 : 2);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// Each stream has its own lock: while one thread's text waits for room on a
// standard output that nobody reads, another thread's text goes out on
// standard error. Run in a child, whose exit status says what it saw.
TEST(WriteStyledText, AStreamWaitingForRoomHoldsUpNoOtherStream) {
  enum Seen { BOTH_WRITTEN, ERROR_WAITED, BYTES_DIFFER, NO_PIPES };
  const std::string waiting(1 << 20, 'o');  // far more than a pipe holds
  const std::string report = "error: report\n";
  const pid_t pid = fork();
  if (pid == 0) {
    int out[2], err[2], done[2];
    if (pipe(out) != 0 || pipe(err) != 0 || pipe(done) != 0 ||
        dup2(out[1], STDOUT_FILENO) != STDOUT_FILENO ||
        dup2(err[1], STDERR_FILENO) != STDERR_FILENO) {
      _exit(NO_PIPES);
    }
    const auto write_text = [](Stream stream, const std::string& bytes) {
      StyledText text;
      text.append_plain(bytes);
      (void)write_styled_text(stream, ColorMode::Never, std::move(text));
    };
    std::thread blocked(write_text, Stream::Stdout, waiting);
    // Once its first bytes arrive, the thread holds standard output's lock,
    // and it keeps it until the rest has been read.
    pollfd arrived = {out[0], POLLIN, 0};
    (void)poll(&arrived, 1, -1);
    std::thread reporting([&] {
      write_text(Stream::Stderr, report);
      (void)!write(done[1], "x", 1);
    });
    // Right, the report is written at once; wrong, it waits for standard
    // output, which this thread drains after ten seconds.
    pollfd finished = {done[0], POLLIN, 0};
    const bool report_first = poll(&finished, 1, 10'000) == 1;
    std::string received;
    char buffer[65536];
    ssize_t length = 0;
    while (received.size() < waiting.size() &&
           (length = read(out[0], buffer, sizeof(buffer))) > 0) {
      received.append(buffer, static_cast<std::size_t>(length));
    }
    blocked.join();
    reporting.join();
    length = read(err[0], buffer, sizeof(buffer));
    const bool reported =
        length >= 0 && std::string(buffer, static_cast<std::size_t>(length)) == report;
    test_support::save_coverage_counts();
    _exit(!report_first                     ? ERROR_WAITED
          : received == waiting && reported ? BOTH_WRITTEN
                                            : BYTES_DIFFER);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  static constexpr const char* SEEN[] = {
      "both texts written",
      "the report on standard error waited while standard output was full: one lock for both",
      "the bytes differ", "no pipes"};
  const int seen = WEXITSTATUS(status);
  EXPECT_EQ(seen, BOTH_WRITTEN) << (seen <= NO_PIPES ? SEEN[seen] : "an unknown status");
}

TEST(WriteStyledText, FailuresAreReturned) {
  EXPECT_EQ(
      write_in_child(Stream::Stdout, ColorMode::Always, sample(), {.target = "/dev/full"}).error,
      ENOSPC);
  EXPECT_EQ(
      write_in_child(Stream::Stderr, ColorMode::Never, sample(), {.target = "/dev/full"}).error,
      ENOSPC);
  EXPECT_EQ(write_in_child(Stream::Stdout, ColorMode::Never, sample(), {.reader_gone = true}).error,
            EPIPE);
  EXPECT_EQ(
      write_in_child(Stream::Stderr, ColorMode::Always, sample(), {.reader_gone = true}).error,
      EPIPE);
}

}  // namespace
}  // namespace bw
