# SPDX-License-Identifier: MIT
# Writes the notices of the libraries linked into the static program
# (cmake -P, after each link of it, release/musl/CMakeLists.txt). The list is what the
# link used, read from the linker's map: every object file it loaded and every
# archive it took a member from. The project's own objects are covered by
# LICENSE; every other file must belong to a library with a notice here:
#   musl      (musl-dev: libc.a, the start files): its Debian copyright file,
#             copied whole as this machine has it for that architecture;
#   libgcc    (libgcc-N-dev, or its -ARCH-cross twin: libgcc.a, crtbegin and
#             crtend): one line, the GCC Runtime Library Exception.
# Any other file fails the build, naming it. The files are told apart by the
# Debian package that installed them (dpkg-query), so the notice is the one of
# the very file linked, whichever architecture's it is.
#
#   cmake -DMAP=FILE -DOUTPUT=FILE -DPROGRAM=NAME -DOWN_DIR=DIR -P linked_notices.cmake
#
# OWN_DIR: the build tree, under which (or relative to which) the project's
# objects lie.
foreach(var MAP OUTPUT PROGRAM OWN_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "linked_notices.cmake needs -D${var}=")
  endif()
endforeach()

file(STRINGS ${MAP} map_lines)
set(used "")
set(in_members OFF)
foreach(line IN LISTS map_lines)
  if(line MATCHES "^Archive member included")
    set(in_members ON)
  elseif(line MATCHES "^(Discarded input sections|Memory Configuration|Allocating common)")
    set(in_members OFF)
  elseif(in_members AND line MATCHES "^([^ (][^(]*\\.a)\\(")
    list(APPEND used "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^LOAD (.*\\.o)$")
    list(APPEND used "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES used)
if(NOT used)
  message(FATAL_ERROR "${MAP} names no linked file: was the program linked with -Wl,-Map?")
endif()

set(foreign "")
foreach(file IN LISTS used)
  if(NOT IS_ABSOLUTE "${file}")
    continue()  # relative to the build tree: the project's own objects
  endif()
  file(REAL_PATH "${file}" real)
  cmake_path(IS_PREFIX OWN_DIR "${real}" NORMALIZE own)
  if(NOT own)
    list(APPEND foreign "${real}")
  endif()
endforeach()
list(REMOVE_DUPLICATES foreign)

set(musl_files "")
set(libgcc_files "")
foreach(file IN LISTS foreign)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner ERROR_QUIET
    RESULT_VARIABLE failed)
  string(REGEX REPLACE ":.*" "" package "${owner}")  # "musl-dev:armhf: /usr/..."
  get_filename_component(name ${file} NAME)
  if(NOT failed AND package STREQUAL "musl-dev")
    list(APPEND musl_files ${name})
    string(REGEX REPLACE ": .*" "" musl_package "${owner}")
  elseif(NOT failed AND package MATCHES "^libgcc-[0-9]+-dev(-[a-z0-9]+-cross)?$")
    list(APPEND libgcc_files ${name})
    string(REGEX REPLACE ": .*" "" libgcc_package "${owner}")
  else()
    message(FATAL_ERROR "${PROGRAM} links ${file}, which belongs to no library with a notice "
      "in release/linked_notices.cmake (its Debian package: ${package}): add the library's "
      "notice there, or link without it")
  endif()
endforeach()

# A package's version as dpkg has it.
function(package_version out package)
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${package} OUTPUT_VARIABLE version
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

set(text "${PROGRAM} is a static program. Its own code is under the MIT licence (LICENSE);
beside it, it holds parts of these libraries, as its link used them.
")
if(musl_files)
  list(SORT musl_files)
  list(JOIN musl_files ", " names)
  package_version(version ${musl_package})
  set(copyright /usr/share/doc/musl-dev/copyright)
  if(NOT EXISTS ${copyright})
    message(FATAL_ERROR "${PROGRAM} links musl (${names}), whose copyright file ${copyright} "
      "is missing: reinstall the package ${musl_package}")
  endif()
  file(READ ${copyright} musl_copyright)
  string(APPEND text "
musl (${names}; Debian package ${musl_package} ${version}), under the MIT
licence; its copyright file, ${copyright}, follows whole.

${musl_copyright}")
endif()
if(libgcc_files)
  list(SORT libgcc_files)
  list(JOIN libgcc_files ", " names)
  package_version(version ${libgcc_package})
  string(APPEND text "
libgcc (${names}; Debian package ${libgcc_package} ${version}), GCC's
runtime library: GPL-3.0-or-later WITH GCC-exception-3.1. The GCC Runtime
Library Exception lets a program compiled by GCC carry these parts under terms
of its own choice, and asks for no notice.
")
endif()
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
