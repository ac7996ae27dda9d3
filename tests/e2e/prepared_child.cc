// SPDX-License-Identifier: MIT
#include "prepared_child.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "gtest/gtest.h"
#include "harness_calls.h"

namespace e2e {
namespace {

// Past this a wait is a hang: the test fails instead of the suite stalling.
constexpr int GUARD_MS = 60'000;

// The kernel keeps this many bytes of a process's command name.
constexpr std::size_t COMMAND_NAME_LENGTH = 15;

// Between fork and exec: async-signal-safe calls only.
[[noreturn]] void exec_child(const char* executable, char* const* argv, char* const* envp,
                             const std::array<int, 3>& fds,
                             const std::vector<ResourceLimit>& limits, int error_fd) {
  // An ignored signal stays ignored across execve, so resetting has to happen on this side of it.
  restore_default_signals();
  bool ready = true;
  for (int target = 0; target < 3; ++target) {
    const int source = fds[static_cast<std::size_t>(target)];
    // Sources must lie above 2, or an earlier turn could overwrite a later one: with {5, 0, 6},
    // descriptor 0 is replaced by 5 before it is copied to 1. The copy dup2 makes is not
    // close-on-exec, so it survives execve while the source does not.
    if (source < 0) {
      close(target);
    } else if (dup2(source, target) != target) {
      ready = false;
    }
  }
  // Limits come after the descriptors because a low RLIMIT_NOFILE would make dup2 fail.
  for (const ResourceLimit& limit : limits) {
    const rlimit value = {limit.value, limit.value};
    if (setrlimit(limit.resource, &value) != 0) ready = false;
  }
  if (ready) execve(executable, argv, envp);
  // Reached only when a step above failed, since a successful execve does not return.
  const int error = errno;
  ssize_t ignored = write(error_fd, &error, sizeof error);
  (void)ignored;
  // Unlike exit, _exit runs no atexit handlers and flushes no stdio buffers inherited from the
  // parent.
  _exit(127);
}

void sleep_a_millisecond() {
  const timespec pause = {0, 1'000'000};
  nanosleep(&pause, nullptr);
}

}  // namespace

PipeEnds make_pipe_ends() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    fail_call("pipe2");
    return {};
  }
  return {keep_above_standard(fds[0]), keep_above_standard(fds[1])};
}

void set_nonblocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) fail_call("fcntl(O_NONBLOCK)");
}

// A terminal moves what it holds on to its reading side a little later, so
// the writing goes on until a pause has freed no more room.
std::string fill_stream(int fd) {
  const std::string block(4096, 'p');
  std::string written;
  bool took_more = true;
  while (took_more) {
    // The loop ends only after a whole pass that wrote nothing. An empty 65536-byte pipe takes 16
    // blocks in the first pass and none in the second.
    took_more = false;
    for (;;) {
      const ssize_t n = write(fd, block.data(), block.size());
      if (n > 0) {
        written.append(block, 0, static_cast<std::size_t>(n));
        took_more = true;
      } else if (n < 0 && errno == EAGAIN) {
        break;
      } else if (!(n < 0 && errno == EINTR)) {
        fail_call("write to fill the stream");
        return written;
      }
    }
    const timespec pause = {0, 50'000'000};
    nanosleep(&pause, nullptr);
  }
  return written;
}

Terminal open_raw_terminal() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    fail_call("openpty");
    return {};
  }
  termios attributes{};
  if (tcgetattr(slave, &attributes) != 0) fail_call("tcgetattr");
  cfmakeraw(&attributes);
  if (tcsetattr(slave, TCSANOW, &attributes) != 0) fail_call("tcsetattr");
  return {keep_above_standard(master), keep_above_standard(slave)};
}

// A descriptor is closed and set to -1 once it ends, and the loop returns when both are negative.
// The guard limits each silent wait, not the total time.
std::array<std::string, 2> read_both_to_end(std::array<int, 2> fds) {
  std::array<std::string, 2> bytes;
  char buffer[65536];
  for (;;) {
    pollfd entries[2];
    nfds_t count = 0;
    std::size_t which[2];
    for (std::size_t i = 0; i < 2; ++i) {
      if (fds[i] < 0) continue;
      entries[count] = {fds[i], POLLIN, 0};
      // Maps a poll entry back to its stream: with fds {-1, 7}, entry 0 holds descriptor 7 and
      // which[0] is 1.
      which[count++] = i;
    }
    if (count == 0) return bytes;
    const int ready = poll(entries, count, GUARD_MS);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      ADD_FAILURE() << "harness: nothing more to read and no end";
      break;
    }
    for (nfds_t k = 0; k < count; ++k) {
      // Any event counts, not just POLLIN: a hangup may arrive alone, and only the read then shows
      // the end.
      if (entries[k].revents == 0) continue;
      int& fd = fds[which[k]];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        bytes[which[k]].append(buffer, static_cast<std::size_t>(n));
      } else if (!(n < 0 && errno == EINTR)) {
        if (n < 0 && errno != EIO) fail_call("read");
        close(fd);
        fd = -1;
      }
    }
  }
  // Reached only after a failed or timed-out poll; what was read so far is still returned.
  for (const int fd : fds) {
    if (fd >= 0) close(fd);
  }
  return bytes;
}

std::string read_to_end(int fd) { return read_both_to_end({fd, -1})[0]; }

PreparedChild::PreparedChild(const Invocation& invocation, std::array<int, 3> fds,
                             const std::vector<ResourceLimit>& limits, bool exec_may_fail) {
  const std::size_t slash = invocation.executable.rfind('/');
  command_name_ =
      invocation.executable.substr(slash == std::string::npos ? 0 : slash + 1, COMMAND_NAME_LENGTH);
  // Built before the fork because allocating memory is not async-signal-safe.
  std::vector<char*> argv = to_pointers(invocation.argv);
  std::vector<char*> envp = to_pointers(invocation.env);
  const PipeEnds exec_errors = make_pipe_ends();
  pid_ = fork();
  if (pid_ == 0) {
    exec_child(invocation.executable.c_str(), argv.data(), envp.data(), fds, limits,
               exec_errors.write_end);
  }
  if (pid_ < 0) fail_call("fork");
  // Must precede the read: while the parent holds a write end, the pipe never reports its end.
  close(exec_errors.write_end);
  // Nothing to read once exec has succeeded: the write end is close-on-exec.
  int exec_error = 0;
  ssize_t n;
  do {
    n = read(exec_errors.read_end, &exec_error, sizeof exec_error);
  } while (n < 0 && errno == EINTR);
  close(exec_errors.read_end);
  // Bytes arrive only from a child that failed before running the program; that child exits with
  // 127 and still has to be reaped.
  if (n > 0) {
    exec_error_ = exec_error;
    if (!exec_may_fail)
      ADD_FAILURE() << "harness: cannot start the program: " << strerror(exec_error);
  }
}

PreparedChild::~PreparedChild() {
  // Once reaped, the pid may belong to another process, so it must not be signalled.
  if (pid_ <= 0 || reaped_) return;
  kill(pid_, SIGKILL);
  (void)wait();
}

// /proc/PID/stat reads "PID (NAME) STATE ...", where NAME may itself hold
// parentheses: the state follows the last one.
bool PreparedChild::wait_until_asleep_or_ended() {
  const std::string path = "/proc/" + std::to_string(pid_) + "/stat";
  for (int waited = 0; waited < GUARD_MS; ++waited) {
    std::ifstream file(path);
    std::stringstream stat;
    stat << file.rdbuf();
    const std::string line = stat.str();
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size()) {
      return false;  // already reaped, which only wait() does
    }
    // For "42 (a) b) S", open is 3 and close is 8, so the state is at index 10 and the name is "a)
    // b".
    const char state = line[close + 2];
    if (state == 'Z' || state == 'X') return false;
    // Comparing the name keeps a sleep before exec, under the parent's name, from counting.
    if (state == 'S' && line.compare(open + 1, close - open - 1, command_name_) == 0) return true;
    sleep_a_millisecond();
  }
  ADD_FAILURE() << "harness: the program neither slept nor ended";
  return false;
}

// Call at most once: a reaped child cannot be waited for again, and waitpid would fail.
Ending PreparedChild::wait() {
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      fail_call("waitpid");
      // Signal 0 is never a real cause of death, so this matches no genuine ending.
      return {true, 0};
    }
  }
  reaped_ = true;
  if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
  return exited(WEXITSTATUS(status));
}

}  // namespace e2e
