// SPDX-License-Identifier: MIT
// The static program in a root that holds nothing but itself: no C library,
// no loader, no /dev, no /proc. It prints its version line there, and aborts
// when a standard stream is closed, as no /dev/null can take its place.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

// Copies the built program to `path`, executable.
void copy_program(const std::string& path) {
  const int from = open(tested_program().path, O_RDONLY | O_CLOEXEC);
  const int to = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
  ASSERT_GE(from, 0);
  ASSERT_GE(to, 0);
  char buffer[65536];
  ssize_t n;
  while ((n = read(from, buffer, sizeof buffer)) > 0) {
    ASSERT_EQ(write(to, buffer, static_cast<std::size_t>(n)), n);
  }
  ASSERT_EQ(n, 0);
  close(from);
  close(to);
}

// A fresh root holding only a copy of the program, removed again with the
// object.
class EmptyRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tested_program().is_static) {
      GTEST_SKIP() << "the program is linked to shared libraries, which an empty root does not "
                      "hold";
    }
    const char* tmp = getenv("TMPDIR");
    root_ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/brimwhistle-root-XXXXXX";
    ASSERT_NE(mkdtemp(root_.data()), nullptr);
    copy_program(root_ + "/brimwhistle");
  }
  void TearDown() override {
    if (root_.empty()) return;
    unlink((root_ + "/brimwhistle").c_str());
    rmdir(root_.c_str());
  }

  // Runs `/brimwhistle --version` in the root with the given standard
  // descriptors; skips the test where chroot is not permitted.
  RunResult run_version(Stream in, Stream out, Stream err) {
    Invocation chroot;
    chroot.executable = "/usr/sbin/chroot";
    chroot.argv = {"chroot", root_, "/brimwhistle", "--version"};
    chroot.unwrapped = true;  // a wrapper would have to be in the root too
    chroot.in = in;
    chroot.out = out;
    chroot.err = err;
    RunResult run = run_program(chroot);
    if (run.ending == exited(125) && run.err.find("Operation not permitted") != std::string::npos) {
      not_permitted_ = run.err;
    }
    return run;
  }

  std::string root_;
  std::string not_permitted_;  // chroot's report where it may not run
};

TEST_F(EmptyRoot, VersionInARootHoldingOnlyTheProgram) {
  const RunResult run = run_version(Stream::DevNull, Stream::Pipe, Stream::Pipe);
  if (!not_permitted_.empty()) {
    GTEST_SKIP() << "chroot is not permitted here (it needs CAP_SYS_CHROOT): " << not_permitted_;
  }
  EXPECT_SAME_BYTES(run.out, VERSION_LINE);
  EXPECT_SAME_BYTES(run.err, "");
  EXPECT_EQ(run.ending, exited(0));
}

// With no /dev/null to put in its place, a closed standard stream ends the
// program at once by abort (SIGABRT; a shell reports status 134), before it
// writes anything: the next file it opened would otherwise take that
// descriptor and receive its output.
TEST_F(EmptyRoot, AClosedStreamWithoutDevNullAborts) {
  struct Case {
    const char* closed;
    Stream in, out, err;
  };
  const Case cases[] = {
      {"standard input", Stream::Closed, Stream::Pipe, Stream::Pipe},
      {"standard output", Stream::DevNull, Stream::Closed, Stream::Pipe},
      {"standard error", Stream::DevNull, Stream::Pipe, Stream::Closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("closed: ") + c.closed);
    const RunResult run = run_version(c.in, c.out, c.err);
    if (!not_permitted_.empty()) {
      GTEST_SKIP() << "chroot is not permitted here (it needs CAP_SYS_CHROOT): " << not_permitted_;
    }
    EXPECT_SAME_BYTES(run.out, "");
    EXPECT_SAME_BYTES(run.err, "");
    EXPECT_EQ(run.ending, (Ending{true, SIGABRT}));
  }
}

}  // namespace
}  // namespace e2e
