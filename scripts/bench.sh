#!/usr/bin/env bash
# Sets up, builds in Release, generates the benchmark sources into a temporary
# folder, runs every case several times and prints the figures.
#   scripts/bench.sh [--largest] [--runs N]
# --largest adds the largest legal source (32767 lines of 32766 bytes, 1 GiB).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

largest="" runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --largest) largest=--largest ;;
    --runs) runs=$2; shift ;;
    *) echo "usage: scripts/bench.sh [--largest] [--runs N]" >&2; exit 2 ;;
  esac
  shift
done

scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
bin=build/bench/bench

sources=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-bench-XXXXXX")
trap 'rm -rf "$sources"' EXIT
"$bin/generate_sources" "$sources" $largest

echo "Machine: $(nproc) cores, $(uname -sr); medians of $runs runs, wall time in seconds."
echo "limit = reading the source twice (cat) + one 327-byte write per question (dd)."
"$bin/run_cases" "$top/build/bench/tovcomp" "$sources" "$runs"
echo
"$bin/bench_line_scan" --benchmark_min_time=0.2
"$bin/bench_screen" --benchmark_min_time=0.2
"$bin/bench_abort_check" --benchmark_min_time=0.2
"$bin/bench_idle_wait" "$top/build/bench/tovcomp"
