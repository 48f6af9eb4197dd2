#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The peer of tovdump --import in the benchmark: the same conversion as a
# short script would do it with Python's csv module. Reads a table with the
# header row question, answer1 to answer4, correct; wraps the question into
# two lines of 72 at a blank; writes seven CR LF lines a question in code page
# 437 to standard output. It checks less than tovdump does (no widths, no
# reasons), so it is a floor for a script, not an equal.
#   import_peer.py TABLE.csv
import csv
import sys


def wrap(text):
    if len(text) <= 72:
        return text, ''
    cut = text.rfind(' ', 0, 73)
    return text[:cut].rstrip(' '), text[cut:].lstrip(' ')


def main():
    out = []
    with open(sys.argv[1], newline='', encoding='utf-8-sig') as table:
        rows = csv.reader(table)
        header = [name.strip().lower() for name in next(rows)]
        place = {name: header.index(name) for name in
                 ('question', 'answer1', 'answer2', 'answer3', 'answer4', 'correct')}
        for row in rows:
            if not any(cell.strip() for cell in row):
                continue
            first, second = wrap(row[place['question']].rstrip(' '))
            lines = [first, second] + [row[place['answer%d' % n]].rstrip(' ') for n in range(1, 5)]
            lines.append(row[place['correct']].strip())
            out.append('\r\n'.join(lines) + '\r\n')
    sys.stdout.buffer.write(''.join(out).encode('cp437'))


main()
