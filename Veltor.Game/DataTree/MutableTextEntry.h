#pragma once

// The writable twin of TextEntry.

#include "Veltor.Game/DataTree/MutableTextNode.h"
#include "Veltor.Game/DataTree/SharedText.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextLocation.h"

#include <vector>

namespace Veltor {

struct MutableTextEntry {
    TextLocation Location;
    SharedText Key;
    MutableTextNode Node;
    SharedText Comment;

    MutableTextEntry() = default;
    MutableTextEntry(SharedText key, MutableTextNode node, SharedText comment)
        : Key(std::move(key)), Node(std::move(node)), Comment(std::move(comment)) {}
    MutableTextEntry(SharedText key, MutableTextNode node, SharedText comment, TextLocation location)
        : Location(std::move(location)), Key(std::move(key)), Node(std::move(node)), Comment(std::move(comment)) {}
    MutableTextEntry(SharedText key, SharedText value, SharedText comment)
        : Key(std::move(key)), Node(std::move(value)), Comment(std::move(comment)) {}
    MutableTextEntry(SharedText key, SharedText value, std::vector<MutableTextEntry> children)
        : Key(std::move(key)), Node(std::move(value), std::move(children)) {}

    // A deep copy of the entry with its location, key, comment and node.
    static MutableTextEntry FromEntry(const TextEntry& entry);
    TextEntry ToEntry() const;

    // Equal keys, comments and nodes; locations do not count.
    friend bool operator==(const MutableTextEntry& a, const MutableTextEntry& b) {
        return a.Key == b.Key && a.Comment == b.Comment && a.Node == b.Node;
    }
};

} // namespace Veltor
