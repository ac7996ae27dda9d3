# SPDX-License-Identifier: MIT
# Cross compiling for 32-bit x86 (Debian's i386) Linux with Debian's cross compiler
# (apt-get install g++-i686-linux-gnu). Libraries and headers come from the
# target's tree, /usr/i686-linux-gnu; programs run during the build are the build
# machine's. CMAKE_SYSTEM_PROCESSOR is what `uname -m` reports there, which
# names the binary tarball. Use: cmake --toolchain cmake/toolchains/i686-linux-gnu.cmake …
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
find_program(cross_compiler i686-linux-gnu-g++ NO_CACHE)
if(NOT cross_compiler)
  message(FATAL_ERROR "i686-linux-gnu-g++ was not found: install the package "
    "g++-i686-linux-gnu (apt-get install g++-i686-linux-gnu).")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
