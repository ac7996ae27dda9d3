#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the binary tarballs through the SHA256SUMS file beside them:
# `sha256sum -c` accepts it, and it names one tarball for each architecture
# that is released (release/architectures.tsv), by the name `uname -m` gives
# it. Each tarball is one directory, listed first, with
# every entry once, holding exactly the program, the manual page, the
# completions (zsh's in site-functions, as zsh under /usr/local reads it),
# README, CHANGELOG, LICENSE, the notices of the libraries linked
# (THIRD-PARTY-NOTICES: musl's copyright file as this machine's package of
# that architecture has it, and libgcc's line), the bill of materials
# (brimwhistle.cdx.json, which sbom_test.sh checks) and the scripts that install
# and uninstall it; its program is built for the architecture in the
# tarball's name, needs no C library or loader (static musl: no interpreter,
# no shared library), is position independent with full RELRO (static-pie:
# ELF type DYN, GNU_RELRO and BIND_NOW; on this machine, the region read-only
# in a run and the program loaded at another address in each run)
# and prints its version line, under qemu for another architecture, on the
# CPU the table names for it. The README's commands install each tarball under a prefix
# laid out as Debian's /usr/local (with the empty directories zsh-common
# makes) and uninstall it again, which leaves the prefix as it was, every
# mode the same. The README gives each tarball's size in whole KiB, and the
# programs' size when it names one: each figure must be within 1 KiB of the
# size, so that it holds while the size moves by a few bytes with each change
# and fails once it has drifted by a whole KiB.
# Checks the source tarball: made with the package-source preset from a copy
# of the checkout's tracked files that sits under a directory named build
# (cpack matches its ignore patterns against absolute paths), it must hold
# exactly those files and its SPDX document, under one directory.
# Usage: tarball_test.sh SHA256SUMS [CHECKOUT]   (CHECKOUT: a git work tree,
# by default this one)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../release/architectures.sh"

require_tool readelf binutils
sums=$(realpath "$1")
checkout=${2:-$(dirname "$0")/../..}
packages=$(dirname "$sums")
readme=$checkout/README.md
unpacked=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$unpacked" "$work"' EXIT

(cd "$packages" && sha256sum --check --strict --quiet "$sums") ||
  fail "sha256sum -c $sums does not verify the tarballs"
# "HASH  NAME" lines, one per tarball, in the order of the names (and one
# per bill of materials, which sbom_test.sh checks).
names=$(awk '$2 ~ /\.tar\.gz$/ { print $2 }' "$sums")
version=$(sed -n 's/^brimwhistle-\(.*\)-x86_64\.tar\.gz$/\1/p' <<<"$names")
[[ -n $version ]] || fail "$sums names no x86_64 tarball: $names"
expect_same "$(architecture_machines | sed "s/.*/brimwhistle-$version-&.tar.gz/" | LC_ALL=C sort)" \
  "$names" "tarballs named in $sums (the machines of release/architectures.tsv)"

# The README's commands for a downloaded tarball, written for x86_64:
# "tar -xzf brimwhistle-VERSION-x86_64.tar.gz && sudo brimwhistle-VERSION-x86_64/install.sh"
# and "sudo brimwhistle-VERSION-x86_64/uninstall.sh".
readme_steps=$(sed -n '/^<!-- tarball -->$/,/^<!-- \/tarball -->$/{/^    /s/^    //p}' "$readme")
install_step=$(sed -n 1p <<<"$readme_steps")
uninstall_step=$(sed -n 2p <<<"$readme_steps")
expect_same "tar -xzf brimwhistle-$version-x86_64.tar.gz && sudo brimwhistle-$version-x86_64/install.sh
sudo brimwhistle-$version-x86_64/uninstall.sh" "$readme_steps" \
  "the README's install and uninstall commands for a tarball"
# A prefix as Debian's base-files and zsh-common leave /usr/local: empty
# directories, share/zsh/site-functions among them, and man linked to share/man.
root=$work/root
prefix=$root/usr/local
mkdir -p "$prefix"/{bin,etc,games,include,lib,sbin,share/man,share/zsh/site-functions,src}
ln -s share/man "$prefix/man"
snapshot() { (cd "$root" && find . -printf '%p %y %m %l\n' | LC_ALL=C sort); }
before=$(snapshot)
# Runs a README step in the directory $2 with this tarball's name and this
# prefix after the script, and as the user running the test; its standard
# error in $step_errors.
run_step() {
  local step=${1//brimwhistle-$version-x86_64/brimwhistle-$version-$arch}
  step="${step//sudo /} $prefix"
  (cd "$2" && env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -euo pipefail -c "$step") \
    >/dev/null 2>"$work/errors"
}

# Checks the figures "N KiB" in the README, $1 (one line each), against the
# size of the file $2; $3 names the figure in a failure.
expect_size() {
  local size
  size=$(stat -c %s "$2")
  [[ -n $1 ]] || fail "README.md gives no $3 (it is $((size / 1024)) KiB)"
  local figure
  for figure in ${1// KiB/}; do
    ((figure * 1024 - 1024 < size && size < figure * 1024 + 1024)) ||
      fail "README.md gives $figure KiB as the $3; it is $size bytes:" \
        "make it $(((size + 512) / 1024)) KiB"
  done
}
# The mappings of the program file $1 in a run, as gdb shows them when the
# run ends (the program is stripped: there is no main to stop at), with
# address-space randomisation on as in any run.
mappings_at_exit() {
  env -i PATH=/usr/bin:/bin gdb -batch -nx -ex 'set disable-randomization off' \
    -ex 'catch syscall exit_group' -ex run -ex 'info proc mappings' --args "$1" --version 2>&1 \
    </dev/null | grep -F " $1"
}
for name in $names; do
  arch=${name#brimwhistle-"$version"-}
  arch=${arch%.tar.gz}
  binary=$packages/$name
  top=${name%.tar.gz}
  installed="bin/brimwhistle
share/bash-completion/completions/brimwhistle
share/doc/brimwhistle/CHANGELOG.md
share/doc/brimwhistle/LICENSE
share/doc/brimwhistle/README.md
share/doc/brimwhistle/THIRD-PARTY-NOTICES
share/doc/brimwhistle/brimwhistle.cdx.json
share/fish/vendor_completions.d/brimwhistle.fish
share/man/man1/brimwhistle.1.gz
share/zsh/site-functions/_brimwhistle"
  expected=$(LC_ALL=C sort <<<"$(sed "s|^|$top/|" <<<"$installed")
$top/install.sh
$top/uninstall.sh")
  listing=$(tar -tzf "$binary")
  expect_same "$expected" "$(grep -v '/$' <<<"$listing" | LC_ALL=C sort)" "files in $name"
  expect_same "$top/" "$(head -1 <<<"$listing")" "the first entry of $name, its top directory"
  expect_same "" "$(LC_ALL=C sort <<<"$listing" | uniq -d)" "entries listed twice in $name"

  tar -xzf "$binary" -C "$unpacked"
  program=$unpacked/$top/bin/brimwhistle
  headers=$(readelf -hl "$program")
  architecture "$arch" machine >/dev/null || fail "$arch has no row in release/architectures.tsv"
  expect_same "Machine: $(architecture "$arch" elf_machine)" \
    "$(sed -n 's/^ *\(Machine:\) *\(.*\)$/\1 \2/p' <<<"$headers")" "the machine of $name's program"
  if grep -qE '^ *INTERP ' <<<"$headers" || readelf -d "$program" | grep -q '(NEEDED)'; then
    fail "$name's program asks for a loader or shared libraries: it is not the static program"
  fi
  # static-pie with full RELRO: position independent, its relocated data
  # marked read-only after relocation, every relocation made at start.
  expect_same "Type: DYN" "$(sed -n 's/^ *\(Type:\) *\([A-Z]*\) .*$/\1 \2/p' <<<"$headers")" \
    "the ELF type of $name's program (DYN: position independent)"
  grep -qE '^ *GNU_RELRO ' <<<"$headers" || fail "$name's program has no RELRO segment"
  dynamic=$(readelf -d "$program")
  grep -qE '\(FLAGS\) +BIND_NOW' <<<"$dynamic" ||
    fail "$name's program does not bind at start (no BIND_NOW): its RELRO is partial"
  # DYN without an interpreter is also what a shared library looks like (and
  # devscripts' hardening-check calls the program one): the PIE flag tells.
  grep -qE '\(FLAGS_1\) +Flags: .*\bPIE\b' <<<"$dynamic" ||
    fail "$name's program is DYN without the PIE flag: a shared library, not a program"
  runner=()
  if [[ $arch != "$(uname -m)" ]]; then
    emulator=$(architecture "$arch" qemu)
    qemu=$(command -v "$emulator") ||
      fail "$emulator, which runs $name's program, is missing (package qemu-user-static)"
    cpu=$(architecture "$arch" qemu_cpu)
    runner=("$qemu" ${cpu:+-cpu "$cpu"})
  else
    require_tool gdb gdb
    # The first mapping of the file is where it was loaded; the one whose
    # offset is that of the RELRO region must be read-only by the end.
    relro_offset=$(readelf -lW "$program" | awk '$1 == "GNU_RELRO" { print $2 }')
    first=$(mappings_at_exit "$program")
    second=$(mappings_at_exit "$program")
    [[ -n $first ]] || fail "gdb showed no mapping of $name's program in a run"
    [[ $(awk 'NR == 1 { print $1 }' <<<"$first") != $(awk 'NR == 1 { print $1 }' <<<"$second") ]] ||
      fail "$name's program was loaded at the same address twice: no address-space randomisation"
    relro_page=$(printf '0x%x' $((relro_offset & ~4095)))
    expect_same "r--p" "$(awk -v page="$relro_page" '$4 == page { print $5 }' <<<"$first")" \
      "the mode of $name's program's RELRO page ($relro_page of the file) in a run"
  fi
  expect_same "brimwhistle $version" "$("${runner[@]}" "$program" --version)" \
    "$name's program's version line"

  # The notices: musl's copyright file whole, from the package of this
  # architecture that the program was linked with, and libgcc's line.
  notices=$unpacked/$top/share/doc/brimwhistle/THIRD-PARTY-NOTICES
  musl_package=$(architecture "$arch" musl_package)
  copyright=$(dpkg-query -L "$musl_package" | grep '/copyright$') ||
    fail "$musl_package lists no copyright file"
  grep -q "^musl (.*Debian package $musl_package " "$notices" ||
    fail "$name's THIRD-PARTY-NOTICES names no musl from $musl_package"
  grep -qF "$(cat "$copyright")" "$notices" ||
    fail "$name's THIRD-PARTY-NOTICES lacks $copyright"
  if ! grep -q '^libgcc (' "$notices" || ! grep -q 'GCC-exception-3.1' "$notices"; then
    fail "$name's THIRD-PARTY-NOTICES lacks libgcc's line"
  fi

  # Installed and uninstalled by the README's commands: the files in place,
  # then the prefix as it was.
  downloads=$work/downloads-$arch
  mkdir -p "$downloads"
  cp "$binary" "$downloads/"
  run_step "$install_step" "$downloads" || fail "the README's install step failed for $arch"
  expect_same "$(sed "s|^|$prefix/|" <<<"$installed"$'\nlib/brimwhistle/installed\nlib/brimwhistle/uninstall.sh' |
    LC_ALL=C sort)" "$(find "$prefix" -type f | LC_ALL=C sort)" "files installed from $name"
  cmp -s "$program" "$prefix/bin/brimwhistle" || fail "the program installed from $name differs"
  [[ -x $prefix/bin/brimwhistle ]] || fail "the program installed from $name is not executable"
  if [[ $arch == x86_64 ]]; then
    # Installing again, as an upgrade does, changes what uninstall removes by nothing.
    run_step "$install_step" "$downloads" || fail "the README's install step failed again for $arch"
  fi
  run_step "$uninstall_step" "$downloads" || fail "the README's uninstall step failed for $arch"
  expect_same "$before" "$(snapshot)" "the prefix after uninstalling $name"
  # Run again, the same command says plainly that nothing is installed there.
  ! run_step "$uninstall_step" "$downloads" || fail "a second uninstall of $name succeeded"
  expect_same "uninstall.sh: brimwhistle is not installed under $prefix: there is no \
$prefix/lib/brimwhistle/installed." "$(<"$work/errors")" "a second uninstall of $name"
  if [[ $arch == x86_64 ]]; then
    # Help, refused options, modes under each umask, failures undone, mandb,
    # an upgrade and a shared directory, with this tarball's own scripts.
    bash "$(dirname "$0")/scripts_test.sh" "$unpacked/$top" >/dev/null
  fi

  # The README's sizes: "`brimwhistle-<version>-ARCH.tar.gz` (N KiB" and, if
  # it names one, "program (N KiB" for every program.
  pattern="\`brimwhistle-<version>-$arch\.tar\.gz\` \([0-9]+ KiB"
  stated=$({ grep -oE "$pattern" "$readme" || true; } | grep -oE '[0-9]+ KiB' | sort -u || true)
  expect_size "$stated" "$binary" "size of $name"
  stated=$({ grep -oE 'program \([0-9]+ KiB' "$readme" || true; } | grep -oE '[0-9]+ KiB' |
    sort -u || true)
  if [[ -n $stated ]]; then expect_size "$stated" "$program" "size of $name's program"; fi
done

copy=$work/build/checkout
mkdir -p "$copy"
tracked=$(git -C "$checkout" ls-files | LC_ALL=C sort)
# Files deleted in the work tree but not yet from the index are left out.
(cd "$checkout" && while read -r file; do if [[ -e $file ]]; then printf '%s\0' "$file"; fi; done \
  <<<"$tracked" | tar --null -T - -cf -) | tar -xf - -C "$copy"
tracked=$(cd "$copy" && find . -type f -printf '%P\n' | LC_ALL=C sort)
(cd "$copy" && cmake --preset package >/dev/null && cpack --preset package-source >/dev/null) ||
  fail "cpack did not make the source tarball in $copy"
sources=("$copy"/build/package/package/brimwhistle-*.tar.gz)
((${#sources[@]} == 1)) || fail "expected one source tarball, found: ${sources[*]}"
source_top=$(basename "${sources[0]}" .tar.gz)
listing=$(tar -tzf "${sources[0]}" | { grep -v '/$' || true; } | LC_ALL=C sort)
expect_same "$(sed "s|^|$source_top/|" <<<"$tracked"$'\nbrimwhistle.spdx.json' | LC_ALL=C sort)" "$listing" \
  "files in the source tarball made under $work/build"
echo "ok: ${names//$'\n'/ } ${sources[0]##*/}"
