# SPDX-License-Identifier: MIT
# Installation under the GNU directory layout, and the packages cpack builds
# from it (package.cmake).
#
# Install components: `program` (the program, its manual page, bash and fish
# completions), `zsh` (the zsh completion in BRIMWHISTLE_ZSH_COMPLETION_DIR)
# and `docs` (README, CHANGELOG and LICENSE in the documentation directory,
# and for the static musl program THIRD-PARTY-NOTICES)
# make a plain `cmake --install`, with `uninstall` (install_record.cmake).
# `debian` and `fedora` are left out of it: they hold what the Debian package
# and the RPM carry in place of `zsh` and `docs`, where those distributions
# want it.
# Every BRIMWHISTLE_* setting, the completion directories among them, is
# declared at the top of CMakeLists.txt.

# A plain install records what it installs and the directories it creates,
# for PREFIX/lib/brimwhistle/uninstall.sh (install_record.cmake). The
# component `uninstall` is in no package.
install(CODE "include(\"${PROJECT_SOURCE_DIR}/release/install_record.cmake\")
  brimwhistle_record_before(\"${CMAKE_INSTALL_BINDIR};${CMAKE_INSTALL_MANDIR}/man1;\
${CMAKE_INSTALL_DOCDIR};${BRIMWHISTLE_BASH_COMPLETION_DIR};${BRIMWHISTLE_ZSH_COMPLETION_DIR};\
${BRIMWHISTLE_FISH_COMPLETION_DIR};lib/brimwhistle\")" COMPONENT uninstall)
# Each component makes its directories 0755 before CMake would make them
# under the umask (install_modes.cmake).
function(brimwhistle_install_dirs component)
  set(exclude "")
  if(component STREQUAL "debian" OR component STREQUAL "fedora")
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  list(JOIN ARGN ";" dirs)
  install(CODE "include(\"${CMAKE_CURRENT_FUNCTION_LIST_DIR}/install_modes.cmake\")
    brimwhistle_make_dirs(\"${dirs}\")" COMPONENT ${component} ${exclude})
endfunction()
brimwhistle_install_dirs(program ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
  ${BRIMWHISTLE_BASH_COMPLETION_DIR} ${BRIMWHISTLE_FISH_COMPLETION_DIR})
brimwhistle_install_dirs(zsh ${BRIMWHISTLE_ZSH_COMPLETION_DIR})
brimwhistle_install_dirs(docs ${CMAKE_INSTALL_DOCDIR})
brimwhistle_install_dirs(uninstall lib/brimwhistle)
brimwhistle_install_dirs(debian ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions ${CMAKE_INSTALL_DOCDIR})
brimwhistle_install_dirs(fedora ${CMAKE_INSTALL_DATADIR}/licenses/${PROJECT_NAME}
  ${CMAKE_INSTALL_DOCDIR})
install(TARGETS brimwhistle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# A stripped install (cpack, `cmake --install --strip`) also drops the
# compiler's .comment and the .note section, as Debian's dh_strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:brimwhistle>\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()" COMPONENT program)
install(FILES ${BRIMWHISTLE_DOCS_DIR}/${PROJECT_NAME}.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
install(FILES ${BRIMWHISTLE_DOCS_DIR}/${PROJECT_NAME}.bash
  DESTINATION ${BRIMWHISTLE_BASH_COMPLETION_DIR} RENAME ${PROJECT_NAME} COMPONENT program)
install(FILES ${BRIMWHISTLE_DOCS_DIR}/${PROJECT_NAME}.fish
  DESTINATION ${BRIMWHISTLE_FISH_COMPLETION_DIR} COMPONENT program)
install(FILES ${BRIMWHISTLE_DOCS_DIR}/_${PROJECT_NAME}
  DESTINATION ${BRIMWHISTLE_ZSH_COMPLETION_DIR} COMPONENT zsh)
install(FILES README.md CHANGELOG.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT docs)
# The static musl program holds parts of musl and libgcc: their notices go
# with it (release/musl/CMakeLists.txt). The .deb and the RPM link the C library
# dynamically and need none (docs/packaging.md).
if(BRIMWHISTLE_MUSL)
  install(FILES ${BRIMWHISTLE_LINKED_NOTICES} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT docs)
endif()

install(CODE "brimwhistle_record_after(\"${PROJECT_SOURCE_DIR}/release/tarball/uninstall.sh\")"
  COMPONENT uninstall)

# The Debian package and the RPM carry the bill of materials of their
# program (release/sbom.cmake) in the documentation directory: made from the
# program as installed there, stripped, and the libraries its link used,
# after the component `program` (package_description.cmake installs it
# first).
if(BRIMWHISTLE_PACKAGE_LINKED_LIBRARIES)
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}")
  foreach(component debian fedora)
    install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\"
        -DLINKED=${BRIMWHISTLE_PACKAGE_LINKED_LIBRARIES}
        \"-DPROGRAM_FILE=${installed}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:brimwhistle>\"
        -DNAME=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
        -DSOURCE_DATE_EPOCH=${BRIMWHISTLE_SOURCE_DATE_EPOCH}
        \"-DOUTPUT=${installed}/${CMAKE_INSTALL_DOCDIR}/${PROJECT_NAME}.cdx.json\"
        -P \"${PROJECT_SOURCE_DIR}/release/sbom.cmake\" COMMAND_ERROR_IS_FATAL ANY)"
      COMPONENT ${component} EXCLUDE_FROM_ALL)
  endforeach()
endif()

# Debian: the zsh completion where Debian's zsh reads it, and user
# documentation only: the README, the licence as copyright and the changelog,
# compressed as dh_compress compresses them (see package.cmake).
install(FILES ${BRIMWHISTLE_DOCS_DIR}/_${PROJECT_NAME}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT debian EXCLUDE_FROM_ALL)
install(DIRECTORY ${PROJECT_BINARY_DIR}/debian/doc/
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
# Fedora: the licence in the licence directory, the rest as documentation.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/${PROJECT_NAME}
  COMPONENT fedora EXCLUDE_FROM_ALL)
install(FILES README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT fedora EXCLUDE_FROM_ALL)

# The binary tarball of this build's program is named by the machine, as
# `uname -m` names it there (tarballs.cmake reads it); the release build makes
# it and those of the other architectures (archives.cmake).
set(BRIMWHISTLE_TARBALL_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR}
  CACHE INTERNAL "Name of the binary tarball of this build's program")
if(BRIMWHISTLE_MUSL AND NOT CMAKE_CROSSCOMPILING)
  include(${PROJECT_SOURCE_DIR}/release/archives.cmake)
endif()
include(${PROJECT_SOURCE_DIR}/release/package.cmake)
