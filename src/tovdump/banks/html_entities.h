// SPDX-License-Identifier: MIT
// HTML's named character references (&eacute;, &Sigma;, &rsquo;...), the
// whole table that HTML defines, each with the text it stands for.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The text (UTF-8) of the reference `name`, as written after its '&' and
// with its ';' ("eacute;"); the few that HTML also reads without the ';'
// ("eacute") are found that way too. None for a name HTML does not define.
std::optional<std::string_view> NamedReferenceText(std::string_view name);
// The length of the longest name, ';' included.
std::size_t LongestReferenceName();
