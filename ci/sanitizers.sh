#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole suite built by clang++ (warnings as errors) with AddressSanitizer
# and UndefinedBehaviorSanitizer, the fuzz targets linked with libFuzzer
# replaying their corpora.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset sanitize
bash tools/check_skips.sh build/sanitize
