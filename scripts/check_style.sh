#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Holds every C++ file to the checked-in style: .clang-format's layout (hand-laid
# tables are marked off in the files) and .clang-tidy's checks, over the
# compile commands of a build (build/ci by default). Fails on the first
# difference or finding, naming it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
build=${1:-build/ci}

mapfile -t sources < <(git ls-files '*.cc' '*.h')
echo "== clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

echo "== clang-tidy over $build"
# Quiet unless a check finds something; the summary lines of clang-tidy
# itself ("N warnings generated") are noise.
if ! run-clang-tidy -p "$build" -quiet -j "$(nproc)" 'src/|tests/' >"$build/clang-tidy.log" 2>&1; then
  grep -E '(error|warning):' "$build/clang-tidy.log" | sort -u
  echo "clang-tidy found the above (full log: $build/clang-tidy.log)" >&2
  exit 1
fi
echo "clean"
