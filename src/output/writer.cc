// SPDX-License-Identifier: MIT
#include "output/writer.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace bw {
namespace {

constinit std::atomic_flag stdout_lock = ATOMIC_FLAG_INIT;
constinit std::atomic_flag stderr_lock = ATOMIC_FLAG_INIT;

class StreamLock {
 public:
  explicit StreamLock(Stream stream) : flag_(stream == Stream::Stdout ? stdout_lock : stderr_lock) {
    while (flag_.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~StreamLock() { flag_.clear(std::memory_order_release); }
  StreamLock(const StreamLock&) = delete;
  StreamLock& operator=(const StreamLock&) = delete;

 private:
  std::atomic_flag& flag_;
};

}  // namespace

WriteResult write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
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
