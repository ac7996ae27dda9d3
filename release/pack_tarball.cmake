# SPDX-License-Identifier: MIT
# The one way the release packs a directory into a .tar.gz (included by
# tarballs.cmake for the binary tarballs and packed_package.cmake for the
# source tarball): GNU tar with every entry once, in the order of the names
# (never the order a file system lists them in), owned by root, modes
# u=rwX,go=rX, times from SOURCE_DATE_EPOCH, compressed by gzip -n (no name,
# no time), so that equal files give equal tarballs.
find_program(tar tar NO_CACHE)
find_program(gzip gzip NO_CACHE)
if(NOT tar OR NOT gzip)
  message(FATAL_ERROR "the tarballs need GNU tar and gzip: install the packages tar and gzip")
endif()

# Packs `top`, a directory in `dir`, into `archive`; SOURCE_DATE_EPOCH must
# be set.
function(brimwhistle_pack_tarball archive dir top)
  if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    message(FATAL_ERROR "brimwhistle_pack_tarball needs SOURCE_DATE_EPOCH")
  endif()
  execute_process(COMMAND ${tar} --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
      --mode=u=rwX,go=rX --mtime=@$ENV{SOURCE_DATE_EPOCH} -C ${dir} -cf - ${top}
    COMMAND ${gzip} -9 -n
    OUTPUT_FILE ${archive} RESULTS_VARIABLE results)
  if(NOT results STREQUAL "0;0")
    file(REMOVE ${archive})
    message(FATAL_ERROR "tar or gzip failed to pack ${archive} (${results})")
  endif()
endfunction()
