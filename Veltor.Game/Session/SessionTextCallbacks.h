#pragma once

// The small pieces the game setup's text writers and the replay metadata
// writer build their data-tree nodes from: entries keyed by an index or by
// a prefix and a number, the index of the client in a slot, and the range
// test of counts.

#include "Veltor.Game/DataTree/TextEntry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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

    // The value texts the setup's text writers leave out, unless forced: an
    // empty value and the saved text of an unset switch. Peers read the
    // setup text back, so both ends agree on these.
    static constexpr std::string_view EmptyValueText = "";
    static constexpr std::string_view OffValueText = "False";
    // Whether the entry's value is neither of the two.
    static bool IsListedValue(const TextEntry& entry) noexcept {
        return IsListedValueOrForced(entry.Node().Value().View(), false);
    }
    static bool IsListedValueOrForced(std::string_view valueText, bool force) noexcept {
        return force || (valueText != EmptyValueText && valueText != OffValueText);
    }
    // Saves the named field of an object as an entry (TypedObjectSaver).
    static std::function<TextEntry(const Object&)> SaveField(std::string fieldName);
};

} // namespace Veltor
