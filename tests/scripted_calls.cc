// SPDX-License-Identifier: MIT
#include "scripted_calls.h"

#include <poll.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>

// The real calls, and the wrappers the linker puts in their place.
extern "C" {
int __real_poll(pollfd* fds, nfds_t count, int timeout);
ssize_t __real_write(int fd, const void* bytes, size_t length);
int __wrap_poll(pollfd* fds, nfds_t count, int timeout);
ssize_t __wrap_write(int fd, const void* bytes, size_t length);
}

namespace {

// A few results in order; more than a test scripts at once.
class Script {
 public:
  void add(int error) {
    if (count_ < sizeof(errors_) / sizeof(errors_[0])) errors_[count_++] = error;
  }
  // Takes the first scripted result, or returns false when none is left.
  bool take(int& error) {
    if (next_ == count_) {
      next_ = count_ = 0;
      return false;
    }
    error = errors_[next_++];
    return true;
  }

 private:
  int errors_[8] = {};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};

Script poll_script;
Script write_script;

}  // namespace

namespace test_support {

void fail_next_poll(int error) { poll_script.add(error); }
void fail_next_write(int error) { write_script.add(error); }

}  // namespace test_support

extern "C" int __wrap_poll(pollfd* fds, nfds_t count, int timeout) {
  int error = 0;
  if (!poll_script.take(error)) return __real_poll(fds, count, timeout);
  errno = error;
  return -1;
}

extern "C" ssize_t __wrap_write(int fd, const void* bytes, size_t length) {
  int error = 0;
  if (!write_script.take(error)) return __real_write(fd, bytes, length);
  if (error == 0) return 0;
  errno = error;
  return -1;
}
