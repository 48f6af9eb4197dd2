#!/bin/sh
# SPDX-License-Identifier: MIT
# The manual pages, checked as a distributor would: mandoc's lint at every
# level, and groff's warnings when man formats them, must both say nothing;
# and formatted for an 80-column terminal, no line (an example, a message
# shown as it is) may be wider, where it would wrap or be cut.
#   check_pages.sh PAGE...
# Exit 77 (a skip) where mandoc, man or col is missing, except on CI, which
# installs them (scripts/setup.sh; man-db brings col).
missing=""
for tool in mandoc man col; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
  echo "not installed:$missing (Debian packages mandoc, man-db, bsdextrautils)"
  [ "$CI" = true ] && exit 1
  exit 77
fi

said=$(mandoc -Tlint -Wall "$@" 2>&1)
status=$?
if [ -n "$said" ] || [ $status -ne 0 ]; then
  printf 'mandoc -Tlint (status %s):\n%s\n' "$status" "$said"
  exit 1
fi
for page in "$@"; do
  said=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  status=$?
  if [ -n "$said" ] || [ $status -ne 0 ]; then
    printf 'man --warnings -l %s (status %s):\n%s\n' "$page" "$status" "$said"
    exit 1
  fi
  # Characters, not bytes, counted: the pages hold UTF-8 glyphs.
  wide=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null | col -bx |
    LC_ALL=C.UTF-8 grep -nE '^.{81,}')
  if [ -n "$wide" ]; then
    printf '%s formatted at 80 columns has wider lines:\n%s\n' "$page" "$wide"
    exit 1
  fi
done
echo "clean: $*"
