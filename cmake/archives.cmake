# SPDX-License-Identifier: MIT
# The release program for other architectures, for their binary tarballs
# (included by the native musl builds). Each architecture is a build tree of
# its own under this one, BUILD/ARCH/: the same sources and settings, cross
# compiled with Debian's cross compiler (cmake/toolchains/ARCH-linux-gnu.cmake)
# and linked fully static against that architecture's musl, which Debian ships
# through multiarch (musl-dev:arm64 for aarch64). No emulator runs in the
# build. Nothing here is built by default: the target brimwhistle_archives
# builds the trees (the package-tgz build preset names it), and cpack then
# packs each tree as it packs this one (package_checksums.cmake).
set(BRIMWHISTLE_ARCHIVE_ARCHITECTURES aarch64 CACHE STRING
  "Other architectures whose binary tarballs the release build makes (a toolchain file each)")

include(ExternalProject)
add_custom_target(brimwhistle_archives)
set(BRIMWHISTLE_ARCHIVE_TREES "")
foreach(arch IN LISTS BRIMWHISTLE_ARCHIVE_ARCHITECTURES)
  set(toolchain ${PROJECT_SOURCE_DIR}/cmake/toolchains/${arch}-linux-gnu.cmake)
  if(NOT EXISTS ${toolchain})
    message(FATAL_ERROR "BRIMWHISTLE_ARCHIVE_ARCHITECTURES names ${arch}, which has no toolchain "
      "file ${toolchain}")
  endif()
  set(tree ${PROJECT_BINARY_DIR}/${arch})
  ExternalProject_Add(brimwhistle_${arch}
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
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    EXCLUDE_FROM_ALL ON)
  add_dependencies(brimwhistle_archives brimwhistle_${arch})
  list(APPEND BRIMWHISTLE_ARCHIVE_TREES ${tree})
endforeach()
