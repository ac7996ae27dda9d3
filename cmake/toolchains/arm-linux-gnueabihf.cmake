# SPDX-License-Identifier: MIT
# Cross compiling for 32-bit ARM (ARMv7, hard float; Debian's armhf) Linux with Debian's cross compiler
# (apt-get install g++-arm-linux-gnueabihf). Libraries and headers come from the
# target's tree, /usr/arm-linux-gnueabihf; programs run during the build are the build
# machine's. CMAKE_SYSTEM_PROCESSOR is what `uname -m` reports there, which
# names the binary tarball. Use: cmake --toolchain cmake/toolchains/arm-linux-gnueabihf.cmake …
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
find_program(cross_compiler arm-linux-gnueabihf-g++ NO_CACHE)
if(NOT cross_compiler)
  message(FATAL_ERROR "arm-linux-gnueabihf-g++ was not found: install the package "
    "g++-arm-linux-gnueabihf (apt-get install g++-arm-linux-gnueabihf).")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
