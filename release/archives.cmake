# SPDX-License-Identifier: MIT
# The binary tarballs (included by the native musl build): this build's
# program and, cross compiled, the release program of every other
# architecture Debian ships musl for. Each other architecture is a build tree
# of its own under this one, BUILD/MACHINE/: the same sources and settings,
# cross compiled with Debian's cross compiler (release/toolchain.cmake) and
# linked fully static against that architecture's musl, which Debian ships
# through multiarch (its musl-dev:ARCH). No emulator runs in the
# build. Nothing here is built by default: the target brimwhistle_tarballs
# (the package-tgz build preset names it) builds the trees and packs every
# tarball with one SHA256SUMS into BUILD/package/ (tarballs.cmake).

# The machines, as `uname -m` names them there (and the tarball is named), and
# each one's cross compiler and musl: release/architectures.tsv.
include(${PROJECT_SOURCE_DIR}/release/architectures.cmake)
brimwhistle_machines(machines)
list(JOIN machines " " machine_names)
set(BRIMWHISTLE_ARCHIVE_ARCHITECTURES ${machines} CACHE STRING
  "Machines whose binary tarballs the release build makes (of ${machine_names})")

include(ExternalProject)
add_custom_target(brimwhistle_archives)
set(trees ${PROJECT_BINARY_DIR})
foreach(machine IN LISTS BRIMWHISTLE_ARCHIVE_ARCHITECTURES)
  if(machine STREQUAL CMAKE_SYSTEM_PROCESSOR)
    continue()  # this build's own
  endif()
  if(NOT machine IN_LIST machines)
    message(FATAL_ERROR "BRIMWHISTLE_ARCHIVE_ARCHITECTURES names ${machine}, which is none of "
      "${machine_names} (release/architectures.tsv)")
  endif()
  set(tree ${PROJECT_BINARY_DIR}/${machine})
  ExternalProject_Add(brimwhistle_${machine}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${tree}
    CMAKE_ARGS --toolchain ${PROJECT_SOURCE_DIR}/release/toolchain.cmake
    CMAKE_CACHE_ARGS
      -DBRIMWHISTLE_MACHINE:STRING=${machine}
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
    COMMAND ${CMAKE_COMMAND} -DMACHINE=${machine} -P ${CMAKE_CURRENT_LIST_DIR}/cross_tools.cmake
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
