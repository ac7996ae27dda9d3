# SPDX-License-Identifier: MIT
# Makes the binary tarballs and their SHA256SUMS (cmake -P, run by the target
# brimwhistle_tarballs, archives.cmake). For each build tree given, the
# release build's own and those of the other architectures: installs it,
# stripped, under a staging directory named as the tarball is,
# brimwhistle-VERSION-MACHINE (MACHINE as `uname -m` says it there), with the
# components `program`, `zsh` and `docs` and the scripts that install and
# uninstall it (release/tarball/), then packs that directory with GNU tar:
# every entry once, the top directory first, in the order of the names, owned
# by root, modes u=rwX,go=rX, times from SOURCE_DATE_EPOCH when it is set,
# compressed by gzip -n (no name, no time), so that equal sources give equal
# tarballs. SHA256SUMS lists them all, "HASH  NAME" as sha256sum writes it,
# so that `sha256sum -c SHA256SUMS` checks a download. The package directory
# holds those files and nothing else of this script's.
#
#   cmake -DTREES="DIR;..." -DSTAGE=DIR -DPACKAGE_DIR=DIR -DSCRIPTS=DIR -P tarballs.cmake
foreach(var TREES STAGE PACKAGE_DIR SCRIPTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "tarballs.cmake needs -D${var}=")
  endif()
endforeach()
find_program(tar tar NO_CACHE)
find_program(gzip gzip NO_CACHE)
if(NOT tar OR NOT gzip)
  message(FATAL_ERROR "the tarballs need GNU tar and gzip: install the packages tar and gzip")
endif()
set(tar_options --sort=name --format=gnu --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  list(APPEND tar_options --mtime=@$ENV{SOURCE_DATE_EPOCH})
endif()

file(REMOVE_RECURSE ${STAGE})
file(GLOB stale ${PACKAGE_DIR}/brimwhistle-*.tar.gz ${PACKAGE_DIR}/SHA256SUMS)
if(stale)
  file(REMOVE ${stale})
endif()
set(lines "")
foreach(tree IN LISTS TREES)
  # The tarball's name, as the tree's configuration has it (archives.cmake).
  file(STRINGS ${tree}/CMakeCache.txt top REGEX "^BRIMWHISTLE_TARBALL_NAME:")
  string(REGEX REPLACE "^[^=]*=" "" top "${top}")
  string(REGEX REPLACE ".*-" "" machine "${top}")
  if(top STREQUAL "")
    message(FATAL_ERROR "${tree} is not a configured release build")
  endif()
  if(NOT EXISTS ${tree}/brimwhistle OR NOT EXISTS ${tree}/THIRD-PARTY-NOTICES)
    message(FATAL_ERROR "the ${machine} program is not built in ${tree}: make the tarballs with "
      "`cmake --workflow --preset package-tgz`")
  endif()
  foreach(component program zsh docs)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${tree} --strip --component ${component}
        --prefix ${STAGE}/${top}
      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  file(COPY ${SCRIPTS}/install.sh ${SCRIPTS}/uninstall.sh DESTINATION ${STAGE}/${top}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
      WORLD_READ WORLD_EXECUTE)
  set(archive ${PACKAGE_DIR}/${top}.tar.gz)
  file(MAKE_DIRECTORY ${PACKAGE_DIR})
  execute_process(COMMAND ${tar} ${tar_options} -C ${STAGE} -cf - ${top}
    COMMAND ${gzip} -9 -n
    OUTPUT_FILE ${archive} RESULTS_VARIABLE results)
  if(NOT results STREQUAL "0;0")
    file(REMOVE ${archive})
    message(FATAL_ERROR "tar or gzip failed to pack ${top}.tar.gz (${results})")
  endif()
  file(SHA256 ${archive} sum)
  list(APPEND lines "${top}.tar.gz ${sum}")
endforeach()

list(SORT lines)
set(sums "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^([^ ]+) ([0-9a-f]+)$" "\\2  \\1\n" line "${line}")
  string(APPEND sums "${line}")
endforeach()
file(WRITE ${PACKAGE_DIR}/SHA256SUMS "${sums}")
message(STATUS "Tarballs and SHA256SUMS: ${PACKAGE_DIR}")
