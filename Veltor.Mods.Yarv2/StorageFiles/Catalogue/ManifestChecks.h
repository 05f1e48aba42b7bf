#pragma once

// The list checks every manifest record makes before it keeps a list, and
// the private copy it keeps. Order is by the texts' UTF-8 bytes, so that a
// list sorted here is sorted the same on every system.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {

// ArgumentError naming paramName, checked in this order: an empty list when
// one is required, an empty element, an element met before (exactly or
// ignoring case), and with strict order an element that does not sort after
// the one before it.
void CheckSortedTextList(std::span<const std::string> list, std::string_view paramName, bool requireNonEmpty,
                         bool requireStrictOrder);
// A non-empty, strictly ordered list of identifiers that holds the required
// one exactly once; ArgumentError naming "identifiers" otherwise (a repeat
// of the required one is already refused as a repeat).
void CheckIdentifierList(std::span<const std::string> list, std::string_view required);
// 1 to 32 characters, each 'a'-'z', '0'-'9' or '-'.
bool IsValidIdentifier(std::string_view text) noexcept;
// A copy of its own, which later changes to the caller's list do not reach.
std::vector<std::string> ReadOnlyTextCopy(std::span<const std::string> list);

} // namespace Veltor::Yarv2
