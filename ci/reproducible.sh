#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds in two directories give the same release program, tarballs,
# SHA256SUMS and Debian package, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
bash release/check_reproducible.sh
