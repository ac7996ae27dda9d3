# SPDX-License-Identifier: MIT
# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) once it has staged a package's files
# and before it packs them, for every package.
#
# Modes: cpack makes the directories above the installed files (usr/,
# usr/share/) with the umask of the build, and the source tarball's files
# have the modes of the checkout, so both are set as a checkout and
# installation under umask 022 have them, whatever the umask (as the binary
# tarballs' tar --mode): equal sources give equal packages.
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
execute_process(COMMAND chmod -R u+rwX,go=rX "${staged}" COMMAND_ERROR_IS_FATAL ANY)
if(NOT CPACK_SOURCE_INSTALLED_DIRECTORIES)
  return()  # a binary package
endif()

# cpack itself succeeds with whatever is staged, even nothing, so the source
# tarball is checked here: it fails unless the staged tree holds the sources
# and no build tree or version control.
foreach(wanted CMakeLists.txt CMakePresets.json LICENSE src/main.cc)
  if(NOT EXISTS "${staged}/${wanted}")
    message(FATAL_ERROR "the source tarball would lack ${wanted}: check CPACK_SOURCE_IGNORE_FILES "
      "in release/package.cmake against the source tree's path")
  endif()
endforeach()
foreach(unwanted build .git)
  if(EXISTS "${staged}/${unwanted}")
    message(FATAL_ERROR "the source tarball would hold ${unwanted}/")
  endif()
endforeach()
# Its bill of materials: the SPDX document of its files.
include("${CPACK_BRIMWHISTLE_SOURCE_SBOM}")
