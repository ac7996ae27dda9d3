#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the checks need, in one step: the Debian packages of
# ci/packages.txt and, for every other architecture, its cross compiler and
# musl-dev (through multiarch). Only what is missing is installed, so on a
# machine that has everything this changes nothing and needs no network.
set -euo pipefail
cd "$(dirname "$0")/.."

cross_architectures=(arm64 armhf i386 ppc64el s390x)
packages=()
while read -r package; do
  [[ -z $package || $package == \#* ]] || packages+=("$package")
done <ci/packages.txt
packages+=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu
  g++-powerpc64le-linux-gnu g++-s390x-linux-gnu "${cross_architectures[@]/#/musl-dev:}")

added_architecture=false
for architecture in "${cross_architectures[@]}"; do
  if ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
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
