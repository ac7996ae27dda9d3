# SPDX-License-Identifier: MIT
# Run by cpack (CPACK_POST_BUILD_SCRIPTS) after it has made the packages.
#
# The source tarball: cpack adds the files in the order the file system
# lists them, which differs from one file system to another, so it is
# packed again from its own contents as every release tarball is
# (pack_tarball.cmake): the names in order.
if(CPACK_SOURCE_INSTALLED_DIRECTORIES)
  include(${CMAKE_CURRENT_LIST_DIR}/pack_tarball.cmake)
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    set(unpacked "${CPACK_TOPLEVEL_DIRECTORY}/repack")
    file(REMOVE_RECURSE "${unpacked}")
    file(MAKE_DIRECTORY "${unpacked}")
    file(ARCHIVE_EXTRACT INPUT "${package}" DESTINATION "${unpacked}")
    file(GLOB top RELATIVE "${unpacked}" "${unpacked}/*")
    list(LENGTH top count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "${package} holds ${count} top directories: ${top}")
    endif()
    brimwhistle_pack_tarball("${package}" "${unpacked}" "${top}")
    file(REMOVE_RECURSE "${unpacked}")
  endforeach()
  return()
endif()

# A Debian package is an ar archive whose members (debian-binary,
# control.tar.gz, data.tar.gz) cpack writes to files first, with the umask of
# the build, and whose headers then carry those files' modes: 0644 under
# umask 022, 0600 under 077. Each member's mode is set to 0644 here, in
# place, as dpkg-deb writes it, so that equal sources give equal packages
# whatever the umask. An ar header is 60 bytes of text: name (16), time (12),
# owner (6), group (6), mode (8, octal), size (10), "`\n"; its member follows,
# padded to an even length.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" size)
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package} is not an ar archive")
  endif()
  set(offset 8)
  while(offset LESS size)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT mode MATCHES "^100[0-7][0-7][0-7] *$" OR NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
    endif()
    math(EXPR mode_offset "${offset} + 40")
    execute_process(COMMAND printf "100644  "
      COMMAND dd "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
