# SPDX-License-Identifier: MIT
# Included by cpack, after the build: the package's extended description is
# the command's about text as the generator wrote it.
file(READ "${CPACK_BRIMWHISTLE_DESCRIPTION_FILE}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
