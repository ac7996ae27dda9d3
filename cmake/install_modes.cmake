# SPDX-License-Identifier: MIT
# Included by the install script (install.cmake): every directory an install
# creates is 0755 whatever the umask, so that other users can read what root
# installed (man -w finds the page) and a package built under any umask lays
# out the same tree. CMake itself makes missing directories with mkdir, which
# the umask narrows, so each component makes its own first.

# Makes each directory of `dirs` (relative to the prefix, or absolute) and its
# missing parents, under DESTDIR when that is set, each with mode 0755.
# Directories that exist are left as they are.
function(brimwhistle_make_dirs dirs)
  foreach(dir IN LISTS dirs)
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE)
    string(REGEX REPLACE "(.)/$" "\\1" dir "$ENV{DESTDIR}${dir}")
    set(missing "")
    while(NOT IS_DIRECTORY "${dir}")
      list(PREPEND missing "${dir}")
      get_filename_component(dir "${dir}" DIRECTORY)
    endwhile()
    foreach(made IN LISTS missing)
      file(MAKE_DIRECTORY "${made}")
      file(CHMOD "${made}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endforeach()
  endforeach()
endfunction()
