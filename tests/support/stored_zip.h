// SPDX-License-Identifier: MIT
// Zip archives written out by hand, field by field, their parts stored as
// they are (no compression): the containers of the small workbooks that the
// reader's tests build around one cell or one bound.
#pragma once

#include <string>
#include <utility>
#include <vector>

using ZipParts = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// The archive holding `parts`, in order.
std::string StoredZip(const ZipParts& parts);
