#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every other architecture's tarball program (release/architectures.tsv) under
# qemu-user-static, on the CPU the table names for it: its
# smoke runs equal the native release program's byte for byte; for aarch64 and
# big-endian s390x also the unit tests and fuzz corpora, cross compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
source release/architectures.sh
cmake --workflow --preset package-tgz >/dev/null
for arch in $(architecture_machines); do
  if [[ -z $(architecture "$arch" qemu) ]]; then continue; fi  # the native program
  started=$SECONDS
  unit_tests=()
  if [[ $arch == aarch64 || $arch == s390x ]]; then unit_tests=(--unit-tests); fi
  bash release/cross_check.sh "${unit_tests[@]}" "$arch" "build/release/$arch/brimwhistle" \
    build/release/brimwhistle
  echo "cross: $arch in $((SECONDS - started)) s"
done
