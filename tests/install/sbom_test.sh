#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the bills of materials of a release's artefacts.
# Binary tarballs (through SHA256SUMS): each NAME.tar.gz has NAME.cdx.json
# beside it, listed in SHA256SUMS and equal byte for byte to the copy in the
# tarball's share/doc/brimwhistle/; it is valid CycloneDX (the format's own
# validator, tests/sbom/validate.mjs), names the program with the SHA-256 of
# the tarball's program, and, as components the program depends on, exactly
# the libraries of the tarball's THIRD-PARTY-NOTICES (from the same linker
# map), each with the version dpkg-query gives its package; the musl
# component is the musl-dev the notices name (tarball_test.sh checks that it
# is the one of the tarball's architecture), MIT, with its package URL.
# The Debian package and the RPM: each carries a valid document naming its
# own program's SHA-256 and the shared C library it needs (libc6, at the
# version installed here, which the .deb's Depends names).
# The source tarball: brimwhistle.spdx.json lists every other file of the
# tarball with its SHA-1 and SHA-256, and the verification code of them all.
# Usage: sbom_test.sh SHA256SUMS DEB RPM SOURCE_TARBALL
# Needs `npm ci` in tests/sbom first (ci/setup.sh runs it).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

sums=$(realpath "$1") deb=$(realpath "$2") rpm=$(realpath "$3") source_tarball=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
checks=$here/../sbom
require_tool node nodejs
require_tool python3 python3
require_tool rpm2cpio rpm
require_tool cpio cpio
[[ -d $checks/node_modules/@cyclonedx/cyclonedx-library ]] ||
  fail "the CycloneDX validator is not installed: run \`npm ci\` in $checks"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The documents to validate, all at once at the end (the validator takes a
# second to load its schema).
documents=()
# Prints, one per line, what the Python expression $2 makes of the JSON
# document $1 (bound to `d`).
query() {
  python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
for line in eval(sys.argv[2]): print(line)' "$1" "$2"
}
# The "NAME VERSION PURL LICENCE" lines of a document's components, sorted.
components() {
  query "$1" '[" ".join([c["name"], c["version"], c["purl"], c["licenses"][0]["expression"]])
    for c in d["components"]]' | LC_ALL=C sort
}
# Checks the document $1 against the program $2 it describes: the program's
# SHA-256, and the program depends on every component and only on them.
expect_program() {
  expect_same "$(sha256sum <"$2" | cut -d' ' -f1)" \
    "$(query "$1" '[h["content"] for h in d["metadata"]["component"]["hashes"] if h["alg"] == "SHA-256"]')" \
    "the program's SHA-256 in $1"
  expect_same "$(query "$1" 'sorted(c["bom-ref"] for c in d["components"])')" \
    "$(query "$1" 'sorted(r for e in d["dependencies"] if e["ref"] == d["metadata"]["component"]["bom-ref"] for r in e["dependsOn"])')" \
    "what the program depends on in $1"
}
# Checks that each component's version is its package's, as dpkg-query has it.
expect_installed_versions() {
  local name version purl licence package arch
  while read -r name version purl licence; do
    package=${purl#pkg:deb/debian/}
    package=${package%%@*}
    arch=${purl##*arch=}
    [[ $arch == all ]] && arch="" || arch=":$arch"
    expect_same "$(dpkg-query -W -f='${Version}' "$package$arch")" "$version" \
      "the version of $name ($package$arch) in $1"
  done < <(components "$1")
}

# The binary tarballs.
packages=$(dirname "$sums")
tarballs=$(awk '$2 ~ /\.tar\.gz$/ { print $2 }' "$sums")
[[ -n $tarballs ]] || fail "$sums names no tarball"
expect_same "$(sed 's/\.tar\.gz$/.cdx.json/' <<<"$tarballs")" \
  "$(awk '$2 !~ /\.tar\.gz$/ { print $2 }' "$sums")" "the other files $sums names"
(cd "$packages" && sha256sum --check --strict --quiet "$sums") || fail "sha256sum -c $sums fails"
for tarball in $tarballs; do
  top=${tarball%.tar.gz}
  sbom=$packages/$top.cdx.json
  tar -xzf "$packages/$tarball" -C "$work"
  cmp -s "$sbom" "$work/$top/share/doc/brimwhistle/brimwhistle.cdx.json" ||
    fail "$top.cdx.json is not the bill of materials $tarball holds"
  documents+=("$sbom")
  expect_program "$sbom" "$work/$top/bin/brimwhistle"
  expect_installed_versions "$sbom"
  # The notices and the bill of materials name the same libraries and versions.
  notices=$work/$top/share/doc/brimwhistle/THIRD-PARTY-NOTICES
  expect_same "$(sed -n 's/^\([a-z]*\) (.*; Debian package [^ ]* \([^ )]*\)).*/\1 \2/p' "$notices" |
    LC_ALL=C sort)" "$(components "$sbom" | cut -d' ' -f1,2)" \
    "the libraries of $tarball's THIRD-PARTY-NOTICES and of $top.cdx.json"
  # musl, read back against dpkg-query.
  musl_package=$(sed -n 's/^musl (.*; Debian package \(musl-dev:[a-z0-9]*\) .*/\1/p' "$notices")
  [[ -n $musl_package ]] || fail "$tarball's THIRD-PARTY-NOTICES names no musl-dev:ARCH"
  musl_version=$(dpkg-query -W -f='${Version}' "$musl_package")
  expect_same "musl $musl_version pkg:deb/debian/musl-dev@$musl_version?arch=${musl_package#*:} MIT" \
    "$(components "$sbom" | grep '^musl ')" "the musl component of $top.cdx.json"
  libgcc=$(components "$sbom" | grep '^libgcc ' || true)
  if [[ -n $libgcc ]]; then
    expect_same "GPL-3.0-or-later WITH GCC-exception-3.1" "${libgcc#* * * }" \
      "libgcc's licence in $top.cdx.json"
  fi
  rm -rf "${work:?}/$top"
done

# The Debian package and the RPM.
mkdir "$work/deb" "$work/rpm"
dpkg-deb -x "$deb" "$work/deb"
(cd "$work/rpm" && rpm2cpio "$rpm" | cpio -idm --quiet)
libc6=$(dpkg-query -W -f='${Version}' "libc6:$(dpkg --print-architecture)")
dpkg-deb -f "$deb" Depends | grep -qE '(^|, )libc6( |,|$)' || fail "$deb does not depend on libc6"
for root in "$work/deb" "$work/rpm"; do
  sbom=$root/usr/share/doc/brimwhistle/brimwhistle.cdx.json
  [[ -f $sbom ]] || fail "${root##*/} package holds no /usr/share/doc/brimwhistle/brimwhistle.cdx.json"
  documents+=("$sbom")
  expect_program "$sbom" "$root/usr/bin/brimwhistle"
  expect_installed_versions "$sbom"
  expect_same "glibc $libc6 pkg:deb/debian/libc6@$libc6?arch=$(dpkg --print-architecture) LGPL-2.1-or-later" \
    "$(components "$sbom" | grep ' pkg:deb/debian/libc6@')" \
    "the shared C library in the ${root##*/} package's bill of materials"
done

# The source tarball.
tar -xzf "$source_tarball" -C "$work"
top=$(tar -tzf "$source_tarball" | sed -n 1p)
top=${top%%/*}
spdx=$work/$top/brimwhistle.spdx.json
[[ -f $spdx ]] || fail "$source_tarball holds no $top/brimwhistle.spdx.json"
documents+=("$spdx")
expect_same "$(cd "$work/$top" && find . -type f ! -path ./brimwhistle.spdx.json -print0 |
  LC_ALL=C sort -z | xargs -0 sha256sum | sed 's/^\([0-9a-f]*\)  /\1 /')" \
  "$(query "$spdx" 'sorted((c["checksumValue"] + " " + f["fileName"]) for f in d["files"] for c in f["checksums"] if c["algorithm"] == "SHA256")' |
    LC_ALL=C sort -k2)" "the files of $source_tarball and their SHA-256 in its SPDX document"
code=$(cd "$work/$top" && find . -type f ! -path ./brimwhistle.spdx.json -print0 | xargs -0 sha1sum |
  cut -d' ' -f1 | LC_ALL=C sort | tr -d '\n' | sha1sum | cut -d' ' -f1)
expect_same "$code" \
  "$(query "$spdx" '[d["packages"][0]["packageVerificationCode"]["packageVerificationCodeValue"]]')" \
  "the package verification code in $spdx"
node "$checks/validate.mjs" "${documents[@]}" >/dev/null || fail "not valid (above)"
finish "the bills of materials of $(wc -w <<<"$tarballs") tarballs, the .deb, the RPM and the sources"
