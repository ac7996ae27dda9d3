# SPDX-License-Identifier: MIT
# Run by cpack (CPACK_POST_BUILD_SCRIPTS) once it has made a build tree's
# binary tarball: packs the tarball of each other architecture's tree
# (archives.cmake) with that tree's own cpack configuration and copies it
# into this run's package directory, then writes SHA256SUMS there, one "HASH  FILE" line for each
# tarball, as sha256sum writes them, so that `sha256sum -c SHA256SUMS` checks
# a download. This run's own tarball is still in cpack's staging directory
# (CPACK_PACKAGE_FILES); cpack copies it beside the others afterwards.
set(package_dir ${CPACK_PACKAGE_DIRECTORY})
set(archives ${CPACK_PACKAGE_FILES})

# The file name of the tarball that the cpack configuration `config` makes.
function(brimwhistle_archive_of config out)
  include(${config})  # in the function's own scope: this run's settings stay
  set(${out} ${CPACK_BRIMWHISTLE_ARCHIVE_NAME}.tar.gz PARENT_SCOPE)
endfunction()

foreach(tree IN LISTS CPACK_BRIMWHISTLE_ARCHIVE_TREES)
  get_filename_component(arch ${tree} NAME)
  if(NOT EXISTS ${tree}/brimwhistle OR NOT EXISTS ${tree}/CPackConfig.cmake)
    message(FATAL_ERROR "the ${arch} program is not built: make every tarball with "
      "`cmake --workflow --preset package-tgz`, or build the target brimwhistle_archives first")
  endif()
  # In the tree's own package directory: cpack empties its staging directory
  # when it starts, and this run's is still in use.
  file(REMOVE_RECURSE ${tree}/package)
  execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${tree}/CPackConfig.cmake
    RESULT_VARIABLE failed)
  brimwhistle_archive_of(${tree}/CPackConfig.cmake archive)
  if(failed OR NOT EXISTS ${tree}/package/${archive})
    message(FATAL_ERROR "cpack failed to pack the ${arch} tarball")
  endif()
  file(COPY ${tree}/package/${archive} DESTINATION ${package_dir})
  list(APPEND archives ${package_dir}/${archive})
endforeach()

# In the order of the file names, whatever directory each is in now.
set(lines "")
foreach(archive IN LISTS archives)
  file(SHA256 ${archive} sum)
  get_filename_component(name ${archive} NAME)
  list(APPEND lines "${name} ${sum}")
endforeach()
list(SORT lines)
set(sums "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^([^ ]+) ([0-9a-f]+)$" "\\2  \\1\n" line "${line}")
  string(APPEND sums "${line}")
endforeach()
file(WRITE ${package_dir}/SHA256SUMS "${sums}")
message(STATUS "SHA256SUMS: ${package_dir}/SHA256SUMS")
