// SPDX-License-Identifier: MIT
// The static program in a root that holds nothing but itself: no C library,
// no loader, no /dev, no /proc. It prints its version line there.
#include <fcntl.h>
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

TEST(EmptyRoot, VersionInARootHoldingOnlyTheProgram) {
  if (!tested_program().is_static) {
    GTEST_SKIP() << "the program is linked to shared libraries, which an empty root does not hold";
  }
  const char* tmp = getenv("TMPDIR");
  std::string root =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/brimwhistle-root-XXXXXX";
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  const std::string program = root + "/brimwhistle";
  copy_program(program);

  Invocation chroot;
  chroot.executable = "/usr/sbin/chroot";
  chroot.argv = {"chroot", root, "/brimwhistle", "--version"};
  chroot.unwrapped = true;  // a wrapper would have to be in the root too
  const RunResult run = run_program(chroot);
  unlink(program.c_str());
  rmdir(root.c_str());
  if (run.ending == exited(125) && run.err.find("Operation not permitted") != std::string::npos) {
    GTEST_SKIP() << "chroot is not permitted here (it needs CAP_SYS_CHROOT): " << run.err;
  }
  EXPECT_PRED_FORMAT2(same_bytes, run.out, VERSION_LINE);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.ending, exited(0));
}

}  // namespace
}  // namespace e2e
