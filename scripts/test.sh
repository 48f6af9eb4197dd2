#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test: the g++ build with warnings as errors,
# the clang build under AddressSanitizer and UndefinedBehaviorSanitizer, the
# style checks (clang-format and clang-tidy), the
# Debian package built and checked as installed, and the fuzz targets (the
# reader, the import, the workbook reader) for a bounded time each
# (FUZZ_SECONDS, 60 by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

scripts/setup.sh

echo "== commit messages"
scripts/check_commits.sh

for preset in ci asan; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset: tests"
  ctest --preset "$preset"
done

echo "== style: clang-format and clang-tidy"
scripts/check_style.sh build/ci

echo "== package: build and check"
deb=$(scripts/package.sh)
tests/package/check_package.sh "$deb"

# The limits a reader's fault trips at once (fuzz/CMakeLists.txt has the
# same): memory past any bank's, and an input that takes seconds.
limits=(-rss_limit_mb=400 -malloc_limit_mb=200 -timeout=10)

echo "== fuzzing the reader for ${FUZZ_SECONDS:-60} s"
corpus=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-fuzz-XXXXXX")
trap 'rm -rf "$corpus"' EXIT
cp samples/BASEBALL.TXT "$corpus/"
build/asan/fuzz/reader_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -max_len=70000 "${limits[@]}" \
  -print_final_stats=1 "$corpus" 2>&1 | tail -n 3

echo "== fuzzing tovdump's import for ${FUZZ_SECONDS:-60} s"
imports=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-fuzz-import-XXXXXX")
trap 'rm -rf "$corpus" "$imports"' EXIT
printf 'question,answer1,answer2,answer3,answer4,correct\r\n"Who, then?",a,"b ""c""",d,e,A\r\n' \
  >"$imports/table.csv"
cp tests/fixtures/banks/*.txt tests/fixtures/banks/*.gift tests/fixtures/banks/*.xml \
  tests/fixtures/banks/*.json fuzz/seeds/import/* "$imports/"
build/asan/fuzz/import_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 "${limits[@]}" \
  -print_final_stats=1 "$imports" 2>&1 | tail -n 3

echo "== fuzzing tovdump's workbook reader for ${FUZZ_SECONDS:-60} s"
sheets=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-fuzz-workbook-XXXXXX")
trap 'rm -rf "$corpus" "$imports" "$sheets"' EXIT
cp fuzz/seeds/workbook/* "$sheets/"
build/asan/fuzz/workbook_fuzz -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 "${limits[@]}" \
  -print_final_stats=1 "$sheets" 2>&1 | tail -n 3
