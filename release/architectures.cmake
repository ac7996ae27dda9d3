# SPDX-License-Identifier: MIT
# Reads release/architectures.tsv, the one table of the architectures whose
# binary tarballs a release makes (its comments give the columns). Included by
# the build (archives.cmake, musl/CMakeLists.txt), the toolchain file and
# cross_tools.cmake.
#
#   brimwhistle_machines(OUT)            every machine, in the table's order
#   brimwhistle_architecture(MACHINE P)  sets P_FOUND, and P_COLUMN for each
#                                        column (P_GNU_TRIPLE, P_QEMU, …), empty
#                                        for "-"
set(BRIMWHISTLE_ARCHITECTURES_TABLE ${CMAKE_CURRENT_LIST_DIR}/architectures.tsv)

# The table's rows as lists, and its columns' names (the comment line with tabs).
macro(brimwhistle_read_architectures)
  file(STRINGS ${BRIMWHISTLE_ARCHITECTURES_TABLE} _brimwhistle_lines)
  set(_brimwhistle_rows "")
  set(_brimwhistle_columns "")
  foreach(_line IN LISTS _brimwhistle_lines)
    if(_line MATCHES "^# ?([^\t]+\t.*)$")
      string(REPLACE "\t" ";" _brimwhistle_columns "${CMAKE_MATCH_1}")
    elseif(NOT _line MATCHES "^#" AND NOT _line STREQUAL "")
      list(APPEND _brimwhistle_rows "${_line}")
    endif()
  endforeach()
  if(NOT _brimwhistle_columns OR NOT _brimwhistle_rows)
    message(FATAL_ERROR "${BRIMWHISTLE_ARCHITECTURES_TABLE} names no columns or no architecture")
  endif()
endmacro()

function(brimwhistle_machines out)
  brimwhistle_read_architectures()
  set(machines "")
  foreach(row IN LISTS _brimwhistle_rows)
    string(REGEX REPLACE "\t.*" "" machine "${row}")
    list(APPEND machines ${machine})
  endforeach()
  set(${out} ${machines} PARENT_SCOPE)
endfunction()

function(brimwhistle_architecture machine prefix)
  brimwhistle_read_architectures()
  set(${prefix}_FOUND OFF PARENT_SCOPE)
  foreach(row IN LISTS _brimwhistle_rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 0 first)
    if(NOT first STREQUAL machine)
      continue()
    endif()
    list(LENGTH _brimwhistle_columns count)
    list(LENGTH fields field_count)
    if(NOT field_count EQUAL count)
      message(FATAL_ERROR "${BRIMWHISTLE_ARCHITECTURES_TABLE}: the row of ${machine} has "
        "${field_count} fields, the table ${count} columns")
    endif()
    foreach(column value IN ZIP_LISTS _brimwhistle_columns fields)
      string(TOUPPER "${column}" column)
      if(value STREQUAL "-")
        set(value "")
      endif()
      set(${prefix}_${column} "${value}" PARENT_SCOPE)
    endforeach()
    set(${prefix}_FOUND ON PARENT_SCOPE)
    return()
  endforeach()
endfunction()
