# SPDX-License-Identifier: MIT
# Cross compiling for little-endian 64-bit POWER (Debian's ppc64el) Linux with Debian's cross compiler.
# Use: cmake --toolchain release/toolchains/powerpc64le-linux-gnu.cmake …
set(CROSS_TRIPLE powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
