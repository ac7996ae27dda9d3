#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The suite against the optimised release program (static, musl), as users
# get it, and the benchmark's programs built.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset release-test
bash tools/check_skips.sh build/release-test
