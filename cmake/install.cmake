# SPDX-License-Identifier: MIT
# Installation under the GNU directory layout, and the Debian package built by
# `cpack -G DEB` (the `package` presets).
include(GNUInstallDirs)

# zsh under /usr/local reads share/zsh/site-functions; Debian's zsh reads
# /usr/share/zsh/vendor-completions instead, which the package preset selects.
set(BRIMWHISTLE_ZSH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/zsh/site-functions" CACHE STRING
  "Directory for the zsh completion, relative to the installation prefix")

install(TARGETS brimwhistle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${BRIMWHISTLE_DOCS_DIR}/${PROJECT_NAME}.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${BRIMWHISTLE_DOCS_DIR}/${PROJECT_NAME}.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${PROJECT_NAME})
install(FILES ${BRIMWHISTLE_DOCS_DIR}/_${PROJECT_NAME}
  DESTINATION ${BRIMWHISTLE_ZSH_COMPLETION_DIR})
install(FILES ${BRIMWHISTLE_DOCS_DIR}/${PROJECT_NAME}.fish
  DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_CONTACT
  "Seed 583d2255 maintainers <maintainers@users.noreply.c-seed-583d2255.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "command-line shell of the brimwhistle tool")
# The extended description is the command's about text, which the generator
# writes during the build; package_description.cmake reads it when cpack runs.
set(CPACK_BRIMWHISTLE_DESCRIPTION_FILE ${BRIMWHISTLE_DOCS_DIR}/${PROJECT_NAME}.description)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_description.cmake)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
