# SPDX-License-Identifier: MIT
# The body every toolchain file in this folder shares: cross compiling for
# Linux with Debian's cross compiler for CROSS_TRIPLE (apt-get install
# g++-CROSS_TRIPLE). Libraries and headers come from the target's tree,
# /usr/CROSS_TRIPLE; programs run during the build are the build machine's.
# CMAKE_SYSTEM_PROCESSOR, set by the including file, is what `uname -m`
# reports on the target, which names the binary tarball.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLE}-g++)
find_program(cross_compiler ${CROSS_TRIPLE}-g++ NO_CACHE)
if(NOT cross_compiler)
  message(FATAL_ERROR "${CROSS_TRIPLE}-g++ was not found: install the package "
    "g++-${CROSS_TRIPLE} (apt-get install g++-${CROSS_TRIPLE}).")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
