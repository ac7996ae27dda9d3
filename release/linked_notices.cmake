# SPDX-License-Identifier: MIT
# Lists the libraries linked into a program, and writes the notices of those
# the static program holds (cmake -P, after each link of the program:
# release/musl/CMakeLists.txt, and CMakeLists.txt for the packages). The
# list is what the link used, read from the linker's map: every object file
# it loaded, every archive it took a member from, and every shared library it
# loaded that the program needs at run time (its NEEDED entries, which the
# map cannot tell from libraries the link only looked at). The project's own
# objects are covered by LICENSE; every other file must belong to a library
# in the table below, which the Debian package that installed the file
# (dpkg-query) picks, so the licence and version are those of the very file
# linked, whichever architecture's it is. Any other file fails the build,
# naming it.
#
#   cmake -DMAP=FILE -DPROGRAM_FILE=FILE -DOBJDUMP=TOOL -DOWN_DIR=DIR -DLINKED=FILE
#         [-DNOTICES=FILE] -DPROGRAM=NAME -P linked_notices.cmake
#
# OWN_DIR: the build tree, under which (or relative to which) the project's
# objects lie. LINKED gets one line per library and Debian package, fields
# separated by tabs: name, package, its architecture, its version, licence
# (an SPDX expression), linkage (static or shared), the files linked; the
# bills of materials are made from it (sbom.cmake). NOTICES, when given, gets
# the notices the static program must carry.

# Each library a program may link: its name, the Debian packages whose files
# are it, which of their files may be linked (a file of the package that does
# not match fails the build), its licence as an SPDX expression, and the
# notice the program must carry for it (copyright: the package's copyright
# file, whole; exception: a line naming the GCC Runtime Library Exception;
# none: the licence asks for none). glibc's start files carry the LGPL's
# exception for them; its shared library is loaded at run time, not copied.
set(libraries
  musl "^musl-dev$" "." "MIT" copyright
  libgcc "^libgcc-[0-9]+-dev(-[a-z0-9]+-cross)?$" "."
    "GPL-3.0-or-later WITH GCC-exception-3.1" exception
  glibc "^libc6-dev$" "^(S?crt1|crti|crtn)\\.o$" "LGPL-2.1-or-later" none
  glibc "^libc6$" "\\.so\\.[0-9]+$" "LGPL-2.1-or-later" none)
set(library_fields 5)

cmake_minimum_required(VERSION 3.25)  # the policies of the project's own version
foreach(var MAP PROGRAM_FILE OBJDUMP OWN_DIR LINKED PROGRAM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "linked_notices.cmake needs -D${var}=")
  endif()
endforeach()

file(STRINGS ${MAP} map_lines)
set(used "")
set(loaded_shared "")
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
  elseif(line MATCHES "^LOAD (.*\\.so[.0-9]*)$")
    list(APPEND loaded_shared "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES used)
if(NOT used)
  message(FATAL_ERROR "${MAP} names no linked file: was the program linked with -Wl,-Map?")
endif()

# The shared libraries the program needs, each found among those the link
# loaded: a static program needs none.
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM_FILE} OUTPUT_VARIABLE headers
  COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\n +NEEDED +[^\n]+" needed_lines "${headers}")
foreach(line IN LISTS needed_lines)
  string(REGEX REPLACE ".*NEEDED +" "" soname "${line}")
  set(found "")
  foreach(file IN LISTS loaded_shared)
    get_filename_component(name ${file} NAME)
    if(name STREQUAL soname)
      set(found ${file})
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${PROGRAM} needs ${soname}, which ${MAP} does not show loaded")
  endif()
  list(APPEND used ${found})
endforeach()

set(foreign "")
foreach(file IN LISTS used)
  if(NOT IS_ABSOLUTE "${file}")
    continue()  # relative to the build tree: the project's own objects
  endif()
  file(REAL_PATH "${file}" real)
  cmake_path(IS_PREFIX OWN_DIR "${real}" NORMALIZE own)
  if(NOT own)
    cmake_path(NORMAL_PATH file)
    list(APPEND foreign "${file}")
  endif()
endforeach()
list(REMOVE_DUPLICATES foreign)

# Each foreign file joins the library of its package: `owners` lists the
# packages met ("musl-dev:amd64"), and for each, owner_<package>_* hold the
# library's row and the files' names.
set(owners "")
foreach(file IN LISTS foreign)
  # dpkg knows the path the package installed: the one the link named, or,
  # for a file the link found through a symbolic link, the link's target.
  file(REAL_PATH "${file}" real)
  execute_process(COMMAND dpkg-query -S ${file} OUTPUT_VARIABLE owner ERROR_QUIET
    RESULT_VARIABLE failed)
  if(failed)
    execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE owner ERROR_QUIET
      RESULT_VARIABLE failed)
  endif()
  string(REGEX REPLACE ": .*" "" owner "${owner}")  # "musl-dev:armhf: /usr/..."
  string(REGEX REPLACE ":.*" "" package "${owner}")
  get_filename_component(name ${file} NAME)
  set(row "")
  if(NOT failed)
    set(table ${libraries})
    while(table)
      list(SUBLIST table 0 ${library_fields} fields)
      list(POP_FRONT table library package_pattern file_pattern)
      list(POP_FRONT table licence notice)
      if(package MATCHES "${package_pattern}" AND name MATCHES "${file_pattern}")
        set(row "${fields}")
        break()
      endif()
    endwhile()
  endif()
  if(NOT row)
    message(FATAL_ERROR "${PROGRAM} links ${file}, which belongs to no library that "
      "release/linked_notices.cmake lists with its licence and notice (its Debian package: "
      "${package}): add the library there, or link without it")
  endif()
  if(NOT owner IN_LIST owners)
    list(APPEND owners ${owner})
    set(owner_${owner}_row "${row}")
    set(owner_${owner}_files "")
  endif()
  list(APPEND owner_${owner}_files ${name})
endforeach()
# In the table's order (the static program's notices start with its C
# library), then by package.
list(SORT owners)
set(ordered "")
set(table ${libraries})
while(table)
  list(SUBLIST table 0 ${library_fields} fields)
  list(REMOVE_AT table 0 1 2 3 4)
  foreach(owner IN LISTS owners)
    if(owner_${owner}_row STREQUAL fields)
      list(APPEND ordered ${owner})
    endif()
  endforeach()
endwhile()

# Writes `content` to `path` only when the file does not already hold it.
function(write_if_changed path content)
  file(WRITE ${path}.new "${content}")
  file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
  file(REMOVE ${path}.new)
endfunction()

set(linked "")
set(notices "${PROGRAM} is a static program. Its own code is under the MIT licence (LICENSE);
beside it, it holds parts of these libraries, as its link used them.
")
foreach(owner IN LISTS ordered)
  list(GET owner_${owner}_row 0 library)
  list(GET owner_${owner}_row 3 licence)
  list(GET owner_${owner}_row 4 notice)
  string(REGEX REPLACE ":.*" "" package "${owner}")
  execute_process(COMMAND dpkg-query -W -f=\${Version}\t\${Architecture} ${owner}
    OUTPUT_VARIABLE query COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "^[^\t]*\t" "" architecture "${query}")
  string(REGEX REPLACE "\t.*" "" version "${query}")
  set(files ${owner_${owner}_files})
  list(SORT files)
  set(linkage static)
  if(files MATCHES "\\.so")
    set(linkage shared)
  endif()
  list(JOIN files ", " names)
  string(APPEND linked "${library}\t${package}\t${architecture}\t${version}\t${licence}\t"
    "${linkage}\t${names}\n")
  if(notice STREQUAL "copyright")
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
      message(FATAL_ERROR "${PROGRAM} links ${library} (${names}), whose copyright file "
        "${copyright} is missing: reinstall the package ${owner}")
    endif()
    file(READ ${copyright} copyright_text)
    string(APPEND notices "
${library} (${names}; Debian package ${owner} ${version}), under the ${licence}
licence; its copyright file, ${copyright}, follows whole.

${copyright_text}")
  elseif(notice STREQUAL "exception")
    string(APPEND notices "
${library} (${names}; Debian package ${owner} ${version}), GCC's
runtime library: ${licence}. The GCC Runtime
Library Exception lets a program compiled by GCC carry these parts under terms
of its own choice, and asks for no notice.
")
  endif()
endforeach()
write_if_changed(${LINKED} "${linked}")
if(DEFINED NOTICES)
  write_if_changed(${NOTICES} "${notices}")
endif()
