#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every line and branch of src/ runs under the suite (the coverage build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/check_coverage.sh
bash tools/check_skips.sh build/coverage
