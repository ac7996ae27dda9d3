# SPDX-License-Identifier: MIT
# Cross compiling for s390x Linux with Debian's cross compiler
# (apt-get install g++-s390x-linux-gnu). Libraries and headers come from the
# target's tree, /usr/s390x-linux-gnu; programs run during the build are the build
# machine's. Use: cmake --toolchain cmake/toolchains/s390x-linux-gnu.cmake …
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
find_program(cross_compiler s390x-linux-gnu-g++ NO_CACHE)
if(NOT cross_compiler)
  message(FATAL_ERROR "s390x-linux-gnu-g++ was not found: install the package "
    "g++-s390x-linux-gnu (apt-get install g++-s390x-linux-gnu).")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
