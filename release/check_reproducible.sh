#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that a release can be rebuilt to the same bytes by running, twice,
# exactly the commands docs/packaging.md gives a third party under "Checking a
# release" (read from between its <!-- rebuild --> markers: the build, then the
# comparison with the published files). The first build stands for the
# release: it runs as this user with umask 022, and its binary tarballs,
# bills of materials, SHA256SUMS, .deb, RPM and source tarball are
# "published". The second rebuilds in another directory (another path, of
# another length) as another user (nobody, when this runs as root), with
# umask 077, another time zone and locale, and nothing else set: no
# SOURCE_DATE_EPOCH in either. It fails when the documented comparison fails,
# and then shows where the files differ.
#
#   release/check_reproducible.sh [WORK_DIRECTORY]
#
# The copies hold the tracked files of the working tree, so uncommitted
# changes are checked too. WORK_DIRECTORY (default build/reproducible) is
# emptied first and kept afterwards for a look at what differs; the second
# build is under a directory of its own in /tmp that its user can reach,
# named at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(realpath -m "${1:-build/reproducible}")
docs=docs/packaging.md
# The documented commands: the indented lines between the markers, the
# build first, then, after a blank line, the comparison.
steps=$(sed -n '/^<!-- rebuild -->$/,/^<!-- \/rebuild -->$/{/^    /s/^    //p;/^$/p}' "$docs" |
  sed '/./,$!d')
build_steps=$(sed '/^$/,$d' <<<"$steps")
compare_steps=$(sed '1,/^$/d' <<<"$steps" | sed '/^$/d')
if [[ -z $build_steps || -z $compare_steps ]]; then
  echo "check_reproducible: $docs gives no build and comparison between <!-- rebuild --> markers" >&2
  exit 1
fi
# Neither build may inherit a time, or a compiler cache that would hand the
# second build the first one's objects.
unset SOURCE_DATE_EPOCH CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER

rm -rf "$work"
mkdir -p "$work"
second_root=$(mktemp -d /tmp/brimwhistle-reproducible.XXXXXX)
chmod 0755 "$second_root"
first=$work/first/brimwhistle
second=$second_root/another-directory/brimwhistle-source
published=$second_root/published
mkdir -p "$first" "$second" "$published"
# The tracked files, as a checkout made under each build's umask has them.
copy_sources() {
  git ls-files -z | tar --null -T - -cf - | (umask "$2" && tar -xf - --no-same-permissions -C "$1")
}
copy_sources "$first" 0022
copy_sources "$second" 0077

# The second build's user: nobody when this runs as root, else this user.
as_other=()
if ((EUID == 0)); then
  chown -R nobody:nogroup "$second_root"
  as_other=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

echo "== first build, in $first (uid $EUID, umask 0022)"
started=$SECONDS
(cd "$first" && umask 0022 && bash -euo pipefail -c "$build_steps") >"$work/first.log" 2>&1 || {
  tail -30 "$work/first.log" >&2
  echo "check_reproducible: the first build failed ($work/first.log)" >&2
  exit 1
}
echo "   $((SECONDS - started)) s"
# What the release would publish: every file of the two package directories.
cp "$first"/build/release/package/* "$published"/
cp "$first"/build/package/package/*.deb "$first"/build/package/package/*.rpm \
  "$first"/build/package/package/*.tar.gz "$published"/
if ((EUID == 0)); then chown -R nobody:nogroup "$published"; fi
ls "$published"

echo "== second build, in $second (${as_other[*]:-the same user}, umask 0077, TZ=UTC-14, C.UTF-8)"
started=$SECONDS
other_env=(env -i PATH="$PATH" HOME="$second_root" TZ=UTC-14 LC_ALL=C.UTF-8 LANG=C.UTF-8
  PUBLISHED="$published")
(cd "$second" && umask 0077 && "${as_other[@]}" "${other_env[@]}" bash -euo pipefail -c "$build_steps") \
  >"$work/second.log" 2>&1 || {
  tail -30 "$work/second.log" >&2
  echo "check_reproducible: the second build failed ($work/second.log)" >&2
  exit 1
}
echo "   $((SECONDS - started)) s"

echo "== the documented comparison, in $second"
status=0
(cd "$second" && "${as_other[@]}" "${other_env[@]}" bash -euo pipefail -c "$compare_steps") || status=$?
if ((status == 0)); then
  echo "check_reproducible: the rebuild gives every published file, byte for byte" \
    "($(ls "$published" | wc -l) files)"
  exit 0
fi

# Shows where two files differ: the bytes, then for a Debian package its ar
# headers and members, for a tarball its listing and files.
explain() {
  local one=$1 other=$2 scratch
  echo "-- $(basename "$one") differs"
  cmp -l "$one" "$other" 2>&1 | head -10 || true
  scratch=$(mktemp -d "$work/explain.XXXXXX")
  mkdir "$scratch/first" "$scratch/second"
  case $one in
    *.deb)
      diff <(ar tv "$one") <(ar tv "$other") || true
      (cd "$scratch/first" && ar x "$one")
      (cd "$scratch/second" && ar x "$other")
      local member
      for member in $(ar t "$one"); do
        if [[ $member == *.tar* ]] && ! cmp -s "$scratch/first/$member" "$scratch/second/$member"; then
          diff <(tar -tvf "$scratch/first/$member" --full-time) \
            <(tar -tvf "$scratch/second/$member" --full-time) || true
        fi
      done
      ;;
    *.tar.gz)
      diff <(tar -tvzf "$one" --full-time) <(tar -tvzf "$other" --full-time) || true
      tar -xzf "$one" -C "$scratch/first"
      tar -xzf "$other" -C "$scratch/second"
      diff -r "$scratch/first" "$scratch/second" || true
      ;;
    *) diff "$one" "$other" | head -40 || true ;;
  esac
}
for file in "$published"/*; do
  name=${file##*/}
  rebuilt=$(find "$second/build/release/package" "$second/build/package/package" -maxdepth 1 \
    -name "$name" | head -1)
  if [[ -z $rebuilt ]]; then
    echo "-- $name was not rebuilt"
  elif ! cmp -s "$file" "$rebuilt"; then
    explain "$file" "$rebuilt"
  fi
done
echo "check_reproducible: the rebuild in $second differs from the first build (above)" >&2
exit 1
