#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every other architecture's tarball program under qemu-user-static: its
# smoke runs equal the native release program's byte for byte; for aarch64 and
# big-endian s390x also the unit tests and fuzz corpora, cross compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset package-tgz >/dev/null
for arch in aarch64 armv7l i686 ppc64le s390x; do
  started=$SECONDS
  unit_tests=()
  if [[ $arch == aarch64 || $arch == s390x ]]; then unit_tests=(--unit-tests); fi
  bash release/cross_check.sh "${unit_tests[@]}" "$arch" "build/release/$arch/brimwhistle" \
    build/release/brimwhistle
  echo "cross: $arch in $((SECONDS - started)) s"
done
