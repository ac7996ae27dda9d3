# SPDX-License-Identifier: MIT
# Run as a script (cmake -DOUTPUT_DIR=... -DINPUTS=a;b;c -P debian_docs.cmake)
# by the build: puts the Debian package's documentation files into OUTPUT_DIR
# as dh_compress leaves them, each compressed with gzip -9n when it is a
# changelog or larger than 4096 bytes, and the copyright file never. Whatever
# else OUTPUT_DIR held is removed, so a file that crosses the size limit
# leaves no stale form behind.
find_program(GZIP gzip REQUIRED)
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
foreach(input IN LISTS INPUTS)
  get_filename_component(name "${input}" NAME)
  file(SIZE "${input}" size)
  if(name MATCHES "^changelog" OR (size GREATER 4096 AND NOT name STREQUAL "copyright"))
    execute_process(COMMAND "${GZIP}" -9 -n -c "${input}" OUTPUT_FILE "${OUTPUT_DIR}/${name}.gz"
      COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(COPY_FILE "${input}" "${OUTPUT_DIR}/${name}")
  endif()
endforeach()
