# SPDX-License-Identifier: MIT
# Makes the binary tarballs and their SHA256SUMS (cmake -P, run by the target
# brimwhistle_tarballs, archives.cmake). For each build tree given, the
# release build's own and those of the other architectures: installs it,
# stripped, under a staging directory named as the tarball is,
# brimwhistle-VERSION-MACHINE (MACHINE as `uname -m` says it there), with the
# components `program`, `zsh` and `docs` and the scripts that install and
# uninstall it (release/tarball/), with its bill of materials (sbom.cmake)
# in the documentation directory, then packs that directory as every release
# tarball is packed (pack_tarball.cmake: the top directory first, the names
# in order, owned by root, times from SOURCE_DATE_EPOCH, the environment's or
# else the release date given), so that equal sources give equal tarballs. The bill of materials also goes beside its tarball, as
# brimwhistle-VERSION-MACHINE.cdx.json. SHA256SUMS lists them all, "HASH  NAME"
# as sha256sum writes it, so that `sha256sum -c SHA256SUMS` checks a
# download. The package directory holds those files and nothing else of this
# script's.
#
#   cmake -DTREES="DIR;..." -DSTAGE=DIR -DPACKAGE_DIR=DIR -DSCRIPTS=DIR -DNAME=NAME
#         -DVERSION=VERSION -DDOCDIR=DIR -DSOURCE_DATE_EPOCH=SECONDS -P tarballs.cmake
foreach(var TREES STAGE PACKAGE_DIR SCRIPTS NAME VERSION DOCDIR SOURCE_DATE_EPOCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "tarballs.cmake needs -D${var}=")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/pack_tarball.cmake)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
endif()

file(REMOVE_RECURSE ${STAGE})
file(GLOB stale ${PACKAGE_DIR}/${NAME}-*.tar.gz ${PACKAGE_DIR}/${NAME}-*.cdx.json
  ${PACKAGE_DIR}/SHA256SUMS)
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
  if(NOT EXISTS ${tree}/${NAME} OR NOT EXISTS ${tree}/THIRD-PARTY-NOTICES
      OR NOT EXISTS ${tree}/linked-libraries.tsv)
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
  set(sbom ${STAGE}/${top}/${DOCDIR}/${NAME}.cdx.json)
  execute_process(COMMAND ${CMAKE_COMMAND} -DLINKED=${tree}/linked-libraries.tsv
      -DPROGRAM_FILE=${STAGE}/${top}/bin/${NAME} -DNAME=${NAME} -DVERSION=${VERSION}
      -DSOURCE_DATE_EPOCH=$ENV{SOURCE_DATE_EPOCH} -DOUTPUT=${sbom}
      -P ${CMAKE_CURRENT_LIST_DIR}/sbom.cmake
    COMMAND_ERROR_IS_FATAL ANY)
  file(MAKE_DIRECTORY ${PACKAGE_DIR})
  file(COPY_FILE ${sbom} ${PACKAGE_DIR}/${top}.cdx.json)
  file(SHA256 ${PACKAGE_DIR}/${top}.cdx.json sum)
  list(APPEND lines "${top}.cdx.json ${sum}")
  set(archive ${PACKAGE_DIR}/${top}.tar.gz)
  brimwhistle_pack_tarball(${archive} ${STAGE} ${top})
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
