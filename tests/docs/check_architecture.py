#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# docs/architecture.md's table of libraries held true to the tree: every
# source file of a library's folder is named in its row, every file the row
# names outside brackets is there, every folder of src has a row, and every
# library has a line saying where it is tested.
import pathlib
import re
import sys

top = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
text = (top / "docs/architecture.md").read_text(encoding="utf-8")


faults = []


def rows(heading):
    """The table rows under the first table after `heading`, as cell lists."""
    if heading not in text:
        faults.append(f"no table headed {heading}")
        return []
    after = text.split(heading, 1)[1]
    found = []
    for line in after.splitlines():
        if line.startswith("|"):
            found.append([cell.strip() for cell in line.strip("|").split("|")])
        elif found:
            break
    return found[1:]  # past the rule below the header


def outside_brackets(cell):
    depth, kept = 0, []
    for ch in cell:
        depth += ch == "("
        if depth == 0:
            kept.append(ch)
        depth -= ch == ")"
    return "".join(kept)


def names(cell):
    return set(re.findall(r"`([^`]+)`", cell))


libraries = {}
for cells in rows("| library (folder) | owns | files |"):
    folder = cells[0].strip("`")
    libraries[folder] = (names(cells[2]), names(outside_brackets(cells[2])))

folders = sorted(
    str(path.parent.relative_to(top / "src"))
    for path in (top / "src").glob("*/**/*.cc")
)
for folder in sorted(set(folders)):
    if folder not in libraries:
        faults.append(f"src/{folder} has no row in the table of libraries")

for folder, (every, plain) in libraries.items():
    path = top / "src" / folder
    if not path.is_dir():
        faults.append(f"the table names {folder}, which is no folder of src")
        continue
    stems = {f.name.split(".")[0] for f in path.iterdir() if f.is_file()}
    for stem in sorted(stems - every):
        faults.append(f"src/{folder}/{stem} is not named in {folder}'s row")
    for name in sorted(plain - stems):
        faults.append(f"{folder}'s row names {name}, which is no file of src/{folder}")

tested = {cells[0].strip("`") for cells in rows("| library | tested in |")}
for folder in sorted(set(libraries) - tested):
    faults.append(f"{folder} has no line saying where it is tested")
for folder in sorted(tested - set(libraries)):
    faults.append(f"the test lines name {folder}, which has no row of its own")

for fault in faults:
    print(f"docs/architecture.md: {fault}", file=sys.stderr)
sys.exit(1 if faults else 0)
