# SPDX-License-Identifier: MIT
# Cross compiling for aarch64 Linux with Debian's cross compiler.
# Use: cmake --toolchain release/toolchains/aarch64-linux-gnu.cmake …
set(CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
