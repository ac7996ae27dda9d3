#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ file differs from what clang-format makes of it. With no
# arguments it checks src/, tests/, tools/, bench/, fuzz/ and release/ (those that
# exist); otherwise the files and directories given.
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=$(command -v clang-format-14 || command -v clang-format)
if (($# == 0)); then
  for dir in src tests tools bench fuzz release; do
    if [[ -d $dir ]]; then set -- "$@" "$dir"; fi
  done
fi
find "$@" -type f \( -name '*.h' -o -name '*.cc' \) -print0 | sort -z |
  xargs -0 --no-run-if-empty "$clang_format" --dry-run --Werror
