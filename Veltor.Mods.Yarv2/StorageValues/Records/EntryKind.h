#pragma once

// What a scanned entry of a store's folder is on the file system.
// Directories (1) are passed over when the store does not know their name.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

enum class EntryKind : int32_t {
    File = 0,
    Directory = 1,
    SymbolicLink = 2,
    Other = 3,
};

bool IsDefined(EntryKind value) noexcept;
// The enumerator's name; empty for an undefined value.
std::string_view NameOf(EntryKind value) noexcept;

} // namespace Veltor::Yarv2
