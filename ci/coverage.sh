#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the coverage tree (the coverage preset: g++ --coverage -O0, in
# build/coverage), runs the suite in it and prints, for src/, the lines and
# branches the suite ran. Fails unless every line and every branch ran, and
# lists every exclusion marker in src/.
#
# Branches that are not the program's are counted out: those the compiler
# adds for exceptions (the library is built without them; the tests and the
# standard library's inline code throw) and those on lines without code of
# their own. A marker (GCOVR_EXCL_LINE or GCOVR_EXCL_BR_LINE, for a line that
# no input and no call can reach) must give its reason after it on the same
# line; a marker without one, or one that spans lines, fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build/coverage
gcovr=(gcovr --root . --filter 'src/' --exclude-throw-branches --exclude-unreachable-branches)

markers=$(grep -rnE '[GL]COVR?_EXCL' src/ || true)
echo "Exclusion markers in src/:"
echo "${markers:-  none}"
bad_markers=$(grep -nE '[GL]COVR?_EXCL' <<<"$markers" |
  grep -vE '[GL]COVR?_EXCL_(BR_)?LINE: *[[:alnum:]]' || true)
if [[ -n $bad_markers ]]; then
  echo "coverage: markers without a reason on their line, or spanning lines:" >&2
  echo "$bad_markers" >&2
  exit 1
fi

# Only what the suite runs counts: not earlier runs, and not the
# documentation generator, which links the library and runs during the build.
cmake --preset coverage >/dev/null
find "$build_dir" -name '*.gcda' -delete
cmake --build --preset coverage
find "$build_dir" -name '*.gcda' -delete
ctest --preset coverage

summary=$build_dir/coverage.json
# The compiler identification objects CMake leaves behind have no sources.
"${gcovr[@]}" --object-directory "$build_dir" --exclude-directories "$build_dir/CMakeFiles/[0-9]" \
  -j "$(nproc)" --json "$summary" "$build_dir"
gcovr --root . --add-tracefile "$summary"
gcovr --root . --add-tracefile "$summary" --branches
status=0
# The report the thresholds are checked on goes to a file of the build: gcovr
# replaces its output file, so with root's rights /dev/null would become a
# regular file for every later step.
gcovr --root . --add-tracefile "$summary" --output "$build_dir/coverage-thresholds.txt" \
  --fail-under-line 100 --fail-under-branch 100 || status=$?
if ((status != 0)); then
  echo "coverage: the suite leaves lines or branches of src/ unrun (see Missing above)" >&2
  exit 1
fi
echo "coverage: every line and branch of src/ ran"
bash tools/check_skips.sh "$build_dir"
