#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the examples that the README and the manual pages mark as runnable, as
# a reader would type them, and fails when one of them no longer works.
#   run_examples.sh BIN_DIR SOURCE_DIR DOCUMENT...
# A runnable example is a block marked on the line before it:
#   README (Markdown):  <!-- runnable -->  then a ```sh block
#   manual page (roff): .\" runnable       then the lines up to the next .fi
# Each block runs as one bash script, its lines in order, in a folder of its
# own that holds what the examples name: the sample source compiled into
# TOVRANE.DAT and OLDDATA, the database exported as questions.csv and
# questions.xlsx (and in CP1252 as old-bank.csv), a workbook with sheets
# (bank.ods) and a Moodle export, all the same questions or real fixtures
# (tests/fixtures). Every command of a block must end with status 0: the
# bank is sound and each round gives back the same questions, so a --lint or
# a --diff that finds something has found a fault of the program or of the
# document. Standard input is /dev/null; the pager is cat.
set -uo pipefail
bin=$1
top=$2
shift 2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovcomp-examples-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/path" "$scratch/folder"
ln -s "$bin/tovcomp" "$bin/tovdump" "$scratch/path/"
printf '#!/bin/sh\nexec cat "$@"\n' >"$scratch/path/less"
chmod +x "$scratch/path/less"
export PATH="$scratch/path:$PATH"

# The folder every block starts from.
made=$scratch/folder
(
  set -e
  cd "$made"
  cp "$top/samples/BASEBALL.TXT" .
  tovcomp </dev/null >/dev/null
  cp TOVRANE.DAT OLDDATA
  tovdump --csv TOVRANE.DAT -o questions.csv
  tovdump --xlsx TOVRANE.DAT -o questions.xlsx
  iconv -f UTF-8 -t CP1252 questions.csv >old-bank.csv
  cp "$top/tests/fixtures/workbooks/bank.ods" bank.ods
  cp "$top/tests/fixtures/banks/baseball_moodle.xml" moodle-export.xml
) 2>"$scratch/made.txt" || {
  echo "the examples' folder could not be made:"
  cat "$scratch/made.txt"
  exit 1
}

# The marked blocks of a document, each as "@@ DOCUMENT LINE" and then its
# lines, as a reader types them (roff's escapes undone).
blocks() {
  awk -v doc="$1" '
    function unroff(s) {
      gsub(/\\-/, "-", s); gsub(/\\\(aq/, "\047", s); gsub(/\\\(\047e/, "é", s)
      gsub(/\\e/, "\\", s)
      return s
    }
    /^<!-- runnable -->$/ { mode = "md"; start = FNR + 1; next }
    /^\.\\" runnable$/ { mode = "roff"; start = FNR + 1; next }
    mode == "md" && /^```sh$/ { print "@@ " doc " " start; inside = 1; mode = ""; next }
    inside == 1 && /^```$/ { inside = 0; next }
    inside == 1 { print; next }
    mode == "roff" && /^\.nf$/ { print "@@ " doc " " start; inside = 2; mode = ""; next }
    inside == 2 && /^\.fi$/ { inside = 0; next }
    inside == 2 && /^\./ { next }
    inside == 2 { print unroff($0); next }
  ' "$1"
}

failed=0
ran=0
run_block() {
  local where=$1 script=$2
  [ -n "$where" ] || return 0
  rm -rf "$scratch/run"
  cp -a "$made" "$scratch/run"
  ran=$((ran + 1))
  local said
  said=$(cd "$scratch/run" && bash -c "set -E -o pipefail
trap 'echo \"\$BASH_COMMAND: status \$?\" >&2; exit 1' ERR
$script
exit 0" </dev/null 2>&1 >/dev/null)
  if [ $? -ne 0 ]; then
    failed=$((failed + 1))
    printf 'the example at %s no longer works:\n%s\n' "$where" "$said" | sed 's/^/  /'
  fi
}

for document in "$@"; do
  where=""
  script=""
  while IFS= read -r line; do
    if [[ $line == "@@ "* ]]; then
      run_block "$where" "$script"
      where="${line#@@ }"
      where="${where/ /:}"
      script=""
    else
      script+="$line"$'\n'
    fi
  done < <(blocks "$document")
  run_block "$where" "$script"
done

if [ "$ran" -eq 0 ]; then
  echo "no example is marked runnable in: $*"
  exit 1
fi
[ "$failed" -eq 0 ] || exit 1
echo "examples run as written: $ran blocks"
