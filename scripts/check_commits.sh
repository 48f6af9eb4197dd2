#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Holds the commit messages of main to the rule CONTRIBUTING gives: a subject
# of at most 72 characters, then a blank line before any body. With a file
# argument it checks that one message (the commit-msg hook's use); without,
# every commit since the rule came in (older subjects are left as they are).
set -euo pipefail
cd "$(dirname "$0")/.."

# The last commit made before the rule held on main; the commits that came
# after it are held to it.
rule_since=0741ea6

fault=0
check() {  # check NAME: the message on standard input; a fault is noted in `fault`
  local subject second
  IFS= read -r subject || subject=""
  IFS= read -r second || second=""
  if [ -z "$subject" ]; then
    echo "$1: the subject is empty" >&2
    fault=1
  elif [ "${#subject}" -gt 72 ]; then
    echo "$1: the subject has ${#subject} characters, more than 72: $subject" >&2
    fault=1
  fi
  if [ -n "$second" ]; then
    echo "$1: the subject is not followed by a blank line" >&2
    fault=1
  fi
}

if [ $# -eq 1 ]; then
  check "the message" < <(grep -v '^#' "$1")
  exit $fault
fi

if ! git cat-file -e "$rule_since^{commit}" 2>/dev/null; then
  echo "check_commits: $rule_since is not in this clone's history; nothing to check" >&2
  exit 0
fi
for commit in $(git rev-list "$rule_since..HEAD"); do
  check "commit $(git rev-parse --short "$commit")" < <(git log -1 --format=%B "$commit")
done
exit $fault
