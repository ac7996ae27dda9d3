# SPDX-License-Identifier: MIT
# Every field of the packages cpack builds, set here: the Debian package
# (DEB), the RPM and the source tarball. The
# summary and the description are the manual's texts, which the generator
# writes during the build; package_description.cmake reads them when cpack
# runs, and picks each generator's install components.

# BRIMWHISTLE_PACKAGE_MAINTAINER and BRIMWHISTLE_PACKAGE_HOMEPAGE are settings,
# declared at the top of CMakeLists.txt.

# The presets name their generator; `cpack` alone makes the Debian package, as
# the package preset does. The binary tarballs have one way of their own
# (the package-tgz workflow, archives.cmake), so a tree of the release program
# refuses to pack one (package_description.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_BRIMWHISTLE_MUSL ${BRIMWHISTLE_MUSL})
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the brimwhistle developers")
set(CPACK_PACKAGE_CONTACT "${BRIMWHISTLE_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_BRIMWHISTLE_SUMMARY_FILE ${BRIMWHISTLE_DOCS_DIR}/${PROJECT_NAME}.summary)
set(CPACK_BRIMWHISTLE_DESCRIPTION_FILE ${BRIMWHISTLE_DOCS_DIR}/${PROJECT_NAME}.description)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_description.cmake)
# The packages' time when cpack runs without SOURCE_DATE_EPOCH (release.cmake).
set(CPACK_BRIMWHISTLE_SOURCE_DATE_EPOCH ${BRIMWHISTLE_SOURCE_DATE_EPOCH})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
# One package per generator, made of the components package_description.cmake names.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

# Debian.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(BRIMWHISTLE_PACKAGE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRIMWHISTLE_PACKAGE_HOMEPAGE}")
endif()

# RPM: named as rpmbuild names it, owning only its own files.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/System")
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_AUTOREQPROV ON)
set(CPACK_PACKAGE_RELOCATABLE OFF)
if(BRIMWHISTLE_PACKAGE_HOMEPAGE)
  set(CPACK_RPM_PACKAGE_URL "${BRIMWHISTLE_PACKAGE_HOMEPAGE}")
endif()
# With SOURCE_DATE_EPOCH set, the build time and file times come from it and
# the build host is not recorded, so equal sources give equal RPMs.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${BRIMWHISTLE_PACKAGE_MAINTAINER}
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _buildhost localhost")
set(CPACK_RPM_USER_FILELIST
  "%license /usr/${CMAKE_INSTALL_DATADIR}/licenses/${PROJECT_NAME}/LICENSE"
  "%doc /usr/${CMAKE_INSTALL_DOCDIR}/README.md"
  "%doc /usr/${CMAKE_INSTALL_DOCDIR}/CHANGELOG.md")
# Directories that other packages own (filesystem, man-db, bash-completion,
# zsh, fish) stay out of the package's file list.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
  /usr/share/man
  /usr/share/man/man1
  /usr/share/bash-completion
  /usr/share/bash-completion/completions
  /usr/share/zsh
  /usr/share/zsh/site-functions
  /usr/share/fish
  /usr/share/fish/vendor_completions.d
  /usr/share/licenses)

# The binary tarballs are not cpack's: the target brimwhistle_tarballs packs
# them (archives.cmake, tarballs.cmake), with scripts to install and uninstall
# and each entry once. `cpack` alone packs the same files, named the same.
set(CPACK_BRIMWHISTLE_ARCHIVE_NAME "${BRIMWHISTLE_TARBALL_NAME}")

# The source tarball: the sources, without builds or version control. cpack
# matches these patterns against absolute paths, so each is anchored at the
# source tree: a checkout that itself sits under some build/ directory still
# packs its sources. A path becomes a pattern with its special characters
# escaped, then escaped again for the configuration file cpack reads.
function(brimwhistle_path_pattern out path)
  string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" pattern "${path}")
  string(REGEX REPLACE "([\\\\\"$])" "\\\\\\1" pattern "${pattern}")
  set(${out} "^${pattern}/" PARENT_SCOPE)
endfunction()
brimwhistle_path_pattern(source_tree ${PROJECT_SOURCE_DIR})
brimwhistle_path_pattern(build_tree ${PROJECT_BINARY_DIR})
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}")
set(CPACK_SOURCE_IGNORE_FILES "${source_tree}build/" "${build_tree}"
  "${source_tree}\\\\.git(/|$)" "${source_tree}tests/sbom/node_modules/" "\\\\.swp$" "~$")
# Before packing, every package's staged modes are set whatever the umask,
# and the source tarball is checked (cpack reports success even when the
# patterns leave nothing to pack) and given the SPDX document of its files
# (source_sbom.cmake); after, the Debian package's member modes
# (staged_package.cmake, packed_package.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/staged_package.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/packed_package.cmake)
set(CPACK_BRIMWHISTLE_SOURCE_SBOM ${CMAKE_CURRENT_LIST_DIR}/source_sbom.cmake)

include(CPack)

# Writes `content` to `path` only when the file does not already hold it, so
# that configuring again rebuilds nothing made from an unchanged file.
function(brimwhistle_write_if_changed path content)
  file(WRITE ${path}.new "${content}")
  file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
  file(REMOVE ${path}.new)
endfunction()

# The Debian package's copyright file: the licence in Debian's
# machine-readable format, where the MIT licence is called Expat.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license_text}")
set(copyright_holders "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" license_body "${license_text}")
string(STRIP "${license_body}" license_body)
string(REPLACE "\n\n" "\n.\n" license_body "${license_body}")
string(REPLACE "\n" "\n " license_body "${license_body}")
brimwhistle_write_if_changed(${PROJECT_BINARY_DIR}/debian/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${copyright_holders}
License: Expat
 ${license_body}
")

# The Debian changelog of this native package: each released version of
# CHANGELOG.md as an entry, its items as the entry's items.
include(${CMAKE_CURRENT_LIST_DIR}/debian_changelog.cmake)
brimwhistle_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md
  ${PROJECT_BINARY_DIR}/debian/changelog)
# The package's documentation directory, as dh_compress leaves it.
set(debian_docs ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/debian/copyright
  ${PROJECT_BINARY_DIR}/debian/changelog)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/debian/doc.stamp
  COMMAND ${CMAKE_COMMAND} -DOUTPUT_DIR=${PROJECT_BINARY_DIR}/debian/doc "-DINPUTS=${debian_docs}"
    -P ${CMAKE_CURRENT_LIST_DIR}/debian_docs.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/debian/doc.stamp
  DEPENDS ${debian_docs} ${CMAKE_CURRENT_LIST_DIR}/debian_docs.cmake
  VERBATIM)
add_custom_target(brimwhistle_debian_files ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/doc.stamp)
