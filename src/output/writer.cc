// SPDX-License-Identifier: MIT
#include "output/writer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace bw {
namespace {

// A non-blocking write that would block fails with EAGAIN, which on Linux is
// also EWOULDBLOCK.
static_assert(EAGAIN == EWOULDBLOCK);

// Each stream's lock is a flag taken with the compiler's atomic builtins, not
// std::atomic_flag: C++20's <atomic> brings in libstdc++'s waiting machinery,
// whose declarations assume glibc and do not compile against musl. The
// builtins are the same instructions.
constinit bool stdout_locked = false;
constinit bool stderr_locked = false;

class StreamLock {
 public:
  explicit StreamLock(Stream stream)
      : flag_(stream == Stream::Stdout ? stdout_locked : stderr_locked) {
    while (__atomic_test_and_set(&flag_, __ATOMIC_ACQUIRE)) {
    }
  }
  ~StreamLock() { __atomic_clear(&flag_, __ATOMIC_RELEASE); }
  StreamLock(const StreamLock&) = delete;
  StreamLock& operator=(const StreamLock&) = delete;

 private:
  bool& flag_;
};

// Blocks until `fd` can take more bytes (or has failed, which the next
// write reports). Returns 0, or the errno of a failed poll.
int wait_until_writable(int fd) {
  pollfd entry = {fd, POLLOUT, 0};
  while (::poll(&entry, 1, -1) == -1) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

// A non-blocking descriptor (a pipe or terminal the program inherited with
// O_NONBLOCK) answers EAGAIN when it is full: the reader is still there, so
// the write waits for room instead of dropping the rest.
WriteResult write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        if (const int error = wait_until_writable(fd)) return {error};
        continue;
      }
      return {errno};
    }
    if (written == 0) return {EIO};
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

WriteResult write_styled_text(Stream stream, ColorMode mode, StyledText text) {
  const int fd = static_cast<int>(stream);
  StreamLock lock(stream);
  if (!resolve_color(mode, fd)) text.make_plain();
  return write_all(fd, text.bytes());
}

}  // namespace bw
