# SPDX-License-Identifier: MIT
# Included by cpack for each generator, after the build: the packages' summary
# and description are the texts the generator wrote, and each package is made
# of the install components its distribution wants (install.cmake). The
# source tarball is the source tree as it is.
#
# Without SOURCE_DATE_EPOCH in the environment, every package takes its time
# from the release date (release.cmake): cpack's archives and rpmbuild, which
# cpack runs, read the variable from this process's environment.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_BRIMWHISTLE_SOURCE_DATE_EPOCH})
endif()
if(CPACK_SOURCE_INSTALLED_DIRECTORIES)
  return()
endif()
if(CPACK_BRIMWHISTLE_MUSL)
  message(FATAL_ERROR "This tree builds the release program, whose packages are the binary "
    "tarballs: cmake --workflow --preset package-tgz. The .deb and the RPM come from the package "
    "preset (cmake --workflow --preset package).")
endif()
file(STRINGS "${CPACK_BRIMWHISTLE_SUMMARY_FILE}" summary LIMIT_COUNT 1)
file(READ "${CPACK_BRIMWHISTLE_DESCRIPTION_FILE}" description)
string(STRIP "${description}" description)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${summary}")
set(CPACK_PACKAGE_DESCRIPTION "${description}")

# Each generator's tools, named with the Debian package that has them: cpack's
# own messages name only the command.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(needed dpkg dpkg dpkg-shlibdeps dpkg-dev file file)
else()
  set(needed rpmbuild rpm)
endif()
cmake_policy(SET CMP0109 NEW)  # a file found must be executable, as in the project
while(needed)
  list(POP_FRONT needed tool package)
  unset(tool_path)
  find_program(tool_path ${tool} NO_CACHE)
  if(NOT tool_path)
    message(FATAL_ERROR "The ${CPACK_GENERATOR} package needs ${tool}: install the package "
      "${package} (apt-get install ${package}).")
  endif()
endwhile()

if(CPACK_GENERATOR STREQUAL "DEB")
  # Debian's synopsis, the summary, is a lower-case phrase that cpack puts
  # on the first line.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${description}")
  set(CPACK_COMPONENTS_ALL program debian)
elseif(CPACK_GENERATOR STREQUAL "RPM")
  # An RPM summary starts with a capital letter.
  string(SUBSTRING "${summary}" 0 1 first)
  string(SUBSTRING "${summary}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(CPACK_RPM_PACKAGE_SUMMARY "${first}${rest}")
  set(CPACK_RPM_PACKAGE_DESCRIPTION "${description}")
  set(CPACK_COMPONENTS_ALL program zsh fedora)
else()
  # The binary tarball: one directory, a tree to copy under a prefix such as
  # /usr/local.
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_BRIMWHISTLE_ARCHIVE_NAME}")
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_COMPONENTS_ALL program zsh docs)
endif()
