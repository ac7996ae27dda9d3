#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The end-to-end tests with the debug glibc program under valgrind memcheck
# (the tree of the README's test command).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null && cmake --build --preset dev
ctest --preset memcheck
bash tools/check_skips.sh build/dev
