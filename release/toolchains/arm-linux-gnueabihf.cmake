# SPDX-License-Identifier: MIT
# Cross compiling for 32-bit ARM (Debian's armhf: ARMv7, hard float) Linux with Debian's cross compiler.
# Use: cmake --toolchain release/toolchains/arm-linux-gnueabihf.cmake …
set(CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
