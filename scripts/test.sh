#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test: the g++ build with warnings as errors,
# the clang build under AddressSanitizer and UndefinedBehaviorSanitizer, the
# Debian package built and checked as installed, and the reader's fuzz target
# for a bounded time (FUZZ_SECONDS, 60 by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

for preset in ci asan; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset: tests"
  ctest --preset "$preset"
done

echo "== package: build and check"
deb=$(scripts/package.sh)
tests/package/check_package.sh "$deb"

echo "== fuzzing the reader for ${FUZZ_SECONDS:-60} s"
corpus=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-fuzz-XXXXXX")
trap 'rm -rf "$corpus"' EXIT
cp samples/BASEBALL.TXT "$corpus/"
build/asan/fuzz/reader_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -max_len=70000 \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 3

echo "== fuzzing tovdump's import for ${FUZZ_SECONDS:-60} s"
imports=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-fuzz-import-XXXXXX")
trap 'rm -rf "$corpus" "$imports"' EXIT
printf 'question,answer1,answer2,answer3,answer4,correct\r\n"Who, then?",a,"b ""c""",d,e,A\r\n' \
  >"$imports/table.csv"
cp tests/fixtures/banks/*.txt tests/fixtures/banks/*.gift tests/fixtures/banks/*.xml \
  tests/fixtures/banks/*.json "$imports/"
build/asan/fuzz/import_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 \
  -print_final_stats=1 "$imports" 2>&1 | tail -n 3
