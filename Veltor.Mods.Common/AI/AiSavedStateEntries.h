#pragma once

// The entries of the AI's saved state: each value is a leaf under its key in
// the text form of its type, and is read back the way the rules' fields are.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

inline TextEntry SavedLeaf(std::string_view key, std::string value) {
    return TextEntry(SharedText(key), SharedText(std::move(value)), std::vector<TextEntry>{});
}

// None when the key is missing; a value that does not parse raises the data
// tree's parse error naming the key.
template <class T>
std::optional<T> ParseSavedEntry(const TextNode& node, std::string_view key) {
    const TextEntry* entry = node.EntryWithKey(key);
    if (entry == nullptr) return std::nullopt;
    const SharedText& value = entry->Node().Value();
    return TypedObjectLoader::ParseFieldValueAs<T>(key, value.HasValue() ? std::optional<std::string_view>(value.View())
                                                                         : std::nullopt);
}

} // namespace Veltor::Common
