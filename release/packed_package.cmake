# SPDX-License-Identifier: MIT
# Run by cpack (CPACK_POST_BUILD_SCRIPTS) after it has made the packages. A
# Debian package is an ar archive whose members (debian-binary,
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
