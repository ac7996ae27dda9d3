# SPDX-License-Identifier: MIT
# The settings block at the top of CMakeLists.txt names every BRIMWHISTLE_*
# cache variable of the build, and only those: each option() or CACHE entry,
# and each program found into one, in any CMake file. One declared outside the
# block must be named there by a comment line ("# NAME: what it does"), and
# every setting a preset gives must exist.
#
#   cmake -DSOURCE_DIR=DIR -P settings_test.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${SOURCE_DIR}/CMakeLists.txt top)
string(FIND "${top}" "\n# Settings:" start)
string(FIND "${top}" "\nset(CMAKE_CXX_STANDARD" end)
if(start LESS 0 OR end LESS start)
  message(FATAL_ERROR "CMakeLists.txt has no settings block (from \"# Settings:\" to "
    "set(CMAKE_CXX_STANDARD ...))")
endif()
math(EXPR length "${end} - ${start}")
string(SUBSTRING "${top}" ${start} ${length} block)
string(REGEX MATCHALL "\n# (BRIMWHISTLE_[A-Z_]+):" named_elsewhere "${block}")
list(TRANSFORM named_elsewhere REPLACE "\n# (BRIMWHISTLE_[A-Z_]+):" "\\1")

file(GLOB_RECURSE cmake_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cmake
  ${SOURCE_DIR}/*CMakeLists.txt)
list(FILTER cmake_files EXCLUDE REGEX "^build/")
set(failures "")
set(declared "")
foreach(file IN LISTS cmake_files)
  file(READ ${SOURCE_DIR}/${file} text)
  if(file STREQUAL "CMakeLists.txt")
    string(REPLACE "${block}" "" text "${text}")  # the block's own are checked below
  endif()
  string(REGEX MATCHALL
    "(option|find_program|find_file|find_path|find_library)\\((BRIMWHISTLE_[A-Z_]+)[ \n]"
    found "${text}")
  string(REGEX MATCHALL "set\\((BRIMWHISTLE_[A-Z_]+)[^)]* CACHE +[A-Z]+" cached "${text}")
  foreach(declaration IN LISTS found cached)
    if(declaration MATCHES "CACHE +INTERNAL$")
      continue()  # the build's own record, not a setting
    endif()
    string(REGEX MATCH "BRIMWHISTLE_[A-Z_]+" name "${declaration}")
    list(APPEND declared ${name})
    if(NOT name IN_LIST named_elsewhere)
      list(APPEND failures "${file} declares ${name}, which the settings block at the top of "
        "CMakeLists.txt does not name: declare it there, or name it there as \"# ${name}: ...\"")
    endif()
  endforeach()
endforeach()
foreach(name IN LISTS named_elsewhere)
  if(NOT name IN_LIST declared)
    list(APPEND failures "the settings block names ${name}, which no CMake file declares")
  endif()
endforeach()

string(REGEX MATCHALL "(option|set)\\((BRIMWHISTLE_[A-Z_]+)" own "${block}")
list(TRANSFORM own REPLACE "^(option|set)\\(" "")
list(APPEND declared ${own})
file(READ ${SOURCE_DIR}/CMakePresets.json presets)
string(REGEX MATCHALL "\"BRIMWHISTLE_[A-Z_]+\"" preset_settings "${presets}")
list(REMOVE_DUPLICATES preset_settings)
foreach(name IN LISTS preset_settings)
  string(REPLACE "\"" "" name ${name})
  if(NOT name IN_LIST declared)
    list(APPEND failures "CMakePresets.json sets ${name}, which is no setting")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH own count)
message(STATUS "ok: ${count} settings declared in the block, ${named_elsewhere} named there")
