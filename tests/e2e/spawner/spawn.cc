// SPDX-License-Identifier: MIT
// The small process that measured end-to-end runs start from. A forked child
// starts out as large as its parent, and the kernel's peak resident size
// keeps that; started from here, the program starts out about as large as
// its own arguments. Usage: spawn REQUEST_FD REPORT_FD. Reads one invocation
// from REQUEST_FD (the executable, the argument count, the arguments and the
// environment, each ended by NUL), runs it with the descriptors 0 to 2 it was
// given, and writes an e2e::SpawnReport to REPORT_FD.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "spawn_report.h"

namespace {

bool read_everything(int fd, std::string* bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes->append(buffer, static_cast<std::size_t>(n));
  }
}

// Closed standard descriptors must stay closed for the program, so nothing
// of the spawner's own may land on them.
int above_standard(int fd) {
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  close(fd);
  return moved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 125;
  const int request_fd = atoi(argv[1]);
  const int report_fd = atoi(argv[2]);
  fcntl(report_fd, F_SETFD, FD_CLOEXEC);
  std::string request;
  if (!read_everything(request_fd, &request)) return 125;
  close(request_fd);

  // The arguments and variables point into the request itself, so the
  // program starts out with little more than one copy of them.
  const std::size_t executable_end = request.find('\0');
  if (executable_end == std::string::npos) return 125;
  const std::size_t count = strtoul(request.c_str() + executable_end + 1, nullptr, 10);
  std::vector<char*> args;
  std::vector<char*> env;
  args.reserve(count + 1);
  std::size_t at = request.find('\0', executable_end + 1) + 1;
  for (; at < request.size(); at = request.find('\0', at) + 1) {
    (args.size() < count ? args : env).push_back(request.data() + at);
  }
  if (args.size() != count) return 125;
  args.push_back(nullptr);
  env.push_back(nullptr);

  int error_pipe[2];
  if (pipe(error_pipe) != 0) return 125;
  error_pipe[0] = above_standard(error_pipe[0]);
  error_pipe[1] = above_standard(error_pipe[1]);
  const pid_t pid = fork();
  if (pid < 0) return 125;
  if (pid == 0) {
    execve(request.c_str(), args.data(), env.data());
    const int error = errno;
    ssize_t ignored = write(error_pipe[1], &error, sizeof error);
    (void)ignored;
    _exit(127);
  }
  close(error_pipe[1]);
  e2e::SpawnReport report{};
  ssize_t n;
  do {
    n = read(error_pipe[0], &report.exec_error, sizeof report.exec_error);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) report.exec_error = 0;
  rusage usage{};
  while (wait4(pid, &report.wait_status, 0, &usage) < 0) {
    if (errno != EINTR) return 125;
  }
  report.max_rss_kib = usage.ru_maxrss;
  return write(report_fd, &report, sizeof report) == sizeof report ? 0 : 125;
}
