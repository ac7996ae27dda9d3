# SPDX-License-Identifier: MIT
# Cross compiling for Linux on another machine with Debian's cross compiler:
# the machine's row in release/architectures.tsv gives the compiler's triple
# (apt-get install the row's compiler_package). Libraries and headers come
# from the target's tree, /usr/TRIPLE; programs run during the build are the
# build machine's. CMAKE_SYSTEM_PROCESSOR is the machine as `uname -m` names
# it there, which names the binary tarball.
#
#   cmake --toolchain release/toolchain.cmake -DBRIMWHISTLE_MACHINE=aarch64 …
if(NOT BRIMWHISTLE_MACHINE)
  message(FATAL_ERROR "release/toolchain.cmake needs -DBRIMWHISTLE_MACHINE=MACHINE, a machine of "
    "release/architectures.tsv")
endif()
# The test projects CMake compiles while configuring read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRIMWHISTLE_MACHINE)
include(${CMAKE_CURRENT_LIST_DIR}/architectures.cmake)
brimwhistle_architecture(${BRIMWHISTLE_MACHINE} cross)
if(NOT cross_FOUND)
  brimwhistle_machines(machines)
  list(JOIN machines " " machines)
  message(FATAL_ERROR "release/architectures.tsv has no machine ${BRIMWHISTLE_MACHINE}: "
    "BRIMWHISTLE_MACHINE is one of ${machines}")
endif()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${BRIMWHISTLE_MACHINE})
set(CMAKE_C_COMPILER ${cross_GNU_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${cross_GNU_TRIPLE}-g++)
find_program(cross_compiler ${cross_GNU_TRIPLE}-g++ NO_CACHE)
if(NOT cross_compiler)
  message(FATAL_ERROR "${cross_GNU_TRIPLE}-g++ was not found: install the package "
    "${cross_COMPILER_PACKAGE} (apt-get install ${cross_COMPILER_PACKAGE}).")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${cross_GNU_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
