#!/bin/sh
# SPDX-License-Identifier: MIT
# The build's version as packaging/build_version.cmake takes it, in a
# repository of its own: the release number alone at a commit tagged
# v<release> and outside git, else with the commit's date and hash; and the
# manual pages' title lines with that version and the commit's date.
#   build_version_test.sh SOURCE_DIR
set -eu
top=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-version-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tree" "$scratch/out"
cp -r "$top/man" "$scratch/tree/"

fail() { echo "$*"; exit 1; }
take() {  # take: runs the script; prints the version it wrote
  cmake -DTOP="$scratch/tree" -DOUT="$scratch/out" -DRELEASE=2.0 \
    -P "$top/packaging/build_version.cmake"
  sed -n 's/^inline constexpr char BuildVersion\[\] = "\(.*\)";$/\1/p' "$scratch/out/build_version.h"
}

[ "$(take)" = 2.0 ] || fail "outside git: $(take), not 2.0"

cd "$scratch/tree"
git init -q
git -c user.name=t -c user.email=t@t add man
GIT_COMMITTER_DATE='2027-01-04T10:00:00Z' git -c user.name=t -c user.email=t@t \
  commit -q -m pages
hash=$(git log -1 --format=%h)
[ "$(take)" = "2.0+git20270104.$hash" ] || fail "between releases: $(take)"
head -n 1 "$scratch/out/tovdump.1" |
  grep -qx ".TH TOVDUMP 1 2027-01-04 \"tovdump 2.0+git20270104.$hash\" \"User Commands\"" ||
  fail "tovdump.1's title line: $(head -n 1 "$scratch/out/tovdump.1")"
# The rest of each page is the page itself.
[ "$(tail -n +2 "$scratch/out/tovcomp.1")" = "$(tail -n +2 "$top/man/tovcomp.1")" ] ||
  fail "tovcomp.1 changed beyond its title line"

git tag v2.0
[ "$(take)" = 2.0 ] || fail "at the tag v2.0: $(take)"
git tag -d v2.0 >/dev/null
git tag v1.9
[ "$(take)" = "2.0+git20270104.$hash" ] || fail "at another release's tag: $(take)"
echo "versions: 2.0 outside git and at v2.0, 2.0+git20270104.$hash between"
