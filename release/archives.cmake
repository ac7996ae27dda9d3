# SPDX-License-Identifier: MIT
# The binary tarballs (included by the native musl build): this build's
# program and, cross compiled, the release program of every other
# architecture Debian ships musl for. Each other architecture is a build tree
# of its own under this one, BUILD/MACHINE/: the same sources and settings,
# cross compiled with Debian's cross compiler (release/toolchains/TRIPLE.cmake)
# and linked fully static against that architecture's musl, which Debian
# ships through multiarch (musl-dev:armhf for armv7l). No emulator runs in the
# build. Nothing here is built by default: the target brimwhistle_tarballs
# (the package-tgz build preset names it) builds the trees and packs every
# tarball with one SHA256SUMS into BUILD/package/ (tarballs.cmake).

# Each machine, as `uname -m` names it there (and the tarball is named): the
# triple of Debian's cross compiler, whose toolchain file is
# release/toolchains/TRIPLE.cmake, and of its musl-gcc (release/musl/CMakeLists.txt).
set(machines
  aarch64 aarch64-linux-gnu aarch64-linux-musl
  armv7l arm-linux-gnueabihf arm-linux-musleabihf
  i686 i686-linux-gnu i386-linux-musl
  ppc64le powerpc64le-linux-gnu powerpc64le-linux-musl
  s390x s390x-linux-gnu s390x-linux-musl)
set(BRIMWHISTLE_ARCHIVE_ARCHITECTURES aarch64 armv7l i686 ppc64le s390x CACHE STRING
  "Other machines whose binary tarballs the release build makes (aarch64 armv7l i686 ppc64le s390x)")

include(ExternalProject)
add_custom_target(brimwhistle_archives)
set(trees ${PROJECT_BINARY_DIR})
foreach(machine IN LISTS BRIMWHISTLE_ARCHIVE_ARCHITECTURES)
  if(machine STREQUAL CMAKE_SYSTEM_PROCESSOR)
    continue()  # this build's own
  endif()
  list(FIND machines ${machine} at)
  math(EXPR is_machine "${at} % 3")
  if(at LESS 0 OR NOT is_machine EQUAL 0)
    message(FATAL_ERROR "BRIMWHISTLE_ARCHIVE_ARCHITECTURES names ${machine}, which is none of "
      "aarch64 armv7l i686 ppc64le s390x")
  endif()
  math(EXPR at "${at} + 1")
  list(GET machines ${at} triple)
  math(EXPR at "${at} + 1")
  list(GET machines ${at} musl_triple)
  set(toolchain ${PROJECT_SOURCE_DIR}/release/toolchains/${triple}.cmake)
  set(tree ${PROJECT_BINARY_DIR}/${machine})
  ExternalProject_Add(brimwhistle_${machine}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${tree}
    CMAKE_ARGS --toolchain ${toolchain}
    CMAKE_CACHE_ARGS
      -DCMAKE_BUILD_TYPE:STRING=${CMAKE_BUILD_TYPE}
      -DCMAKE_CXX_FLAGS:STRING=${CMAKE_CXX_FLAGS}
      -DCMAKE_CXX_FLAGS_RELEASE:STRING=${CMAKE_CXX_FLAGS_RELEASE}
      -DBRIMWHISTLE_WERROR:BOOL=${BRIMWHISTLE_WERROR}
      -DBRIMWHISTLE_STATIC:BOOL=ON
      -DBRIMWHISTLE_MUSL:BOOL=ON
      -DBRIMWHISTLE_TESTS:BOOL=OFF
      -DBRIMWHISTLE_BENCHMARKS:BOOL=OFF
      -DBRIMWHISTLE_FUZZ:BOOL=OFF
      -DBRIMWHISTLE_ZSH_COMPLETION_DIR:STRING=${BRIMWHISTLE_ZSH_COMPLETION_DIR}
      -DBRIMWHISTLE_FISH_COMPLETION_DIR:STRING=${BRIMWHISTLE_FISH_COMPLETION_DIR}
      -DBRIMWHISTLE_BASH_COMPLETION_DIR:STRING=${BRIMWHISTLE_BASH_COMPLETION_DIR}
      # The manual page and completions are rendered by this build's generator.
      -DBRIMWHISTLE_GEN_DOCS:FILEPATH=$<TARGET_FILE:brimwhistle_gen_docs>
    DEPENDS brimwhistle_gen_docs
    # What the tarball holds, and nothing else (not the library of the tests).
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target brimwhistle brimwhistle_docs_files
      brimwhistle_notices
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    EXCLUDE_FROM_ALL ON)
  # Before configuring, the tools the tree needs, so that a missing one is
  # named alone (CMake's own report of a failed toolchain file goes on to
  # blame the generator).
  ExternalProject_Add_Step(brimwhistle_${machine} tools
    COMMAND ${CMAKE_COMMAND} -DMACHINE=${machine} -DTRIPLE=${triple} -DMUSL_TRIPLE=${musl_triple}
      -P ${CMAKE_CURRENT_LIST_DIR}/cross_tools.cmake
    DEPENDEES download
    DEPENDERS configure
    ALWAYS ON)
  add_dependencies(brimwhistle_archives brimwhistle_${machine})
  list(APPEND trees ${tree})
endforeach()

add_custom_target(brimwhistle_tarballs
  COMMAND ${CMAKE_COMMAND} "-DTREES=${trees}" -DSTAGE=${PROJECT_BINARY_DIR}/tarballs
    -DPACKAGE_DIR=${PROJECT_BINARY_DIR}/package
    -DSCRIPTS=${PROJECT_SOURCE_DIR}/release/tarball
    -DNAME=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION} -DDOCDIR=${CMAKE_INSTALL_DOCDIR}
    -DSOURCE_DATE_EPOCH=${BRIMWHISTLE_SOURCE_DATE_EPOCH}
    -P ${CMAKE_CURRENT_LIST_DIR}/tarballs.cmake
  VERBATIM)
add_dependencies(brimwhistle_tarballs brimwhistle brimwhistle_docs_files brimwhistle_notices
  brimwhistle_archives)
