// SPDX-License-Identifier: MIT
#include "write_failure.h"

#include <cerrno>

namespace bw {
namespace {

// The errors a write to a standard stream can end with once EINTR and EAGAIN
// are dealt with (write_all retries the one and waits out the other).
std::string_view reason_of(int error) {
  switch (error) {
    case ENOSPC: return "no space is left on the device";
    case EDQUOT: return "the disk quota is used up";
    case EFBIG: return "the file would grow past its size limit";
    case EIO: return "the device reported an input/output error";
    case EBADF: return "it is not open for writing";
    case EINVAL: return "it does not take writes";
    case EPERM:
    case EACCES: return "writing to it is not permitted";
    case EPIPE: return "the reader has gone";
    case ECONNRESET: return "the connection was reset";
    case ENOTCONN:
    case EDESTADDRREQ: return "the socket is not connected";
    case ENXIO:
    case ENODEV: return "the device is gone";
    case ENOMEM:
    case ENOBUFS: return "the system is out of memory";
    // An empty view tells write_failure_message to print the number instead.
    default: return {};
  }
}

void append_number(Text& out, int number) {
  // Filled from the end, because the remainders come out lowest digit first. A 32-bit int takes at
  // most 11 characters, sign included.
  char digits[16];
  char* first = digits + sizeof(digits);
  // Negating as unsigned stays defined for the smallest int, where -number would overflow; -5
  // gives 5.
  unsigned value = number < 0 ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
  // The body runs once even for 0, so that 0 yields "0" and not an empty text.
  do {
    *--first = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (number < 0) *--first = '-';
  // For -42, `first` ends three bytes before the end of the buffer, so the length is 3.
  out.append(std::string_view(first, static_cast<std::size_t>(digits + sizeof(digits) - first)));
}

}  // namespace

Text write_failure_message(std::string_view what, std::string_view where, int error) {
  Text message("could not write ");
  message.append(what);
  message.append(" to ");
  message.append(where);
  message.append(": ");
  // An error without a wording, say 200, ends the message with "system error 200", so the cause is
  // still shown.
  const std::string_view reason = reason_of(error);
  if (!reason.empty()) {
    message.append(reason);
  } else {
    message.append("system error ");
    append_number(message, error);
  }
  return message;
}

}  // namespace bw
