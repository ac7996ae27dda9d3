# SPDX-License-Identifier: MIT
# Cross compiling for 32-bit x86 (Debian's i386) Linux with Debian's cross compiler.
# Use: cmake --toolchain release/toolchains/i686-linux-gnu.cmake …
set(CROSS_TRIPLE i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
