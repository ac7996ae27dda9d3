#include "output/writer.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "output/escape_filter.h"

namespace bw {
namespace {

constinit std::atomic_flag stdout_lock = ATOMIC_FLAG_INIT;
constinit std::atomic_flag stderr_lock = ATOMIC_FLAG_INIT;

class StreamLock {
 public:
  explicit StreamLock(Stream stream)
      : flag_(stream == Stream::Stdout ? stdout_lock : stderr_lock) {
    while (flag_.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~StreamLock() { flag_.clear(std::memory_order_release); }
  StreamLock(const StreamLock&) = delete;
  StreamLock& operator=(const StreamLock&) = delete;

 private:
  std::atomic_flag& flag_;
};

// Collects the kept runs so that a filtered text costs a few writes, not one
// per run.
class RunGatherer {
 public:
  explicit RunGatherer(int fd) : fd_(fd) {}

  // Returns false once a write has failed: the rest of the text is dropped.
  bool add(std::string_view run) {
    if (run.size() > sizeof(buffer_) - size_) {
      flush();
      if (run.size() >= sizeof(buffer_)) {
        if (result_.ok()) result_ = write_all(fd_, run);
        return result_.ok();
      }
    }
    std::memcpy(buffer_ + size_, run.data(), run.size());
    size_ += run.size();
    return result_.ok();
  }

  WriteResult finish() {
    flush();
    return result_;
  }

 private:
  void flush() {
    if (result_.ok() && size_ > 0) result_ = write_all(fd_, std::string_view(buffer_, size_));
    size_ = 0;
  }

  int fd_;
  WriteResult result_;
  std::size_t size_ = 0;
  char buffer_[4096];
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

WriteResult write_styled_text(Stream stream, ColorMode mode, const StyledText& text) {
  const int fd = static_cast<int>(stream);
  StreamLock lock(stream);
  if (resolve_color(mode, fd)) return write_all(fd, text.bytes());
  RunGatherer gatherer(fd);
  EscapeFilter filter(text.bytes());
  std::string_view run;
  while (filter.next_run(&run) && gatherer.add(run)) {
  }
  return gatherer.finish();
}

}  // namespace bw
