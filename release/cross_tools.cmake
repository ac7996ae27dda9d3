# SPDX-License-Identifier: MIT
# Fails, naming the Debian package to install, when the cross compiler or the
# musl of an architecture whose tarball is built is missing (cmake -P, before
# that tree is configured; archives.cmake).
#
#   cmake -DMACHINE=armv7l -DTRIPLE=arm-linux-gnueabihf -DMUSL_TRIPLE=arm-linux-musleabihf -P …
set(debian_architectures aarch64 arm64 armv7l armhf i686 i386 ppc64le ppc64el s390x s390x)
list(FIND debian_architectures ${MACHINE} at)
math(EXPR at "${at} + 1")
list(GET debian_architectures ${at} debian)
find_program(compiler ${TRIPLE}-g++ NO_CACHE)
if(NOT compiler)
  message(FATAL_ERROR "The ${MACHINE} tarball needs ${TRIPLE}-g++: install the package "
    "g++-${TRIPLE} (apt-get install g++-${TRIPLE}).")
endif()
find_program(musl_gcc ${MUSL_TRIPLE}-gcc NO_CACHE)
if(NOT musl_gcc)
  message(FATAL_ERROR "The ${MACHINE} tarball needs ${MUSL_TRIPLE}-gcc: install the package "
    "musl-dev:${debian} (dpkg --add-architecture ${debian}, apt-get update, "
    "apt-get install musl-dev:${debian}).")
endif()
