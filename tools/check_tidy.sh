#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy with the project's .clang-tidy over every source file in
# src/, using the compile_commands.json of the given build directory. Any
# warning fails (the configuration turns warnings into errors).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:?usage: tools/check_tidy.sh BUILD_DIR}
run_clang_tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
"$run_clang_tidy" -p "$build_dir" -quiet -j "$(nproc)" "$PWD/src/.*\\.cc\$"
