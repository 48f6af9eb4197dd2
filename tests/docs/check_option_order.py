#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# tovdump's --help and its manual page name the options in one order: the
# usage lines as the SYNOPSIS, the list of options as the Options section;
# and the bash completion offers every option --help lists.
# Usage: check_option_order.py TOVDUMP MANPAGE COMPLETION
import re
import subprocess
import sys

tovdump, manpage, completion = sys.argv[1], sys.argv[2], sys.argv[3]
help_text = subprocess.run([tovdump, "--help"], check=True, capture_output=True,
                           text=True).stdout
page = open(manpage, encoding="utf-8").read()

OPTION = re.compile(r"(?<![\w-])(--[a-z0-9][a-z0-9-]*|-o(?![\w-]))")


def names(text):
    """The options `text` names, in order, -o as --output."""
    return ["--output" if name == "-o" else name for name in OPTION.findall(text)]


def page_text(roff):
    """The roff's words as a reader sees them, for the options they name."""
    return roff.replace("\\-", "-")


def between(text, start, end):
    at = text.index(start)
    return text[at:text.index(end, at)]


faults = []


def compare(what, shown, written):
    if shown != written:
        faults.append(f"{what}:\n  --help:   {' '.join(shown)}\n  tovdump.1: {' '.join(written)}")


# The usage: every line from "Usage:" to the first blank line.
usage = between(help_text, "Usage:", "\n\n")
synopsis = page_text(between(page, ".SH SYNOPSIS", ".SH DESCRIPTION"))
compare("the usage and the SYNOPSIS", names(usage), names(synopsis))

# The options: the entries of --help's second list, one a line starting
# with two blanks and a dash; the page's, the line after each .TP.
listed = between(help_text, "\nDATABASE is", "\nExit status:")
shown = [names(line)[0] for line in listed.split("\n") if re.match(r"  -", line)]
section = between(page, ".SS Options", "\n.PP")
# The page's last entry is "--", which ends the options and which --help
# leaves out: it names no option.
written = [found[0] for entry in section.split("\n.TP")[1:]
           if (found := names(page_text(entry.split("\n")[1])))]
compare("the options", shown, written)

# The completion's words: every option of --help, the modes among them.
offered = re.search(r"local options='([^']*)'", open(completion, encoding="utf-8").read())
every = set(names(between(help_text, "\n\n", "\nExit status:")))
missing = every - set(names(offered.group(1) if offered else ""))
if missing:
    faults.append("the completion lacks " + " ".join(sorted(missing)))

for fault in faults:
    print("tovdump's options: " + fault, file=sys.stderr)
sys.exit(1 if faults else 0)
