#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a user gets it: its control fields, its files, the
# programs unpacked into a scratch root and run there on the sample, the
# manual pages formatted by man, and lintian's verdict (no error).
#   tests/package/check_package.sh PACKAGE.deb
set -uo pipefail
deb=$(realpath "$1")
top=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

passed=0 failed=0
check() {  # check WHAT COMMAND...: one line per check, the output of a failure
  local what=$1
  shift
  local said
  if said=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
    [ -n "$said" ] && printf '%s\n' "$said" | sed 's/^/    /'
  fi
}

# Depends from dpkg-shlibdeps (the libraries the programs link, with versions)
# and libtinfo6, named by hand: tovcomp opens it only on a terminal.
depends_are_real() {
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for library in libc6 libstdc++6 libtinfo6 libzip4 libexpat1 libxlsxwriter4 libcmark0.30.2; do
    [[ ", $depends" == *", $library (>= "* ]] || return 1
  done
}
check "Depends found by dpkg-shlibdeps, and libtinfo6" depends_are_real

files_are_in_place() {
  local listing
  listing=$(dpkg-deb -c "$deb") || return 1
  for file in usr/bin/tovcomp usr/bin/tovdump \
    usr/share/man/man1/tovcomp.1.gz usr/share/man/man1/tovdump.1.gz \
    usr/share/doc/tovcomp/copyright usr/share/doc/tovcomp/changelog.gz \
    usr/share/doc/tovcomp/changelog.Debian.gz \
    usr/share/bash-completion/completions/tovdump; do
    grep -q " root/root .* \./$file\$" <<<"$listing" || { echo "missing: $file"; return 1; }
  done
  # Nothing outside /usr, nothing writable by others.
  ! grep -v ' \./usr/\| \./$' <<<"$listing" && ! grep '^.......w' <<<"$listing"
}
check "files in place, owned by root" files_are_in_place

root=$scratch/root
check "unpacks into a scratch root" dpkg -x "$deb" "$root"
if [ "$(id -u)" -eq 0 ]; then
  # Whether dpkg would install it here: its dependencies are all met.
  check "dpkg -i would install it (dry run)" dpkg --dry-run -i "$deb"
fi

check "man pages gzipped -9n (no name, no time)" \
  sh -c "for page in '$root'/usr/share/man/man1/*.gz; do
           file \"\$page\" | grep -q 'max compression' || exit 1
           file \"\$page\" | grep -q 'was \"' && exit 1
         done; exit 0"
check "copyright in the machine-readable form" \
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/tovcomp/copyright"
check "the changelog is the program's own" \
  sh -c "zcat '$root/usr/share/doc/tovcomp/changelog.gz' | cmp -s - '$top/CHANGELOG.md'"

# The installed tovcomp on the sample, with no terminal of its own (setsid),
# so that the screen's texts go to standard output.
run_the_sample() {
  local folder=$scratch/run
  mkdir -p "$folder" && cp "$top/samples/BASEBALL.TXT" "$folder/" || return 1
  (cd "$folder" && setsid -w "$root/usr/bin/tovcomp" </dev/null >out.txt)
  local status=$?
  local size
  size=$(stat -c %s "$folder/TOVRANE.DAT") || return 1
  echo "exit status $status, TOVRANE.DAT $size bytes"
  [ "$status" -eq 0 ] && [ "$size" -eq $((30 * 327)) ] &&
    grep -q 'Question # :  30 ' "$folder/out.txt" &&
    (cd "$folder" && "$root/usr/bin/tovdump" --check TOVRANE.DAT)
}
check "installed tovcomp compiles the sample: exit 0, 30 records" run_the_sample
# libtinfo is in Depends by hand because tovcomp opens it itself, on a
# terminal: linked again, dpkg-shlibdeps would name it a second time.
links_no_libtinfo() {
  local needed
  needed=$(readelf -d "$root/usr/bin/tovcomp" | grep NEEDED) || return 1
  echo "$needed"
  ! grep -q tinfo <<<"$needed"
}
check "installed tovcomp links no libtinfo (it opens it on a terminal)" links_no_libtinfo
# The installed tovdump reads each kind of bank its manual names.
import_the_banks() {
  local bank
  for bank in baseball_aiken.txt baseball.gift baseball_moodle.xml baseball_opentdb.json; do
    "$root/usr/bin/tovdump" --import "$top/tests/fixtures/banks/$bank" >/dev/null ||
      { echo "refused: $bank"; return 1; }
  done
}
check "installed tovdump imports Aiken, GIFT, Moodle XML and Open Trivia DB" import_the_banks

# The installed tovdump through a workbook and back, with the libraries it
# loads for workbooks: the sample's database as its source again.
workbook_trip() {
  local dump=$root/usr/bin/tovdump
  (cd "$scratch/run" && "$dump" --xlsx TOVRANE.DAT -o bank.xlsx &&
    "$dump" --import bank.xlsx -o BACK.TXT && "$dump" TOVRANE.DAT -o SOURCE.TXT &&
    cmp BACK.TXT SOURCE.TXT)
}
check "installed tovdump: --xlsx, then --import, gives the same source" workbook_trip
check "installed tovcomp --version" \
  sh -c "[ \"\$('$root/usr/bin/tovcomp' --version)\" = 'tovcomp $(dpkg-deb -f "$deb" Version | cut -d- -f1)' ]"

# man formats each installed page without a warning from groff.
man_formats() {
  local page=$1 said
  said=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || return 1
  [ -z "$said" ] || { echo "$said"; return 1; }
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^NAME'
}
for page in tovcomp tovdump; do
  check "man -l $page.1.gz" man_formats "$root/usr/share/man/man1/$page.1.gz"
done
check "bash completion for tovdump parses and registers" \
  bash -c "_init_completion() { return 1; }
           source '$root/usr/share/bash-completion/completions/tovdump' &&
           complete -p tovdump | grep -q -- '-F _tovdump'"

# lintian: no error. Every tag it gives, warnings and notes too, is listed.
lintian_said=$scratch/lintian.txt
lintian_finds_no_error() {
  lintian --tag-display-limit 0 --display-info --pedantic --fail-on error "$deb" \
    >"$lintian_said" 2>&1
  local status=$?
  grep -v '^running with root privileges' "$lintian_said"
  return $status
}
check "lintian: no errors" lintian_finds_no_error
grep -v '^running with root privileges' "$lintian_said" | sed 's/^/    lintian: /'

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
