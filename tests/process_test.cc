// SPDX-License-Identifier: MIT
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <utility>

#include "same_bytes.h"
#include "saved_counts.h"
#include "scripted_calls.h"

namespace bw {
namespace {

// Runs `body` in a child process and returns its exit status (or -signal),
// so that closing standard descriptors cannot disturb the test runner.
template <class F>
int in_child(F body) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int status = body();
    test_support::save_coverage_counts();
    _exit(status);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

bool is_dev_null(int fd) {
  char target[PATH_MAX] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
  return length > 0 && std::string(target, static_cast<std::size_t>(length)) == "/dev/null" &&
         (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
}

TEST(ReopenClosedStandardDescriptors, EachClosedOneGetsDevNullUnderItsOwnNumber) {
  for (int closed = 0; closed < 8; ++closed) {
    const int status = in_child([closed] {
      const int keep = dup(1);  // the runner's stdout, to compare against later
      for (int fd = 0; fd < 3; ++fd) {
        if (closed & (1 << fd)) close(fd);
      }
      reopen_closed_standard_descriptors();
      for (int fd = 0; fd < 3; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) return 10 + fd;
        if ((closed & (1 << fd)) && !is_dev_null(fd)) return 20 + fd;
      }
      // An open descriptor is left as it was.
      struct stat before {
      }, after{};
      if (!(closed & 2) && (fstat(keep, &before) != 0 || fstat(1, &after) != 0 ||
                            before.st_ino != after.st_ino || before.st_dev != after.st_dev)) {
        return 30;
      }
      return 0;
    });
    EXPECT_EQ(status, 0) << "closed mask " << closed;
  }
}

// poll() calls a descriptor opened with O_PATH invalid, as it does a closed
// one; such a descriptor is open and must stay exactly as it was.
TEST(ReopenClosedStandardDescriptors, PathOnlyDescriptorIsLeftOpen) {
  for (int fd = 0; fd < 3; ++fd) {
    const int status = in_child([fd] {
      const int path_only = open("/dev/null", O_PATH);
      if (path_only < 0 || dup2(path_only, fd) != fd) return 1;
      close(path_only);
      reopen_closed_standard_descriptors();
      return (fcntl(fd, F_GETFL) & O_PATH) != 0 ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "descriptor " << fd;
  }
}

// When the joint test is refused, for lack of resources or as invalid (poll
// refuses more descriptors than RLIMIT_NOFILE allows), each descriptor is
// tested alone: the closed ones still get /dev/null, the open ones stay. An
// interrupted joint test is made again.
TEST(ReopenClosedStandardDescriptors, RefusedOrInterruptedJointTest) {
  const struct {
    const char* name;
    int poll_error;           // scripted failure of the first poll, or 0
    rlim_t descriptor_limit;  // RLIM_INFINITY: as it is
  } CASES[] = {
      {"more descriptors than the limit", 0, 2}, {"invalid", EINVAL, RLIM_INFINITY},
      {"no memory", ENOMEM, RLIM_INFINITY},      {"try again", EAGAIN, RLIM_INFINITY},
      {"interrupted", EINTR, RLIM_INFINITY},
  };
  for (const auto& c : CASES) {
    for (const int closed : {0, 1}) {
      const int status = in_child([&c, closed] {
        const int keep = dup(0);
        if (closed == 1) close(1);
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        if (c.descriptor_limit != RLIM_INFINITY) files.rlim_cur = c.descriptor_limit;
        if (setrlimit(RLIMIT_NOFILE, &files) != 0) return 1;
        if (c.poll_error != 0) test_support::fail_next_poll(c.poll_error);
        reopen_closed_standard_descriptors();
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        for (int fd = 0; fd < 3; ++fd) {
          if (fcntl(fd, F_GETFD) == -1) return 10 + fd;
        }
        if (closed == 1 && !is_dev_null(1)) return 20;
        struct stat before {
        }, after{};
        if (fstat(keep, &before) != 0 || fstat(0, &after) != 0 || before.st_ino != after.st_ino) {
          return 30;
        }
        return 0;
      });
      EXPECT_EQ(status, 0) << c.name << (closed == 1 ? ", descriptor 1 closed" : "");
    }
  }
}

// A joint test that fails for any other reason, or a closed descriptor that
// /dev/null cannot replace (here the descriptor limit leaves no room for it),
// ends the process at once, without a word.
TEST(ReopenClosedStandardDescriptorsDeathTest, AbortsWithoutOutput) {
  EXPECT_DEATH(
      {
        test_support::save_coverage_counts_on_abort();
        test_support::fail_next_poll(EFAULT);
        reopen_closed_standard_descriptors();
      },
      "^$");
  EXPECT_DEATH(
      {
        test_support::save_coverage_counts_on_abort();
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = 2;
        setrlimit(RLIMIT_NOFILE, &files);
        close(2);
        reopen_closed_standard_descriptors();
      },
      "^$");
}

TEST(IgnoreWriteSignals, WritesFailInsteadOfKilling) {
  const int status = in_child([] {
    ignore_write_signals();
    int fds[2];
    if (pipe(fds) != 0) return 1;
    close(fds[0]);
    if (write(fds[1], "x", 1) != -1 || errno != EPIPE) return 2;
    // Past the file size limit: EFBIG, not SIGXFSZ.
    FILE* file = tmpfile();
    const rlimit no_file_size = {0, 0};
    if (file == nullptr || setrlimit(RLIMIT_FSIZE, &no_file_size) != 0) return 3;
    if (write(fileno(file), "x", 1) != -1 || errno != EFBIG) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

TEST(ReportGeneralFailure, OnePlainLineAndStatusOne) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int status = in_child([&fds] {
    dup2(fds[1], 2);
    return static_cast<int>(report_general_failure(ProgramError("disk \x1b[31mon fire")));
  });
  close(fds[1]);
  char buffer[256];
  const ssize_t length = read(fds[0], buffer, sizeof(buffer));
  close(fds[0]);
  EXPECT_EQ(status, STATUS_FAILURE);
  ASSERT_GT(length, 0);
  EXPECT_SAME_BYTES(std::string(buffer, static_cast<std::size_t>(length)), "error: disk on fire\n");
}

TEST(ProgramError, TellsUsageErrorsApart) {
  const ProgramError general("boom");
  EXPECT_EQ(general.usage_error(), nullptr);
  EXPECT_SAME_BYTES(general.message().view(), "boom");

  UsageError usage;
  usage.kind = UsageErrorKind::VersionRequested;
  usage.message.emplace();
  usage.message->append_plain(e2e::VERSION_LINE);
  const ProgramError wrapped(std::move(usage));
  ASSERT_NE(wrapped.usage_error(), nullptr);
  EXPECT_EQ(wrapped.usage_error()->kind, UsageErrorKind::VersionRequested);
  EXPECT_SAME_BYTES(wrapped.message().view(), e2e::VERSION_LINE);
}

// The message of a usage error is its text as plain text: no escape
// sequence, neither the palette's nor one typed in a token.
TEST(ProgramError, MessageOfAUsageErrorIsPlainText) {
  UsageError usage;
  usage.kind = UsageErrorKind::UnexpectedArgument;
  usage.details.invalid_arg.emplace("x\x1b]0;title\x07y");
  usage.help_flag.emplace("--help");
  EXPECT_SAME_BYTES(
      ProgramError(std::move(usage)).message().view(),
      "error: unexpected argument 'xy' found\n\nFor more information, try '--help'.\n");

  // A request's text too: the coloured help page it carries, as plain text.
  UsageError help;
  help.kind = UsageErrorKind::HelpRequested;
  help.message.emplace();
  help.message->append_plain(e2e::COLORED_HELP_PAGE);
  EXPECT_SAME_BYTES(ProgramError(std::move(help)).message().view(), e2e::HELP_PAGE);
}

}  // namespace
}  // namespace bw
