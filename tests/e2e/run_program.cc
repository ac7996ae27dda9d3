// SPDX-License-Identifier: MIT
#include "run_program.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <ostream>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "harness_calls.h"
#include "spawn_report.h"

namespace e2e {
namespace {

// A program that never ends would hang the whole suite; past this the child
// is killed and the test fails. No test depends on how long a run takes.
constexpr int HANG_GUARD_MS = 60'000;

// One standard descriptor of the child: what the child gets (`child_fd`,
// -1 for closed) and what the parent reads from (`capture_fd`, -1 for none).
struct Endpoint {
  int child_fd = -1;
  int capture_fd = -1;
  int terminal_master = -1;  // kept open until the child has ended
};

// Both ends are close-on-exec from the start, so a started program gets only what exec_child hands
// it. On failure the outputs keep the caller's -1, which the rest of the harness reads as "no
// descriptor".
bool make_pipe(int* read_end, int* write_end) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    fail_call("pipe2");
    return false;
  }
  *read_end = keep_above_standard(fds[0]);
  *write_end = keep_above_standard(fds[1]);
  return true;
}

// The child gets the slave side. The master is either read by drain or merely held, depending on
// `capture`. If openpty fails, all three fields stay -1 and the child would start with that
// descriptor closed.
Endpoint open_terminal(bool capture) {
  Endpoint endpoint;
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    fail_call("openpty");
    return endpoint;
  }
  // Raw mode turns off output processing, so "\n" is not sent as "\r\n".
  termios attributes{};
  if (tcgetattr(slave, &attributes) == 0) {
    cfmakeraw(&attributes);
    if (tcsetattr(slave, TCSANOW, &attributes) != 0) fail_call("tcsetattr");
  } else {
    fail_call("tcgetattr");
  }
  master = keep_above_standard(master);
  endpoint.child_fd = keep_above_standard(slave);
  // For input nobody reads the master, yet it has to stay open: closing it would hang up the
  // terminal under the child.
  if (capture) {
    endpoint.capture_fd = master;
  } else {
    endpoint.terminal_master = master;
  }
  return endpoint;
}

// A default Endpoint means "closed", so Stream::Closed needs no work, and a failed setup falls
// back to the same state after reporting the failure.
Endpoint open_endpoint(Stream stream, int target) {
  Endpoint endpoint;
  const bool output = target != STDIN_FILENO;
  switch (stream) {
    case Stream::Pipe: {
      int read_end = -1;
      int write_end = -1;
      if (!make_pipe(&read_end, &write_end)) break;
      if (output) {
        endpoint.child_fd = write_end;
        endpoint.capture_fd = read_end;
      } else {
        endpoint.child_fd = read_end;
        // With the last write end gone before the fork, the child reads end of input at once
        // instead of blocking.
        close(write_end);
      }
      break;
    }
    case Stream::Terminal: endpoint = open_terminal(output); break;
    case Stream::Closed: break;
    case Stream::DevFull:
      // Opened for reading and writing because the same case serves descriptor 0 as well as 1 and
      // 2.
      endpoint.child_fd = keep_above_standard(open("/dev/full", O_RDWR | O_CLOEXEC));
      if (endpoint.child_fd < 0) fail_call("open /dev/full");
      break;
    case Stream::BrokenPipe: {
      int read_end = -1;
      int write_end = -1;
      if (!make_pipe(&read_end, &write_end)) break;
      // Without a reader, a write by the child raises SIGPIPE, or fails with EPIPE if that signal
      // is ignored.
      close(read_end);
      endpoint.child_fd = write_end;
      break;
    }
    case Stream::DevNull:
      endpoint.child_fd = keep_above_standard(open("/dev/null", O_RDWR | O_CLOEXEC));
      if (endpoint.child_fd < 0) fail_call("open /dev/null");
      break;
  }
  return endpoint;
}

// Runs in the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void exec_child(const Invocation& invocation, const std::array<Endpoint, 3>& endpoints,
                             char* const* argv, char* const* envp, int error_fd,
                             std::array<int, 2> inherited) {
  // Ignored signals stay ignored across execve, and a measured run leaves SIGPIPE ignored in this
  // process, so the child must not start with the dispositions it was forked with.
  restore_default_signals();

  bool ready = true;
  // Targets are filled in ascending order, so a source numbered 0 to 2 could be overwritten before
  // its turn; this is why sources are passed through keep_above_standard. The copy dup2 makes is
  // not close-on-exec, while the source is closed by the exec.
  for (int target = 0; target < 3 && ready; ++target) {
    const int source = endpoints[static_cast<std::size_t>(target)].child_fd;
    if (source < 0) {
      close(target);
    } else {
      ready = dup2(source, target) == target;
    }
  }
  // These are the spawner's request and report descriptors, both -1 in an unmeasured run. Clearing
  // the flags keeps them open across the exec under the numbers given in its argument vector.
  for (const int fd : inherited) {
    if (fd >= 0 && fcntl(fd, F_SETFD, 0) != 0) ready = false;
  }
  if (ready) execve(invocation.executable.c_str(), argv, envp);
  const int error = errno;
  // Reached only when a setup step or execve failed; either way the parent gets the errno through
  // the same pipe.
  ssize_t ignored = write(error_fd, &error, sizeof error);
  (void)ignored;
  // _exit skips the exit handlers and stdio buffers copied from the test runner, which would
  // otherwise run or be flushed a second time.
  _exit(127);
}

// Reads every captured descriptor until its end; a pseudo-terminal master
// reports EIO once the last slave descriptor is gone.
bool drain(std::array<Endpoint, 3>& endpoints, std::string* out, std::string* err) {
  // Indexed by descriptor number; slot 0 is never used because the loop below starts at 1.
  std::string* sinks[3] = {nullptr, out, err};
  for (;;) {
    // Rebuilt on each pass, since a stream that has ended drops out by having its capture_fd set
    // to -1. Both streams are polled together so that a child filling one pipe cannot block while
    // the parent waits on the other.
    std::vector<pollfd> watched;
    std::vector<int> targets;
    for (int target = 1; target < 3; ++target) {
      const int fd = endpoints[static_cast<std::size_t>(target)].capture_fd;
      if (fd < 0) continue;
      watched.push_back({fd, POLLIN, 0});
      targets.push_back(target);
    }
    if (watched.empty()) return true;
    // The limit applies to one wait without any event and starts afresh after each one.
    const int ready = poll(watched.data(), watched.size(), HANG_GUARD_MS);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      fail_call("poll");
      return false;
    }
    if (ready == 0) return false;
    for (std::size_t i = 0; i < watched.size(); ++i) {
      // Any event leads to a read, not just POLLIN: a hang-up without data is reported as POLLHUP
      // alone, and the read then returns 0 and ends the stream.
      if (watched[i].revents == 0) continue;
      Endpoint& endpoint = endpoints[static_cast<std::size_t>(targets[i])];
      char buffer[4096];
      const ssize_t n = read(watched[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[targets[i]]->append(buffer, static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        // An unexpected read error also closes the stream, so the loop cannot spin on it.
        if (n < 0 && errno != EIO) fail_call("read");
        close(endpoint.capture_fd);
        endpoint.capture_fd = -1;
      }
    }
  }
}

// On Linux a wait status of 512 becomes exit status 2, and a status of 9 becomes signal 9.
Ending ending_of(int status) {
  if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
  return exited(WEXITSTATUS(status));
}

Ending wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      fail_call("waitpid");
      // Signal 0 kills nothing, so this value equals no real ending and a comparison with an
      // expected one fails.
      return {true, 0};
    }
  }
  return ending_of(status);
}

// The words of BRIMWHISTLE_E2E_WRAPPER, the first resolved through PATH;
// empty when it is unset or blank.
std::vector<std::string> wrapper_words() {
  std::vector<std::string> words;
  const char* value = getenv("BRIMWHISTLE_E2E_WRAPPER");
  if (value == nullptr) return words;
  const std::string text(value);
  // Runs of spaces yield no empty words: for "a  b" the steps are at 0 (word "a"), at 2 (end
  // equals at, skipped), at 3 (word "b"), then at 5, past the end.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  // execve does not search PATH, so a bare name must be resolved here; one with a slash is used as
  // given.
  if (words.empty() || words[0].find('/') != std::string::npos) return words;
  const char* path = getenv("PATH");
  const std::string dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::size_t at = 0; at <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    const std::string candidate = dirs.substr(at, end - at) + "/" + words[0];
    if (access(candidate.c_str(), X_OK) == 0) {
      words[0] = candidate;
      break;
    }
    at = end + 1;
  }
  return words;
}

// The invocation with the wrapper in front, or none when it runs as given.
std::optional<Invocation> wrapped(const Invocation& invocation) {
  if (invocation.unwrapped || invocation.measure_memory || invocation.err == Stream::Closed ||
      invocation.argv.empty() || invocation.argv[0] != invocation.executable) {
    return std::nullopt;
  }
  std::vector<std::string> words = wrapper_words();
  if (words.empty()) return std::nullopt;
  Invocation result = invocation;
  // run_program calls wrapped again on this result, and the flag stops the wrapper from being
  // added twice.
  result.unwrapped = true;
  result.executable = words[0];
  result.argv = std::move(words);
  // Element 0 is kept, since it is the path the wrapper is to start: words {/usr/bin/valgrind, -q}
  // and arguments {prog, --help} give {/usr/bin/valgrind, -q, prog, --help}.
  result.argv.insert(result.argv.end(), invocation.argv.begin(), invocation.argv.end());
  return result;
}

// What the spawner reads: the executable, the argument count, the
// arguments and the environment, each ended by a NUL byte.
std::string spawn_request(const Invocation& invocation) {
  // The count tells the spawner where arguments stop and variables begin. Executable "p" with
  // arguments {"p", "-h"} and no environment gives p, 2, p, -h, each followed by NUL. A string
  // with a NUL inside would be split in two.
  std::string request =
      invocation.executable + '\0' + std::to_string(invocation.argv.size()) + '\0';
  for (const std::string& arg : invocation.argv) request.append(arg.c_str(), arg.size() + 1);
  for (const std::string& var : invocation.env) request.append(var.c_str(), var.size() + 1);
  return request;
}

// A pipe may take only part of a large request, so the rest is offered again until nothing is
// left.
bool write_all_to(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// End of input before `size` bytes counts as failure, so a partly written report is never used.
bool read_all_from(int fd, void* buffer, std::size_t size) {
  auto* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t n = read(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// GoogleTest finds this by its name and namespace and uses it to print an Ending in failure
// messages.
void PrintTo(const Ending& ending, std::ostream* os) {
  if (ending.by_signal) {
    *os << "killed by signal " << ending.number << " (" << strsignal(ending.number) << ")";
  } else {
    *os << "exit status " << ending.number;
  }
}

// The order after the fork matters: close the child's ends, learn whether exec worked, send the
// request, drain the output, and only then wait, because a child blocked on a full pipe would
// never end.
RunResult run_program(const Invocation& invocation, bool exec_may_fail) {
  if (const std::optional<Invocation> with_wrapper = wrapped(invocation)) {
    return run_program(*with_wrapper, exec_may_fail);
  }
  RunResult result;
  // A measured run starts the spawner, hands it the invocation through one
  // pipe and gets the program's wait status and usage back through another.
  std::array<int, 2> request = {-1, -1};
  std::array<int, 2> report = {-1, -1};
  Invocation spawner;
  const Invocation* started = &invocation;
  if (invocation.measure_memory) {
    make_pipe(&request[0], &request[1]);
    make_pipe(&report[0], &report[1]);
    spawner.executable = BRIMWHISTLE_E2E_SPAWN;
    // The numbers stay valid in the child, as fork keeps descriptor numbers and exec_child
    // replaces only 0 to 2.
    spawner.argv = {spawner.executable, std::to_string(request[0]), std::to_string(report[1])};
    spawner.in = invocation.in;
    spawner.out = invocation.out;
    spawner.err = invocation.err;
    started = &spawner;
  }
  std::array<Endpoint, 3> endpoints = {open_endpoint(started->in, 0),
                                       open_endpoint(started->out, 1),
                                       open_endpoint(started->err, 2)};
  // Built before the fork because the child may not allocate memory.
  std::vector<char*> argv = to_pointers(started->argv);
  std::vector<char*> envp = to_pointers(started->env);
  int error_read = -1;
  int error_write = -1;
  make_pipe(&error_read, &error_write);

  const pid_t pid = fork();
  if (pid == 0) {
    exec_child(*started, endpoints, argv.data(), envp.data(), error_write, {request[0], report[1]});
  }
  if (pid < 0) fail_call("fork");
  // Must come before the read below, which would otherwise never see the end of the pipe.
  close(error_write);
  // With the parent's copy of the report's write end gone, a spawner that dies early shows up as
  // end of input, not as a hang.
  for (int* fd : {&request[0], &report[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  // drain sees the end of a stream only once no writer is left, this process included.
  for (Endpoint& endpoint : endpoints) {
    if (endpoint.child_fd >= 0) close(endpoint.child_fd);
    endpoint.child_fd = -1;
  }

  if (pid > 0) {
    // Ends with nothing read when exec succeeds: the write end is close-on-exec.
    int exec_error = 0;
    ssize_t n;
    do {
      n = read(error_read, &exec_error, sizeof exec_error);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
      result.exec_error = exec_error;
      if (!exec_may_fail) {
        ADD_FAILURE() << "harness: cannot execute " << started->executable << ": "
                      << strerror(exec_error);
      }
    }
    if (request[1] >= 0) {
      // The spawner reads all of it before it starts anything that writes.
      signal(SIGPIPE, SIG_IGN);
      if (n == 0 && !write_all_to(request[1], spawn_request(invocation)))
        fail_call("write request");
      // The spawner reads until end of input, so it starts the program only after this close;
      // draining first would leave both sides waiting.
      close(request[1]);
      request[1] = -1;
    }
    if (!drain(endpoints, &result.out, &result.err)) {
      ADD_FAILURE() << "harness: the program did not end; killed";
      kill(pid, SIGKILL);
    }
    result.ending = wait_for(pid);
    // Reading after the wait is fine because the report is far smaller than a pipe's buffer, so
    // the spawner can write it and exit.
    if (report[0] >= 0 && n == 0) {
      SpawnReport spawned{};
      if (!read_all_from(report[0], &spawned, sizeof spawned)) {
        ADD_FAILURE() << "harness: the spawner reported nothing ("
                      << testing::PrintToString(result.ending) << ")";
      } else {
        // Replaces the spawner's own ending with that of the program it ran.
        result.ending = ending_of(spawned.wait_status);
        result.peak_rss_kib = spawned.max_rss_kib;
        result.exec_error = spawned.exec_error;
        if (spawned.exec_error != 0 && !exec_may_fail) {
          ADD_FAILURE() << "harness: cannot execute " << invocation.executable << ": "
                        << strerror(spawned.exec_error);
        }
      }
    }
  }
  close(error_read);
  for (const int fd : {request[1], report[0]}) {
    if (fd >= 0) close(fd);
  }
  // A capture_fd is still open here only if drain gave up or never ran.
  for (Endpoint& endpoint : endpoints) {
    if (endpoint.capture_fd >= 0) close(endpoint.capture_fd);
    if (endpoint.terminal_master >= 0) close(endpoint.terminal_master);
  }
  return result;
}

const TestedProgram& tested_program() {
  // The environment is looked at once, on the first call; later changes have no effect on the
  // choice.
  static const TestedProgram program = [] {
#ifdef BRIMWHISTLE_MUSL_BINARY
    const char* chosen = getenv("BRIMWHISTLE_E2E_PROGRAM");
    if (chosen != nullptr && std::string_view(chosen) == "musl") {
      return TestedProgram{BRIMWHISTLE_MUSL_BINARY, true, BRIMWHISTLE_MUSL_FLOOR};
    }
#endif
#ifdef BRIMWHISTLE_PROGRAM_IS_MUSL
    return TestedProgram{BRIMWHISTLE_BINARY, true, BRIMWHISTLE_MUSL_FLOOR};
#elif defined(BRIMWHISTLE_STATIC_PROGRAM)
    return TestedProgram{BRIMWHISTLE_BINARY, true, nullptr};
#else
    return TestedProgram{BRIMWHISTLE_BINARY, false, nullptr};
#endif
  }();
  return program;
}

Invocation program_with(std::vector<std::string> args, std::vector<std::string> env) {
  Invocation invocation;
  invocation.executable = tested_program().path;
  // Element 0 equal to the executable is also what allows wrapped to put a wrapper in front.
  invocation.argv.push_back(tested_program().path);
  for (std::string& arg : args) invocation.argv.push_back(std::move(arg));
  invocation.env = std::move(env);
  return invocation;
}

ProgramLink::ProgramLink(std::string_view name) {
  const char* tmp = getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/brimwhistle-e2e-XXXXXX";
  // mkdtemp overwrites the six X characters in place, so `pattern` holds the real directory name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    fail_call("mkdtemp");
    // dir_ stays empty, which tells the destructor that there is nothing to remove.
    return;
  }
  dir_ = pattern;
  path_ = dir_ + "/" + std::string(name);
  if (symlink(tested_program().path, path_.c_str()) != 0) fail_call("symlink");
}

ProgramLink::~ProgramLink() {
  if (dir_.empty()) return;
  // The link has to go first, since rmdir removes only an empty directory.
  unlink(path_.c_str());
  rmdir(dir_.c_str());
}

const char* stream_name(Stream stream) {
  switch (stream) {
    case Stream::Pipe: return "pipe";
    case Stream::Terminal: return "terminal";
    case Stream::Closed: return "closed";
    case Stream::DevFull: return "/dev/full";
    case Stream::BrokenPipe: return "broken pipe";
    case Stream::DevNull: return "/dev/null";
  }
  return "?";
}

void expect_runs(std::span<const ExpectedRun> cases, std::string_view expected_from) {
  const same_bytes_as same(std::string{expected_from});
  for (const ExpectedRun& c : cases) {
    // The checks are non-fatal, so a failing case does not stop the remaining ones.
    SCOPED_TRACE(describe_args(c.args));
    const RunResult run = run_program(program_with(c.args));
    EXPECT_PRED_FORMAT2(same, run.out, c.out);
    EXPECT_PRED_FORMAT2(same, run.err, c.err);
    EXPECT_EQ(run.ending, exited(c.status));
  }
}

std::string describe_args(const std::vector<std::string>& args) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ' ';
    text += '[';
    for (const char c : args[i]) {
      // Where char is signed, a byte such as 0xFF would be negative and the shifts below would
      // index outside HEX.
      const auto byte = static_cast<unsigned char>(c);
      // The backslash is escaped too, as \x5C, so an argument holding the four characters \xFF
      // cannot be mistaken for the single byte 0xFF.
      if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
        text += c;
      } else {
        text += "\\x";
        text += HEX[byte >> 4];
        text += HEX[byte & 0xF];
      }
    }
    text += ']';
  }
  // An empty argument still shows as [], so the text is empty only for an empty list.
  return text.empty() ? "(no arguments)" : text;
}

}  // namespace e2e
