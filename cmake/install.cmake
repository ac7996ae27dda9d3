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
include(GNUInstallDirs)

# zsh under /usr/local reads share/zsh/site-functions, as Fedora's zsh reads
# /usr/share/zsh/site-functions; Debian's zsh reads
# /usr/share/zsh/vendor-completions. A relative directory is under the prefix.
set(BRIMWHISTLE_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/site-functions" CACHE STRING
  "Directory for the zsh completion, relative to the installation prefix or absolute")
# fish reads <prefix>/share/fish/vendor_completions.d for each prefix in
# XDG_DATA_DIRS, and its own (/usr/share/...) when that is unset.
set(BRIMWHISTLE_FISH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d"
  CACHE STRING "Directory for the fish completion, relative to the installation prefix or absolute")
set(BRIMWHISTLE_BASH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
  CACHE STRING "Directory for the bash completion, relative to the installation prefix or absolute")

# A plain install records what it installs and the directories it creates,
# for PREFIX/lib/brimwhistle/uninstall.sh (install_record.cmake). The
# component `uninstall` is in no package.
install(CODE "include(\"${PROJECT_SOURCE_DIR}/release/install_record.cmake\")
  brimwhistle_record_before(\"${CMAKE_INSTALL_BINDIR};${CMAKE_INSTALL_MANDIR}/man1;\
${CMAKE_INSTALL_DOCDIR};${BRIMWHISTLE_BASH_COMPLETION_DIR};${BRIMWHISTLE_ZSH_COMPLETION_DIR};\
${BRIMWHISTLE_FISH_COMPLETION_DIR};lib/brimwhistle\")" COMPONENT uninstall)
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
