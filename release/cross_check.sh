#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the release program of another architecture, the one its binary
# tarball packs, under qemu-user-static: a smoke set of program runs whose
# standard output, standard error and exit status must equal, byte for byte,
# those of the native (x86-64) release program. With --unit-tests, it also
# builds the unit tests and the fuzz targets for that architecture with
# Debian's cross compiler, statically and optimised as the release preset is,
# without an emulator, and runs them and the fuzz corpora under qemu. The
# program itself is never built here: it is the tarball's, built once by the
# package-tgz workflow.
#
#   release/cross_check.sh [--unit-tests] MACHINE PROGRAM [NATIVE_PROGRAM]
#
# MACHINE: a machine of release/architectures.tsv other than x86_64, as
# `uname -m` names it there; its row gives the cross compiler and the qemu
# program (with the CPU it emulates, where the row names one: the oldest the
# tarball is for). PROGRAM: its release program, such as
# build/release/armv7l/brimwhistle. The native program defaults to
# build/release/brimwhistle. --unit-tests needs g++ for the target and
# Debian's GoogleTest sources (/usr/src/googletest, package googletest), which
# are built for the target first, into build/cross-MACHINE/.
set -euo pipefail
cd "$(dirname "$0")/.."

unit_tests=false
if [[ ${1-} == --unit-tests ]]; then
  unit_tests=true
  shift
fi
source release/architectures.sh
machines=$(architecture_machines | grep -vx x86_64 | paste -sd '|')
usage="usage: release/cross_check.sh [--unit-tests] $machines PROGRAM [NATIVE]"
arch=${1:?$usage}
program=$(realpath "${2:?$usage}")
native=$(realpath "${3:-build/release/brimwhistle}")
if ! triple=$(architecture "$arch" gnu_triple) || ! qemu_program=$(architecture "$arch" qemu) ||
  [[ -z $qemu_program ]]; then
  echo "cross_check: $arch is none of ${machines//|/ } (release/architectures.tsv)" >&2
  exit 2
fi
qemu_cpu=$(architecture "$arch" qemu_cpu)
toolchain=(--toolchain "$PWD/release/toolchain.cmake" -DBRIMWHISTLE_MACHINE="$arch")
build=$PWD/build/cross-$arch
for file in "$program" "$native"; do
  if [[ ! -x $file ]]; then
    echo "cross_check: $file is not built (cmake --workflow --preset package-tgz)" >&2
    exit 2
  fi
done
# binfmt_misc is often not set up (containers), so the emulator is named; -L
# finds the target's dynamic loader and libraries for the test programs.
if ! qemu=$(command -v "$qemu_program"); then
  echo "cross_check: $qemu_program not found (package qemu-user-static)" >&2
  exit 2
fi
emulator=("$qemu" -L "/usr/$triple" ${qemu_cpu:+-cpu "$qemu_cpu"})
file "$program"

if $unit_tests; then
  echo "== GoogleTest for $arch"
  gtest=$build/googletest
  if [[ ! -f $gtest/lib/cmake/GTest/GTestConfig.cmake ]]; then
    cmake -S /usr/src/googletest -B "$build/googletest-build" -G Ninja "${toolchain[@]}" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest" \
      -DCMAKE_INSTALL_LIBDIR=lib
    cmake --build "$build/googletest-build"
    cmake --install "$build/googletest-build"
  fi

  echo "== unit tests and fuzz targets for $arch"
  cmake -S . -B "$build/brimwhistle" -G Ninja "${toolchain[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DBRIMWHISTLE_WERROR=ON -DBRIMWHISTLE_STATIC=ON -DBRIMWHISTLE_TESTS=ON \
    -DBRIMWHISTLE_BENCHMARKS=OFF -DGTest_DIR="$gtest/lib/cmake/GTest"
  # The end-to-end tests are left out: they start the program as a child
  # process, which a foreign binary can be only where binfmt_misc hands it
  # to qemu; the smoke runs below run the program instead.
  # The fuzz targets are the files fuzz/NAME_fuzzer.cc (fuzz/CMakeLists.txt).
  fuzz_targets=()
  for source in fuzz/*_fuzzer.cc; do
    source=${source##*/}
    fuzz_targets+=("${source%_fuzzer.cc}")
  done
  cmake --build "$build/brimwhistle" --target unit_tests "${fuzz_targets[@]/%/_fuzzer}"

  echo "== unit tests under ${emulator[0]##*/}"
  # Left out, and run natively: the test that start-up aborts without a word,
  # because qemu-user itself reports the abort on the child's standard error;
  # and the one that runs out of memory under a data limit, which qemu-user
  # does not hold its guest to.
  "${emulator[@]}" "$build/brimwhistle/tests/unit_tests" --gtest_brief=1 \
    --gtest_filter=-ReopenClosedStandardDescriptorsDeathTest.AbortsWithoutOutput:JaroSimilarity.OutOfMemoryEndsTheProcess

  echo "== fuzz corpora under ${emulator[0]##*/}"
  for target in "${fuzz_targets[@]}"; do
    printf '%s: ' "$target"
    "${emulator[@]}" "$build/brimwhistle/fuzz/${target}_fuzzer" "fuzz/corpus/$target"
  done
fi

echo "== smoke runs: $arch under ${emulator[0]##*/}${qemu_cpu:+ -cpu $qemu_cpu} against $native"
targets=("$program")
# The long argument: 2047 units (131,008 bytes, just under the kernel's limit
# per argument) of text, CSI and OSC sequences, a two-byte character and
# invalid UTF-8, as in bench/run.
unit=$'Lorem ipsum \e[1;31mred\e[0m caf\xc3\xa9 \xff\xfe dolor \e]0;t\a sit\t\xc0 amet, at '
long_argument=
for ((i = 0; i < 2047; i++)); do long_argument+=$unit; done

# Each case: a name, the arguments, the expected exit status and where
# standard output goes ("" for a file that is compared, or /dev/full, where
# every write fails and the error report on standard error is compared).
names=(help version "report with a suggestion" "128 KiB argument" "version to a full disk")
arguments=(--help --version --verison "$long_argument" --version)
statuses=(0 0 2 2 1)
stdouts=("" "" "" "" /dev/full)
runs=$build/smoke
rm -rf "$runs"
mkdir -p "$runs"
failures=0
# Runs a command with only the environment setting given (none when empty),
# standard output to STDOUT (when not empty) or OUT.stdout, standard error to
# OUT.stderr; prints the exit status.
run() {
  local out=$1 setting=$2 stdout=${3:-$1.stdout}
  shift 3
  local status=0
  : >"$out.stdout"
  env -i ${setting:+"$setting"} "$@" >"$stdout" 2>"$out.stderr" || status=$?
  echo "$status"
}
for t in "${!targets[@]}"; do
  target=${targets[t]}
  echo "-- $target"
  for i in "${!names[@]}"; do
    for setting in "" CLICOLOR_FORCE=1; do
      label="${names[i]}, ${setting:-no colour variables}"
      out=$runs/$t-$i${setting:+-colour}
      native_status=$(run "$out.native" "$setting" "${stdouts[i]}" "$native" "${arguments[i]}")
      target_status=$(run "$out.$arch" "$setting" "${stdouts[i]}" "${emulator[@]}" "$target" \
        "${arguments[i]}")
      verdict=same
      details=
      if [[ $native_status != "${statuses[i]}" || $target_status != "${statuses[i]}" ]]; then
        verdict="status $target_status, native $native_status, expected ${statuses[i]}"
      fi
      for stream in stdout stderr; do
        if ! cmp -s "$out.native.$stream" "$out.$arch.$stream"; then
          verdict="$stream differs"
          details+=$(cmp -l "$out.native.$stream" "$out.$arch.$stream" 2>&1 | head -5 || true)$'\n'
        fi
      done
      if [[ ! -s $out.native.stdout && ! -s $out.native.stderr ]]; then
        verdict="no output"
      fi
      printf '%-50s %s\n%s' "$label" "$verdict" "$details"
      if [[ $verdict != same ]]; then ((++failures)); fi
    done
  done
done
if ((failures > 0)); then
  echo "cross_check: $arch: $failures smoke runs differ from the native program's" >&2
  exit 1
fi
echo "cross_check: $arch: ${#names[@]} cases, each with and without colour forced: output and" \
  "status equal to the native program's"
