#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The packages, built and checked as users get them: the Debian package
# (lintian; installed with dpkg, checked, removed), the RPM (rpmlint,
# contents), the binary tarballs of every architecture with their SHA256SUMS
# (installed and uninstalled by their own scripts), the source tarball (from
# a copy of the checkout under a directory named build), and the bills of
# materials of them all; configuring the package tree again must make nothing
# again.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
rm -rf build/package/package build/release/package
cmake --workflow --preset package
cpack --preset package-rpm
cpack --preset package-source
cmake --workflow --preset package-tgz
echo "packages: built in $((SECONDS - started)) s"
bash tests/install/reconfigure_test.sh build/package
packages=build/package/package
bash tests/install/deb_test.sh $packages/brimwhistle_*.deb
bash tests/install/rpm_test.sh $packages/brimwhistle-*.rpm release/rpmlint.toml
bash tests/install/tarball_test.sh build/release/package/SHA256SUMS
bash tests/install/sbom_test.sh build/release/package/SHA256SUMS $packages/brimwhistle_*.deb \
  $packages/brimwhistle-*.rpm $packages/brimwhistle-*[0-9].tar.gz
