# SPDX-License-Identifier: MIT
# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) once it has staged a package's files
# and before it packs them. cpack itself succeeds with whatever is staged,
# even nothing, so the source tarball is checked here: it fails unless the
# staged tree holds the sources and no build tree or version control.
if(NOT CPACK_SOURCE_INSTALLED_DIRECTORIES)
  return()  # a binary package
endif()
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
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
