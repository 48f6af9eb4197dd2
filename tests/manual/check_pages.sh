#!/bin/sh
# SPDX-License-Identifier: MIT
# The manual pages, checked as a distributor would: mandoc's lint at every
# level, and groff's warnings when man formats them, must both say nothing.
#   check_pages.sh PAGE...
# Exit 77 (a skip) where mandoc or man is missing, except on CI, which
# installs both (scripts/setup.sh).
missing=""
for tool in mandoc man; do
  command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
  echo "not installed:$missing (Debian packages mandoc, man-db)"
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
done
echo "clean: $*"
