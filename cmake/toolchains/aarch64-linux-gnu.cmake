# SPDX-License-Identifier: MIT
# Cross compiling for aarch64 Linux with Debian's cross compiler
# (apt-get install g++-aarch64-linux-gnu). Libraries and headers come from the
# target's tree, /usr/aarch64-linux-gnu; programs run during the build are the build
# machine's. Use: cmake --toolchain cmake/toolchains/aarch64-linux-gnu.cmake …
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
find_program(cross_compiler aarch64-linux-gnu-g++ NO_CACHE)
if(NOT cross_compiler)
  message(FATAL_ERROR "aarch64-linux-gnu-g++ was not found: install the package "
    "g++-aarch64-linux-gnu (apt-get install g++-aarch64-linux-gnu).")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
