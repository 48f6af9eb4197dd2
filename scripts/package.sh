#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package: an optimised build with Debian's hardening flags
# (dpkg-buildflags, hardening=+all), the programs stripped, the Depends found by
# dpkg-shlibdeps. Prints the package's path.
#   scripts/package.sh        -> build/package/tovcomp_VERSION-1_ARCH.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The package's dates from the last commit, so a rebuild gives the same text.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$top" rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi
flags() { dpkg-buildflags --get "$1"; }
cmake --preset package \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build --preset package >/dev/null
rm -f build/package/tovcomp_*.deb
log=$(cd build/package && cpack -G DEB 2>&1) || { echo "$log" >&2; exit 1; }
ls "$top"/build/package/tovcomp_*.deb
