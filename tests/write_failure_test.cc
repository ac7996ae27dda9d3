// SPDX-License-Identifier: MIT
#include "write_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

#include "same_bytes.h"

namespace bw {
namespace {

// The words are the program's own, so they are the same with any C library;
// an error without words is named by its number, never left out.
TEST(WriteFailureMessage, SaysWhatFailedAndWhy) {
  // One row pairs an error number with the whole sentence expected for it, so a change to the
  // shared opening words fails every row, not just one.
  struct Case {
    // Signed, because the table also passes 0 and -12, which are not error codes a failed write
    // would leave in errno.
    int error;
    std::string_view message;
  };
  // Four pairs share their words, such as EPERM with EACCES and ENOMEM with ENOBUFS, so both codes
  // of a pair must change together. The last five rows expect the bare number instead: EAGAIN must
  // read "system error 11". That 11 is spelled out as Linux numbers it, so the row would fail
  // where EAGAIN has another value.
  static constexpr Case CASES[] = {
      {ENOSPC, "could not write the help page to standard output: no space is left on the device"},
      {EBADF, "could not write the help page to standard output: it is not open for writing"},
      {EIO,
       "could not write the help page to standard output: the device reported an input/output "
       "error"},
      {EDQUOT, "could not write the help page to standard output: the disk quota is used up"},
      {EFBIG,
       "could not write the help page to standard output: the file would grow past its size limit"},
      {EINVAL, "could not write the help page to standard output: it does not take writes"},
      {EPERM, "could not write the help page to standard output: writing to it is not permitted"},
      {EACCES, "could not write the help page to standard output: writing to it is not permitted"},
      {EPIPE, "could not write the help page to standard output: the reader has gone"},
      {ECONNRESET, "could not write the help page to standard output: the connection was reset"},
      {ENOTCONN, "could not write the help page to standard output: the socket is not connected"},
      {EDESTADDRREQ,
       "could not write the help page to standard output: the socket is not connected"},
      {ENXIO, "could not write the help page to standard output: the device is gone"},
      {ENODEV, "could not write the help page to standard output: the device is gone"},
      {ENOMEM, "could not write the help page to standard output: the system is out of memory"},
      {ENOBUFS, "could not write the help page to standard output: the system is out of memory"},
      {EDOM, "could not write the help page to standard output: system error 33"},
      {EAGAIN, "could not write the help page to standard output: system error 11"},
      {0, "could not write the help page to standard output: system error 0"},
      {4095, "could not write the help page to standard output: system error 4095"},
      {-12, "could not write the help page to standard output: system error -12"},
  };
  for (const Case& c : CASES) {
    // Both names stay fixed and appear in every expected sentence; only the error number varies.
    // It is also streamed into the failure output, since rows with equal messages could not
    // otherwise be told apart.
    EXPECT_SAME_BYTES(write_failure_message("the help page", "standard output", c.error).view(),
                      c.message)
        << c.error;
  }
}

}  // namespace
}  // namespace bw
