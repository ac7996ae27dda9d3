#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Each fuzz target for a bounded time (SECONDS, default 40), from its
# committed corpus, in the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitize >/dev/null && cmake --build --preset sanitize
bash fuzz/fuzz_targets.sh "$PWD/build/sanitize" "${1:-40}"
