#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The peer of tovdump --import of an Open Trivia DB bank in the benchmark:
# the same conversion as a short script would do it with Python's json and
# html modules. Reads the bank's "results", each text through html.unescape
# (HTML's whole table of references), blanks made one; wraps the question
# into two lines of 72 at a blank; writes seven CR LF lines a question in
# code page 437, the correct answer first, to standard output. It checks
# less than tovdump does (no widths, no tags, no reasons), so it is a floor
# for a script, not an equal.
#   opentdb_peer.py BANK.json
import html
import json
import sys


def text(value):
    return ' '.join(html.unescape(value).split())


def wrap(line):
    if len(line) <= 72:
        return line, ''
    cut = line.rfind(' ', 0, 73)
    return line[:cut].rstrip(' '), line[cut:].lstrip(' ')


def main():
    with open(sys.argv[1], encoding='utf-8') as bank:
        results = json.load(bank)['results']
    out = []
    for question in results:
        first, second = wrap(text(question['question']))
        answers = [question['correct_answer']] + question['incorrect_answers']
        lines = [first, second] + [text(answer) for answer in answers] + ['1']
        out.append('\r\n'.join(lines) + '\r\n')
    sys.stdout.buffer.write(''.join(out).encode('cp437'))


main()
