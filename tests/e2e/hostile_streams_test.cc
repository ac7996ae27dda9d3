// SPDX-License-Identifier: MIT
// The process where its streams and limits are unfriendly: a full
// non-blocking pipe or terminal whose reader is still there gets every byte;
// a file size limit, a descriptor opened with O_PATH and a memory limit never
// kill the program, and the status is always the outcome's; closed standard
// descriptors are reopened on /dev/null.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "prepared_child.h"
#include "run_program.h"

#ifndef BRIMWHISTLE_SANITIZED
#define BRIMWHISTLE_SANITIZED 0
#endif

namespace e2e {
namespace {

// Its report, about 60 KB, is far more than one free page of a pipe.
const std::string LONG_TOKEN = "x" + std::string(59'999, 'y');

// A temporary regular file, removed when the object goes.
class TemporaryFile {
 public:
  TemporaryFile() {
    const char* tmp = getenv("TMPDIR");
    path_ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/brimwhistle-e2e-XXXXXX";
    const int fd = mkostemp(path_.data(), O_CLOEXEC);
    if (fd < 0) ADD_FAILURE() << "harness: mkostemp failed";
    fd_ = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
  }
  ~TemporaryFile() {
    close(fd_);
    unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  std::string contents() const {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    for (off_t at = 0; (n = pread(fd_, buffer, sizeof buffer, at)) > 0; at += n) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// What the text's stream holds before the program starts.
enum class Prefill { Nothing, Full, AllButOnePage };

const char* prefill_name(Prefill prefill) {
  switch (prefill) {
    case Prefill::Nothing: return "empty";
    case Prefill::Full: return "full";
    case Prefill::AllButOnePage: return "one page free";
  }
  return "?";
}

// The text's stream is non-blocking and not read until the program has
// written what fits and is waiting for room; then it is drained. Every byte
// must arrive, after whatever the stream already held.
TEST(HostileStreams, NonBlockingStreamReadLateGetsEveryByte) {
  struct Case {
    std::string arg;
    std::vector<std::string> env;
    bool terminal;
    Prefill prefill;
    int fd;
    std::string text;
    int status;
  };
  const std::string longest_token = "x" + std::string(130'000, 'y');
  const Case CASES[] = {
      {"--help", {}, false, Prefill::Full, 1, std::string(HELP_PAGE), 0},
      {"--help", {"TERM=xterm"}, true, Prefill::Full, 1, std::string(COLORED_HELP_PAGE), 0},
      {LONG_TOKEN, {}, false, Prefill::AllButOnePage, 2, unexpected_argument_report(LONG_TOKEN), 2},
      {LONG_TOKEN,
       {"CLICOLOR_FORCE=1"},
       false,
       Prefill::AllButOnePage,
       2,
       colored_unexpected_argument_report(LONG_TOKEN),
       2},
      // More than a terminal buffers, so the first write is cut inside the
      // yellow piece.
      {longest_token,
       {"TERM=xterm"},
       true,
       Prefill::Nothing,
       2,
       colored_unexpected_argument_report(longest_token),
       2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(c.terminal ? "terminal" : "pipe") + " on " + std::to_string(c.fd) +
                 ", " + prefill_name(c.prefill) + ", " + std::to_string(c.arg.size()) +
                 "-byte argument " + c.arg.substr(0, 8));
    int read_end = -1;
    int child_end = -1;
    if (c.terminal) {
      const Terminal terminal = open_raw_terminal();
      read_end = terminal.master;
      child_end = terminal.slave;
    } else {
      const PipeEnds pipe = make_pipe_ends();
      read_end = pipe.read_end;
      child_end = pipe.write_end;
    }
    set_nonblocking(child_end);
    std::string already;
    if (c.prefill != Prefill::Nothing) already = fill_stream(child_end);
    if (c.prefill == Prefill::AllButOnePage) {
      char page[4096];
      ASSERT_EQ(read(read_end, page, sizeof page), static_cast<ssize_t>(sizeof page));
      already.erase(0, sizeof page);
    }
    const PipeEnds other = make_pipe_ends();
    std::array<int, 3> fds = {open("/dev/null", O_RDONLY | O_CLOEXEC), other.write_end,
                              other.write_end};
    fds[static_cast<std::size_t>(c.fd)] = child_end;

    PreparedChild child(program_with({c.arg}, c.env), fds);
    for (const int fd : {fds[0], child_end, other.write_end}) close(fd);
    EXPECT_TRUE(child.wait_until_asleep_or_ended()) << "the program never waited for room";
    // Where a pipe had room, the program filled it before waiting. (A
    // terminal hands bytes on to its reading side a little later.)
    if (!c.terminal && c.prefill == Prefill::AllButOnePage) {
      int waiting = 0;
      ASSERT_EQ(ioctl(read_end, FIONREAD, &waiting), 0);
      EXPECT_GT(waiting, static_cast<int>(already.size()));
    }
    const std::string received = read_to_end(read_end);
    EXPECT_SAME_BYTES(read_to_end(other.read_end), "");
    EXPECT_EQ(child.wait(), exited(c.status));
    // What was in the stream already, then the program's text.
    EXPECT_SAME_BYTES(received, already + c.text);
  }
}

// A write that meets the file size limit fails with EFBIG like any failed
// write: no SIGXFSZ, what fits stays written. A help page cut short is a
// failure the other stream hears of; a report cut short keeps status 2.
TEST(HostileStreams, FileSizeLimitNeverKills) {
  struct Case {
    std::string arg;
    int fd;
    rlim_t limit;
    std::string text;
    std::string other_text;
    int status;
  };
  const std::string long_token = "x" + std::string(2'000, 'y');
  const std::string long_report = unexpected_argument_report(long_token);
  const std::string help_failed =
      "error: could not write the help page to standard output: the file would grow past its "
      "size limit\n";
  const Case CASES[] = {
      {"--help", 1, 0, "", help_failed, 1},
      {"--bogus", 2, 0, "", "", 2},
      {"--help", 1, 100, std::string(HELP_PAGE.substr(0, 100)), help_failed, 1},
      {long_token, 2, 512, long_report.substr(0, 512), "", 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.arg.substr(0, 8) + " to a file on " + std::to_string(c.fd) + ", limit " +
                 std::to_string(c.limit));
    const TemporaryFile file;
    const PipeEnds other = make_pipe_ends();
    std::array<int, 3> fds = {-1, other.write_end, other.write_end};
    fds[static_cast<std::size_t>(c.fd)] = file.fd();
    PreparedChild child(program_with({c.arg}), fds, {{RLIMIT_FSIZE, c.limit}});
    close(other.write_end);
    EXPECT_SAME_BYTES(read_to_end(other.read_end), c.other_text);
    EXPECT_EQ(child.wait(), exited(c.status));
    EXPECT_SAME_BYTES(file.contents(), c.text);
  }
}

// poll() reports a descriptor opened with O_PATH invalid, like a closed one;
// it is open, so it stays and writes to it fail (EBADF): a help page that
// cannot reach standard output is a failure, a report keeps status 2.
TEST(HostileStreams, PathOnlyStandardDescriptor) {
  const std::string bogus_report = unexpected_argument_report("--bogus");
  for (int path_only = 0; path_only < 3; ++path_only) {
    for (const bool help : {true, false}) {
      SCOPED_TRACE(std::string(help ? "--help" : "--bogus") + " with " + std::to_string(path_only) +
                   " opened with O_PATH");
      const PipeEnds out = make_pipe_ends();
      const PipeEnds err = make_pipe_ends();
      std::array<int, 3> fds = {open("/dev/null", O_RDONLY | O_CLOEXEC), out.write_end,
                                err.write_end};
      const int kept = fds[static_cast<std::size_t>(path_only)];
      fds[static_cast<std::size_t>(path_only)] = open("/dev/null", O_PATH | O_CLOEXEC);
      PreparedChild child(program_with({help ? "--help" : "--bogus"}), fds);
      for (const int fd : fds) close(fd);
      close(kept);
      const auto [run_out, run_err] = read_both_to_end({out.read_end, err.read_end});
      const bool help_failed = help && path_only == 1;
      EXPECT_EQ(child.wait(), exited(help_failed ? 1 : help ? 0 : 2));
      EXPECT_SAME_BYTES(run_out, help && path_only != 1 ? std::string(HELP_PAGE) : "");
      EXPECT_SAME_BYTES(run_err, help_failed
                                     ? "error: could not write the help page to standard output: "
                                       "it is not open for writing\n"
                                 : !help && path_only != 2 ? bogus_report
                                                           : "");
    }
  }
}

// Under a descriptor limit below 3, poll refuses the joint test of the three
// standard descriptors as invalid: each is then tested alone, a closed one
// still gets /dev/null, and where the limit leaves no room for it the
// program aborts without a word. Only a static program can start under
// such a limit: the dynamic loader needs descriptors of its own. (The unit
// tests run the same lines in every build.)
TEST(HostileStreams, DescriptorLimitBelowThree) {
  if (!tested_program().is_static) {
    GTEST_SKIP() << "a dynamically linked program cannot open its libraries under this limit";
  }
  struct Case {
    const char* arg;
    int closed;  // the standard descriptor closed at start, or -1
    std::string out;
    Ending ending;
  };
  const Case CASES[] = {
      {"--version", -1, std::string(VERSION_LINE), exited(0)},
      {"--help", 1, "", exited(0)},
      {"--version", 2, "", {true, SIGABRT}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(c.arg) + ", descriptor " + std::to_string(c.closed) + " closed");
    const PipeEnds out = make_pipe_ends();
    const PipeEnds err = make_pipe_ends();
    std::array<int, 3> fds = {open("/dev/null", O_RDONLY | O_CLOEXEC), out.write_end,
                              err.write_end};
    if (c.closed >= 0) fds[static_cast<std::size_t>(c.closed)] = -1;
    PreparedChild child(program_with({c.arg}), fds, {{RLIMIT_NOFILE, 2}});
    for (const int fd : {fds[0], out.write_end, err.write_end}) close(fd);
    const auto [run_out, run_err] = read_both_to_end({out.read_end, err.read_end});
    EXPECT_EQ(child.wait(), c.ending);
    EXPECT_SAME_BYTES(run_out, c.out);
    EXPECT_SAME_BYTES(run_err, "");
  }
}

// What descriptor `fd` of the running process `pid` is open on ("" when it is
// closed) and its access mode (O_RDONLY, O_WRONLY or O_RDWR; -1 when closed).
struct OpenDescriptor {
  std::string target;
  int access_mode = -1;
};

OpenDescriptor open_descriptor(pid_t pid, int fd) {
  const std::string process = "/proc/" + std::to_string(pid);
  char target[256];
  const ssize_t n =
      readlink((process + "/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
  if (n < 0) return {};
  OpenDescriptor found{std::string(target, static_cast<std::size_t>(n))};
  // fdinfo holds a line "flags:\t<octal open flags>".
  std::ifstream info(process + "/fdinfo/" + std::to_string(fd));
  std::string word;
  while (info >> word) {
    if (word == "flags:" && info >> word) {
      found.access_mode = static_cast<int>(std::stoul(word, nullptr, 8)) & O_ACCMODE;
    }
  }
  return found;
}

// Each standard descriptor closed at start is open on /dev/null, for reading
// and writing, by the time the program writes: seen in /proc while it waits
// for room on a full stream, its only open one.
TEST(HostileStreams, ClosedStandardDescriptorsAreReopenedOnDevNull) {
  for (const int text_fd : {1, 2}) {
    const bool help = text_fd == 1;
    SCOPED_TRACE(std::string(help ? "--help" : "--bogus") + ", only descriptor " +
                 std::to_string(text_fd) + " open, a full non-blocking pipe");
    const PipeEnds pipe = make_pipe_ends();
    set_nonblocking(pipe.write_end);
    const std::string already = fill_stream(pipe.write_end);
    std::array<int, 3> fds = {-1, -1, -1};
    fds[static_cast<std::size_t>(text_fd)] = pipe.write_end;
    PreparedChild child(program_with({help ? "--help" : "--bogus"}), fds);
    close(pipe.write_end);
    ASSERT_TRUE(child.wait_until_asleep_or_ended()) << "the program never waited for room";
    for (int fd = 0; fd < 3; ++fd) {
      if (fd == text_fd) continue;
      const OpenDescriptor found = open_descriptor(child.pid(), fd);
      EXPECT_SAME_BYTES(found.target, "/dev/null") << "descriptor " << fd;
      EXPECT_EQ(found.access_mode, O_RDWR) << "descriptor " << fd;
    }
    const std::string received = read_to_end(pipe.read_end);
    EXPECT_EQ(child.wait(), exited(help ? 0 : 2));
    EXPECT_SAME_BYTES(received, already + (help ? std::string(HELP_PAGE)
                                                : unexpected_argument_report("--bogus")));
  }
}

// Runs the program under a memory limit, standard error on a pipe or, with
// TERM=xterm in `env`, on a terminal.
RunResult run_with_limit(const std::string& arg, const std::vector<std::string>& env, bool terminal,
                         ResourceLimit limit) {
  const PipeEnds out = make_pipe_ends();
  int err_read = -1;
  int err_write = -1;
  if (terminal) {
    const Terminal t = open_raw_terminal();
    err_read = t.master;
    err_write = t.slave;
  } else {
    const PipeEnds err = make_pipe_ends();
    err_read = err.read_end;
    err_write = err.write_end;
  }
  const std::array<int, 3> fds = {open("/dev/null", O_RDONLY | O_CLOEXEC), out.write_end,
                                  err_write};
  PreparedChild child(program_with({arg}, env), fds, {limit});
  for (const int fd : fds) close(fd);
  RunResult result;
  auto [out_bytes, err_bytes] = read_both_to_end({out.read_end, err_read});
  result.out = std::move(out_bytes);
  result.err = std::move(err_bytes);
  result.ending = child.wait();
  return result;
}

// Under the limit a long argument as text does not fit, whether it is a
// mistyped flag or a plain token: the general failure line, uncoloured even
// where colour is on, and status 1. The limit stays well above what the
// program needs to start (about 190 KiB for the static build) and well below
// what the text needs (over 400 KiB). The sanitizers' runtime cannot start
// under such a limit.
TEST(HostileStreams, OutOfMemoryIsAFailureLine) {
  if (BRIMWHISTLE_SANITIZED) GTEST_SKIP() << "the sanitizers need more memory than the limit";
  for (const std::string& arg :
       {"--" + std::string(130'000, 'y'), "x" + std::string(130'000, 'y')}) {
    for (const bool terminal : {false, true}) {
      SCOPED_TRACE(arg.substr(0, 3) + "…, " + std::to_string(arg.size()) + " bytes, " +
                   (terminal ? "standard error a terminal, TERM=xterm" : "pipe, CLICOLOR_FORCE=1"));
      const RunResult run = run_with_limit(arg, {terminal ? "TERM=xterm" : "CLICOLOR_FORCE=1"},
                                           terminal, {RLIMIT_DATA, 307'200});
      EXPECT_SAME_BYTES(run.out, "");
      EXPECT_SAME_BYTES(run.err, "error: out of memory\n");
      EXPECT_EQ(run.ending, exited(1));
    }
  }
}

// A limit on one resource, walked from `from` to `to` in steps of `step`.
struct LimitSweep {
  int resource;
  const char* name;
  rlim_t from;
  rlim_t to;
  rlim_t step;
};

// The static musl program: every address-space limit from 512 KiB and every
// data limit, wherever a static musl C program that does nothing (the tested
// program's musl floor) still runs with the same arguments. Below that the
// kernel cannot start any program; above it, it can start every one.
constexpr LimitSweep MUSL_SWEEPS[] = {
    {RLIMIT_AS, "address-space", 512 * 1024, 2048 * 1024, 64 * 1024},
    {RLIMIT_DATA, "data", 0, 1024 * 1024, 32 * 1024},
};
// A glibc program dies before main under smaller limits (in its own
// start-up, outside the program), so the sweep starts where it starts.
constexpr LimitSweep GLIBC_SWEEPS[] = {
    {RLIMIT_DATA, "data", 512 * 1024, 2048 * 1024, 128 * 1024},
};

std::span<const LimitSweep> limit_sweeps() {
  if (tested_program().musl_floor != nullptr) return MUSL_SWEEPS;
  return GLIBC_SWEEPS;
}

// True when the C floor starts and ends normally under `limit` with `arg`;
// always for a program without one.
bool floor_runs(const std::string& arg, ResourceLimit limit) {
  if (tested_program().musl_floor == nullptr) return true;
  Invocation floor;
  floor.executable = tested_program().musl_floor;
  floor.argv = {"floor", arg};
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  PreparedChild child(floor, {null, null, null}, {limit}, true);
  close(null);
  return child.wait() == exited(0);
}

// Wherever memory runs out on the way, the run ends either with its full
// output or with the failure line: never by a signal. At the top of each
// sweep the output is full.
TEST(HostileStreams, NoMemoryLimitEndsInASignal) {
  if (BRIMWHISTLE_SANITIZED) GTEST_SKIP() << "the sanitizers need more memory than the limit";
  const std::string long_text(130'000, 'y');
  const std::string long_flag = "--" + std::string(100'000, 'y');
  struct Case {
    std::string arg;
    std::string out;
    std::string err;
    int status;
  };
  const Case CASES[] = {
      {"--help", std::string(HELP_PAGE), "", 0},
      {long_flag, "", unexpected_argument_report(long_flag), 2},
      {"--" + long_text, "", unexpected_argument_report("--" + long_text), 2},
      {"x" + long_text, "", unexpected_argument_report("x" + long_text), 2},
      {"--help=" + long_text, "", unexpected_value_report("--help", long_text), 2},
  };
  for (const Case& c : CASES) {
    for (const LimitSweep& sweep : limit_sweeps()) {
      bool floor_ran = false;
      for (rlim_t limit = sweep.from; limit <= sweep.to; limit += sweep.step) {
        floor_ran = floor_ran || floor_runs(c.arg, {sweep.resource, limit});
        if (!floor_ran) {
          EXPECT_LT(limit, sweep.to) << "the C floor does not run at the top of the sweep";
          continue;
        }
        SCOPED_TRACE(c.arg.substr(0, 7) + "…, " + std::to_string(c.arg.size()) + " bytes, " +
                     sweep.name + " limit " + std::to_string(limit / 1024) + " KiB");
        const RunResult run = run_with_limit(c.arg, {}, false, {sweep.resource, limit});
        if (run.ending == exited(1) && limit < sweep.to) {
          EXPECT_SAME_BYTES(run.out, "");
          EXPECT_SAME_BYTES(run.err, "error: out of memory\n");
        } else {
          EXPECT_EQ(run.ending, exited(c.status));
          EXPECT_SAME_BYTES(run.out, c.out);
          EXPECT_SAME_BYTES(run.err, c.err);
        }
      }
    }
  }
}

}  // namespace
}  // namespace e2e
