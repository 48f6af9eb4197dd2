// SPDX-License-Identifier: MIT
// A list of items as a sentence names them: "a", "a and b", "a, b and c".
// Every message that names several things at once (columns, control bytes,
// characters without a byte) joins them here, so that all read alike.
#pragma once

#include <string>
#include <vector>

// How the last two items are joined: all of them, or one of them.
enum class ListedAs { AllOf, OneOf };

// The items in order, the last two joined by " and " (or by " or " for one
// of them), the others by ", "; empty for no items.
std::string Listed(const std::vector<std::string>& items, ListedAs as = ListedAs::AllOf);
