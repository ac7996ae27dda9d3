# SPDX-License-Identifier: MIT
# Included by the install script (install.cmake, component `uninstall`): a
# plain `cmake --install` records what it does, as the binary tarball's
# install.sh does, so that PREFIX/lib/brimwhistle/uninstall.sh
# (release/tarball/) removes exactly the files installed and the
# directories the install created. A staged install (DESTDIR) records nothing
# and leaves the script out: a package manager removes what it installed.

# Before anything is installed: which of the directories that the install
# puts files in, and their parents, do not exist yet. `dirs` holds them,
# relative to the prefix or absolute.
macro(brimwhistle_record_before dirs)
  set(brimwhistle_missing_dirs "")
  if("$ENV{DESTDIR}" STREQUAL "")
    foreach(dir IN ITEMS ${dirs})
      cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
      string(REGEX REPLACE "(.)/$" "\\1" dir "${dir}")
      while(NOT IS_DIRECTORY "${dir}")
        list(APPEND brimwhistle_missing_dirs "${dir}")
        get_filename_component(dir "${dir}" DIRECTORY)
      endwhile()
    endforeach()
    # Installing again over an install: what the first one created stays its.
    set(brimwhistle_record "${CMAKE_INSTALL_PREFIX}/lib/brimwhistle/installed")
    if(EXISTS "${brimwhistle_record}")
      file(STRINGS "${brimwhistle_record}" brimwhistle_old_dirs REGEX "^dir ")
      list(TRANSFORM brimwhistle_old_dirs REPLACE "^dir " "")
      list(APPEND brimwhistle_missing_dirs ${brimwhistle_old_dirs})
    endif()
    list(REMOVE_DUPLICATES brimwhistle_missing_dirs)
  endif()
endmacro()

# After everything is installed: the uninstall script beside the record.
macro(brimwhistle_record_after uninstall_script)
  if("$ENV{DESTDIR}" STREQUAL "")
    set(brimwhistle_lib "${CMAKE_INSTALL_PREFIX}/lib/brimwhistle")
    file(INSTALL DESTINATION "${brimwhistle_lib}" TYPE PROGRAM FILES "${uninstall_script}")
    set(brimwhistle_record "${brimwhistle_lib}/installed")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${brimwhistle_record}")
    list(REMOVE_DUPLICATES CMAKE_INSTALL_MANIFEST_FILES)
    set(brimwhistle_lines "")
    foreach(brimwhistle_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      string(APPEND brimwhistle_lines "file ${brimwhistle_file}\n")
    endforeach()
    # Parents sort before their children, and uninstall.sh removes the last first.
    list(SORT brimwhistle_missing_dirs)
    foreach(brimwhistle_dir IN LISTS brimwhistle_missing_dirs)
      if(IS_DIRECTORY "${brimwhistle_dir}")
        string(APPEND brimwhistle_lines "dir ${brimwhistle_dir}\n")
      endif()
    endforeach()
    file(WRITE "${brimwhistle_record}" "${brimwhistle_lines}")
    # Readable by all, whatever the umask, as every other file installed.
    file(CHMOD "${brimwhistle_record}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    message(STATUS "Installing: ${brimwhistle_record}; to uninstall: ${brimwhistle_lib}/uninstall.sh")
  endif()
endmacro()
