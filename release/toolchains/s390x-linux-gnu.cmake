# SPDX-License-Identifier: MIT
# Cross compiling for big-endian s390x Linux with Debian's cross compiler.
# Use: cmake --toolchain release/toolchains/s390x-linux-gnu.cmake …
set(CROSS_TRIPLE s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
