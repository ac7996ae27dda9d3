# SPDX-License-Identifier: MIT
# Cross compiling for 64-bit little-endian POWER (Debian's ppc64el) Linux with Debian's cross compiler
# (apt-get install g++-powerpc64le-linux-gnu). Libraries and headers come from the
# target's tree, /usr/powerpc64le-linux-gnu; programs run during the build are the build
# machine's. CMAKE_SYSTEM_PROCESSOR is what `uname -m` reports there, which
# names the binary tarball. Use: cmake --toolchain cmake/toolchains/powerpc64le-linux-gnu.cmake …
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CMAKE_C_COMPILER powerpc64le-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER powerpc64le-linux-gnu-g++)
find_program(cross_compiler powerpc64le-linux-gnu-g++ NO_CACHE)
if(NOT cross_compiler)
  message(FATAL_ERROR "powerpc64le-linux-gnu-g++ was not found: install the package "
    "g++-powerpc64le-linux-gnu (apt-get install g++-powerpc64le-linux-gnu).")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/powerpc64le-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
