#pragma once

// The writable twin of TextNode, for code that changes a tree in place (the
// settings writer, editors) and then turns it back into an immutable one.

#include "Veltor.Game/DataTree/SharedText.h"
#include "Veltor.Game/DataTree/TextNode.h"

#include <string_view>
#include <vector>

namespace Veltor {

struct MutableTextEntry;

struct MutableTextNode {
    SharedText Value;
    std::vector<MutableTextEntry> Children;

    // Out of line, where MutableTextEntry is complete.
    MutableTextNode();
    explicit MutableTextNode(SharedText value);
    MutableTextNode(SharedText value, std::vector<MutableTextEntry> children);

    // A deep copy of the node and all its children.
    static MutableTextNode FromNode(const TextNode& node);
    TextNode ToNode() const;

    // The first child with the key, or null.
    MutableTextEntry* FindEntry(std::string_view key);
    const MutableTextEntry* FindEntry(std::string_view key) const;

    friend bool operator==(const MutableTextNode& a, const MutableTextNode& b);
};

} // namespace Veltor

#include "Veltor.Game/DataTree/MutableTextEntry.h"
