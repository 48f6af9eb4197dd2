#!/bin/sh
# SPDX-License-Identifier: MIT
# tovdump links nothing of the terminal. Usage: LINK_GRAPH TOVDUMP TERMINAL_LIBRARY
#   LINK_GRAPH        every library tovdump links, one a line (from CMake)
#   TOVDUMP           the built program
#   TERMINAL_LIBRARY  the terminal library's archive
set -eu
graph=$1 program=$2 terminal=$3

if ! grep -q '^tovcomp_files$' "$graph"; then
  echo "the link graph does not list tovdump's libraries:"; cat "$graph"; exit 1
fi
if grep -E 'platform_terminal|TINFO|tinfo' "$graph"; then
  echo "tovdump links the terminal library or libtinfo"; exit 1
fi
if readelf -d "$program" | grep NEEDED | grep -i tinfo; then
  echo "tovdump loads libtinfo"; exit 1
fi
# The functions the terminal library defines; not one may be in tovdump.
defined=$(mktemp) ours=$(mktemp)
trap 'rm -f "$defined" "$ours"' EXIT
nm -g --defined-only --format=posix "$terminal" 2>/dev/null |
  awk '$2 == "T" { print $1 }' | sort -u >"$defined"
if [ ! -s "$defined" ]; then
  echo "no functions found in $terminal"; exit 1
fi
nm --defined-only --format=posix "$program" | awk '{ print $1 }' | sort -u >"$ours"
common=$(comm -12 "$defined" "$ours")
if [ -n "$common" ]; then
  echo "tovdump holds the terminal library's functions:"; echo "$common"; exit 1
fi
