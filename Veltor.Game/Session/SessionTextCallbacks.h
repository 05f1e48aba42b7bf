#pragma once

// The small pieces the game setup's text writers and the replay metadata
// writer build their data-tree nodes from: entries keyed by an index or by
// a prefix and a number, the index of the client in a slot, and the range
// test of counts.

#include "Veltor.Game/DataTree/TextEntry.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Veltor {

class Object;
class SessionInfo;

struct SessionTextCallbacks {
    // The prefix of numbered entries ("<prefix><number>").
    static constexpr std::string_view NumberPrefix = "Entry@";

    // An entry keyed by the index in decimal, holding the node.
    static TextEntry IndexedNode(int32_t index, TextNode node);
    // An entry keyed by the prefix and the number, holding the object saved
    // field by field.
    static TextEntry NumberedNode(const Object& object, int32_t number);
    // The index of the client the setup finds in that slot (none: the first
    // observer), or -1.
    static int32_t ClientIndexOf(const SessionInfo& session, std::optional<std::string_view> slotKey);
    static bool IsNonNegative(int32_t value) noexcept { return value >= 0; }
};

} // namespace Veltor
