#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the checks need, in one step: the Debian packages of
# ci/packages.txt and, for every architecture of release/architectures.tsv,
# its compiler and musl-dev (through multiarch for the others). Only what is missing is installed, so on a
# machine that has everything this changes nothing and needs no network.
set -euo pipefail
cd "$(dirname "$0")/.."

source release/architectures.sh
mapfile -t cross_architectures < <(architecture_column debian_architecture |
  grep -vx "$(dpkg --print-architecture)")
packages=()
while read -r package; do
  [[ -z $package || $package == \#* ]] || packages+=("$package")
done <ci/packages.txt
mapfile -t -O ${#packages[@]} packages < <(architecture_column compiler_package
  architecture_column musl_package)

added_architecture=false
# Read once: grep -q in a pipe ends at the first match, and under pipefail the
# writer's SIGPIPE would make a present architecture look missing.
foreign_architectures=$(dpkg --print-foreign-architectures)
for architecture in "${cross_architectures[@]}"; do
  if ! grep -qx "$architecture" <<<"$foreign_architectures"; then
    dpkg --add-architecture "$architecture"
    added_architecture=true
  fi
done
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
  if [[ $status != ii* ]]; then missing+=("$package"); fi
done
if ((${#missing[@]} > 0)) || $added_architecture; then
  echo "setup: installing ${missing[*]}"
  apt-get update -qq
fi
if ((${#missing[@]} > 0)); then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/dev/null
fi
echo "setup: ${#packages[@]} packages present"
# The bills of materials' validator (tests/install/sbom_test.sh): the npm
# packages pinned in tests/sbom/package-lock.json, installed as locked.
(cd tests/sbom && npm ci --no-audit --no-fund --loglevel=error)
echo "setup: the npm packages of tests/sbom present"
