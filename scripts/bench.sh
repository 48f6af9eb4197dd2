#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds in Release, generates the benchmark sources into a temporary
# folder (removed at the end), runs every case against the floor of the file
# contract and prints the figures, then the microbenchmarks.
#   scripts/bench.sh [--skip-largest] [--pairs N] [--cpu N] [--no-micro]
# The largest source (32767 lines of 32766 bytes) takes 1 GiB of the temporary
# folder ($TMPDIR, else /tmp) and a few minutes; --skip-largest leaves it out.
# --cpu N runs every measured program on processor N, for a narrower spread on
# a machine that is busy with other work.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

skip="" pairs=11 cpu="" micro=yes
while [ $# -gt 0 ]; do
  case "$1" in
    --skip-largest) skip=--skip-largest ;;
    --pairs) pairs=$2; shift ;;
    --cpu) cpu=$2; shift ;;
    --no-micro) micro="" ;;
    *) echo "usage: scripts/bench.sh [--skip-largest] [--pairs N] [--cpu N] [--no-micro]" >&2; exit 2 ;;
  esac
  shift
done

scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
bin=build/bench/bench

sources=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-bench-XXXXXX")
trap 'rm -rf "$sources"' EXIT
"$bin/generate_sources" "$sources" $skip
mkdir "$sources/sample"
cp samples/BASEBALL.TXT "$sources/sample/"
# The sources on disk before any run: writing back a fresh gigabyte would
# weigh on the runs it overlaps.
sync

echo "Machine: $(nproc) cores, $(uname -sr), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')."
echo "Wall times are medians of $pairs rounds ($((3 * pairs)) for the terminal, each against a run without"
echo "one); every measured run (tovcomp, floor, unsynced floor, cat + dd, terminal) starts from the"
echo "same state: no database, OLDDATA or dd file in the folder, their removal synced. Each ratio is"
echo "taken within a round and shown as median [lowest-highest]. Standard output is /dev/null except"
echo "in the terminal run.${cpu:+ Programs on CPU $cpu.}"
echo "  floor = floor_run: the source read twice in 15000-byte blocks, one 327-byte write per record"
echo "  cat   = cat SRC SRC > /dev/null; dd bs=327 count=N (one write per record)"
echo "  terminal = tovcomp in an 80x25 pseudo-terminal drawn by libvterm"
"$bin/run_cases" "$top/build/bench/tovcomp" "$bin/floor_run" "$sources" "$pairs" $cpu

# tovdump against the programs that do the same job: the import against a
# Python csv script (bench/import_peer.py), --utf8 against iconv on the same
# source, --diff against cmp. The bank's database is made by the programs
# themselves; a second, different one is the "many" case compiled. --utf8
# runs on both: the bank has about one letter in eight accented, the "many"
# database is all ASCII, and iconv converts the source each writes back as
# bytes, the same text.
tovdump=$top/build/bench/tovdump
bank=$sources/bank
"$tovdump" --import "$bank/questions.csv" -o "$bank/BASEBALL.TXT"
(cd "$bank" && "$top/build/bench/tovcomp" </dev/null >/dev/null)
(cd "$sources/many" && "$top/build/bench/tovcomp" </dev/null >/dev/null)
"$tovdump" "$sources/many/TOVRANE.DAT" -o "$sources/many/WRITTEN.TXT"
cp "$bank/TOVRANE.DAT" "$bank/SAME.DAT"
pin=()
[ -z "$cpu" ] || pin=(taskset -c "$cpu")
echo
echo "tovdump against its peers: medians of $pairs rounds, each ratio tovdump / peer taken within"
echo "its round and shown as median [lowest-highest]; peak resident memory of each. Standard error"
echo "of the measured runs goes to /dev/null; a first, unmeasured run of each shows it."
printf '%-44s %9s %9s  %-18s %9s %9s\n' "" tovdump peer "tovdump / peer" "tovdump" "peer"
peers() {
  local label=$1
  shift
  "$bin/run_peers" "$pairs" "$label" "$@"
}
peers "--import, 32767 questions, CSV ($(($(stat -c %s "$bank/questions.csv") / 1000000)) MB) / Python" \
  -- "${pin[@]}" "$tovdump" --import "$bank/questions.csv" \
  -- "${pin[@]}" python3 "$top/bench/import_peer.py" "$bank/questions.csv"
peers "--import, 32767 questions, Open Trivia DB ($(($(stat -c %s "$bank/opentdb.json") / 1000000)) MB) / Python" \
  -- "${pin[@]}" "$tovdump" --import "$bank/opentdb.json" \
  -- "${pin[@]}" python3 "$top/bench/opentdb_peer.py" "$bank/opentdb.json"
peers "--utf8, 32767 records, accented / iconv" \
  -- "${pin[@]}" "$tovdump" --utf8 "$bank/TOVRANE.DAT" \
  -- "${pin[@]}" iconv -f CP437 -t UTF-8 "$bank/BASEBALL.TXT"
peers "--utf8, 32767 records, all ASCII / iconv" \
  -- "${pin[@]}" "$tovdump" --utf8 "$sources/many/TOVRANE.DAT" \
  -- "${pin[@]}" iconv -f CP437 -t UTF-8 "$sources/many/WRITTEN.TXT"
peers "--diff, two identical databases / cmp" \
  -- "${pin[@]}" "$tovdump" --diff "$bank/TOVRANE.DAT" "$bank/SAME.DAT" \
  -- "${pin[@]}" cmp "$bank/TOVRANE.DAT" "$bank/SAME.DAT"
peers "--diff, two different databases / cmp" \
  -- "${pin[@]}" "$tovdump" --diff "$bank/TOVRANE.DAT" "$sources/many/TOVRANE.DAT" \
  -- "${pin[@]}" cmp "$bank/TOVRANE.DAT" "$sources/many/TOVRANE.DAT"
[ -n "$micro" ] || exit 0
echo
"$bin/bench_line_scan" --benchmark_min_time=0.2
"$bin/bench_reader_shapes" --benchmark_min_time=0.2
"$bin/bench_screen" --benchmark_min_time=0.2
"$bin/bench_abort_check" --benchmark_min_time=0.2
"$bin/bench_idle_wait" "$top/build/bench/tovcomp"
