#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# clang-tidy over src/ with the compile commands of the README's test build,
# the formatting of every C++ file, and the licence and copyright of every
# file (REUSE).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
bash tools/check_tidy.sh build/dev
bash tools/check_format.sh
reuse lint
