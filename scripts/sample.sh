#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds tovcomp, and runs it on the bundled sample source in a
# scratch folder; then shows what it produced.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-sample-XXXXXX")
cp samples/BASEBALL.TXT "$scratch/"
cd "$scratch"
set +e
"$top/build/release/tovcomp"
status=$?
set -e

echo
echo "tovcomp ended with exit status $status in $scratch:"
ls -l "$scratch"
if [ -f TOVRANE.DAT ]; then
  size=$(stat -c %s TOVRANE.DAT)
  echo "TOVRANE.DAT: $size bytes, $((size / 327)) records of 327 bytes. The first record:"
  od -A d -c -N 327 TOVRANE.DAT
  echo
  echo "tovdump --check TOVRANE.DAT:"
  "$top/build/release/tovdump" --check TOVRANE.DAT || true
  echo "The first two questions read back by tovdump:"
  "$top/build/release/tovdump" TOVRANE.DAT | head -n 14 | tr -d '\r' || true
fi
