#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The rebuild docs/packaging.md documents, run twice (two directories, two
# users, two umasks, nothing set), gives the same tarballs, bills of
# materials, SHA256SUMS, .deb, RPM and source tarball, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
bash release/check_reproducible.sh
