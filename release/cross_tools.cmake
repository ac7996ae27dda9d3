# SPDX-License-Identifier: MIT
# Fails, naming the Debian package to install, when the cross compiler or the
# musl of an architecture whose tarball is built is missing (cmake -P, before
# that tree is configured; archives.cmake). The packages are those of the
# machine's row in release/architectures.tsv.
#
#   cmake -DMACHINE=armv7l -P cross_tools.cmake
include(${CMAKE_CURRENT_LIST_DIR}/architectures.cmake)
brimwhistle_architecture(${MACHINE} cross)
find_program(compiler ${cross_GNU_TRIPLE}-g++ NO_CACHE)
if(NOT compiler)
  message(FATAL_ERROR "The ${MACHINE} tarball needs ${cross_GNU_TRIPLE}-g++: install the package "
    "${cross_COMPILER_PACKAGE} (apt-get install ${cross_COMPILER_PACKAGE}).")
endif()
find_program(musl_gcc ${cross_MUSL_TRIPLE}-gcc NO_CACHE)
if(NOT musl_gcc)
  message(FATAL_ERROR "The ${MACHINE} tarball needs ${cross_MUSL_TRIPLE}-gcc: install the package "
    "${cross_MUSL_PACKAGE} (dpkg --add-architecture ${cross_DEBIAN_ARCHITECTURE}, apt-get update, "
    "apt-get install ${cross_MUSL_PACKAGE}).")
endif()
