#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes src/tovdump/banks/html_entities.cc: every named character
reference that HTML defines, from Python's own copy of the HTML table
(html.entities.html5), sorted by name for a binary search.

Run it from the top of the tree when Python's table grows:
    python3 scripts/make_html_entities.py > src/tovdump/banks/html_entities.cc
"""
import html.entities
import sys


def c_string(text):
    out = []
    for byte in text.encode("utf-8"):
        out.append("\\x%02X" % byte)
    return '"' + "".join(out) + '"'


def main():
    table = html.entities.html5
    # The names as a reference writes them, ';' included where HTML asks for
    # it; the old ones that HTML also reads without it appear twice.
    names = sorted(table)
    lines = [
        "// SPDX-License-Identifier: MIT",
        "// Made by scripts/make_html_entities.py from Python's copy of HTML's",
        "// table of named character references; do not edit by hand.",
        '#include "tovdump/banks/html_entities.h"',
        "",
        "#include <algorithm>",
        "#include <iterator>",
        "",
        "namespace {",
        "",
        "struct NamedReference {",
        "  std::string_view name;  // without its '&'; with its ';' where it has one",
        "  std::string_view text;  // in UTF-8",
        "};",
        "",
        "// clang-format off",
        "constexpr NamedReference NamedReferences[] = {",
    ]
    for name in names:
        lines.append('    {"%s", %s},' % (name, c_string(table[name])))
    lines += [
        "};",
        "// clang-format on",
        "",
        "}  // namespace",
        "",
        "std::optional<std::string_view> NamedReferenceText(std::string_view name) {",
        "  const auto* found = std::lower_bound(",
        "      std::begin(NamedReferences), std::end(NamedReferences), name,",
        "      [](const NamedReference& entry, std::string_view key) { return entry.name < key; });",
        "  if (found == std::end(NamedReferences) || found->name != name) return std::nullopt;",
        "  return found->text;",
        "}",
        "",
        "std::size_t LongestReferenceName() {",
        "  return %d;" % max(len(name) for name in names),
        "}",
        "",
    ]
    sys.stdout.write("\n".join(lines))


if __name__ == "__main__":
    main()
