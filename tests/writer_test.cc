// SPDX-License-Identifier: MIT
#include "output/writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace bw {
namespace {

struct Captured {
  std::string bytes;
  int error = -1;  // the write's result, as the child saw it
};

// Writes `text` to `stream` in a child whose stream is a pipe (or, when
// `target` is given, that file), so the test runner's own descriptors stay.
Captured write_in_child(Stream stream, ColorMode mode, const StyledText& text,
                        const char* target = nullptr, bool reader_gone = false) {
  int data[2], result[2];
  if (pipe(data) != 0 || pipe(result) != 0) return {};
  if (reader_gone) close(data[0]);  // before the fork, so no copy of it stays open
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, SIG_IGN);
    const int fd = target ? open(target, O_WRONLY) : data[1];
    dup2(fd, static_cast<int>(stream));
    const WriteResult written = write_styled_text(stream, mode, text);
    (void)!write(result[1], &written.error, sizeof(written.error));
    _exit(0);
  }
  close(data[1]);
  close(result[1]);
  Captured captured;
  char buffer[4096];
  ssize_t length = 0;
  while (!reader_gone && (length = read(data[0], buffer, sizeof(buffer))) > 0) {
    captured.bytes.append(buffer, static_cast<std::size_t>(length));
  }
  if (read(result[0], &captured.error, sizeof(captured.error)) != sizeof(captured.error)) {
    captured.error = -1;
  }
  if (!reader_gone) close(data[0]);
  close(result[0]);
  waitpid(pid, nullptr, 0);
  return captured;
}

StyledText sample() {
  StyledText text;
  text.append_styled(DEFAULT_PALETTE, StyleRole::error, "error:");
  text.append_plain(" token '\x1b]0;title\x07x\ty\x7f'\n");
  return text;
}

TEST(WriteStyledText, ColourOnKeepsEveryByteColourOffKeepsTheRuns) {
  for (const Stream stream : {Stream::Stdout, Stream::Stderr}) {
    const Captured on = write_in_child(stream, ColorMode::Always, sample());
    EXPECT_EQ(on.error, 0);
    EXPECT_EQ(on.bytes, sample().bytes());
    const Captured off = write_in_child(stream, ColorMode::Never, sample());
    EXPECT_EQ(off.error, 0);
    EXPECT_EQ(off.bytes, "error: token 'x\ty'\n");
  }
}

TEST(WriteStyledText, LongTextsAreWrittenWhole) {
  StyledText text;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    text.append_styled(DEFAULT_PALETTE, StyleRole::literal, "run ");
    expected += "run ";
  }
  EXPECT_EQ(write_in_child(Stream::Stdout, ColorMode::Never, text).bytes, expected);
}

TEST(WriteStyledText, FailuresAreReturned) {
  EXPECT_EQ(write_in_child(Stream::Stdout, ColorMode::Always, sample(), "/dev/full").error, ENOSPC);
  EXPECT_EQ(write_in_child(Stream::Stderr, ColorMode::Never, sample(), "/dev/full").error, ENOSPC);
  EXPECT_EQ(write_in_child(Stream::Stdout, ColorMode::Never, sample(), nullptr, true).error, EPIPE);
  EXPECT_EQ(write_in_child(Stream::Stderr, ColorMode::Always, sample(), nullptr, true).error,
            EPIPE);
}

}  // namespace
}  // namespace bw
