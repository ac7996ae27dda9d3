#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's test command: the debug build (g++, warnings as errors) and
# every test in it, the end-to-end tests against the glibc program and
# against a debug musl program, and the documentation tests. Then no test
# may have been skipped for a missing tool.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset dev
bash tools/check_skips.sh build/dev
