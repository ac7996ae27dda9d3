#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The start-up floor of both programs users get: the release program (static,
# musl, as the README's first command builds it) and the packages' program
# (hardened, the shared C library). No exception runtime, no iostreams, no
# static constructor, no heap allocation after main in a normal run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null && cmake --build --preset release
bash tools/check_startup_floor.sh build/release/brimwhistle
cmake --preset package >/dev/null && cmake --build --preset package
bash tools/check_startup_floor.sh build/package/brimwhistle
