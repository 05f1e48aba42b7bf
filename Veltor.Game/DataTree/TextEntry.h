#pragma once

// One keyed line of data-tree text with everything below it: where it came
// from, its key, its node (value and children) and its comment. Entries are
// immutable values; copying one copies a few shared references.

#include "Veltor.Game/DataTree/SharedText.h"
#include "Veltor.Game/DataTree/TextLocation.h"
#include "Veltor.Game/DataTree/TextNode.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace Veltor {

class TextEntry {
public:
    TextEntry() = default;
    TextEntry(SharedText key, TextNode node, SharedText comment)
        : key_(std::move(key)), node_(std::move(node)), comment_(std::move(comment)) {}
    TextEntry(SharedText key, TextNode node, SharedText comment, TextLocation location)
        : location_(std::move(location)), key_(std::move(key)), node_(std::move(node)), comment_(std::move(comment)) {}
    // A node with the value and no children.
    TextEntry(SharedText key, SharedText value, SharedText comment)
        : key_(std::move(key)), node_(std::move(value)), comment_(std::move(comment)) {}
    // A node with the value and the children; no comment.
    TextEntry(SharedText key, SharedText value, std::vector<TextEntry> children)
        : key_(std::move(key)), node_(std::move(value), std::move(children)) {}

    const TextLocation& Location() const noexcept { return location_; }
    // Absent for the blank and comment-only lines the parser keeps.
    const SharedText& Key() const noexcept { return key_; }
    const TextNode& Node() const noexcept { return node_; }
    // The raw text after '#'; absent when the line had none.
    const SharedText& Comment() const noexcept { return comment_; }

    // This entry when the node is the same, else a copy with the new node.
    TextEntry WithNode(TextNode node) const;

    // "'key' at name:line", for messages.
    std::string ToString() const;

    // The same instances in every field.
    bool SameAs(const TextEntry& other) const noexcept;

    // Equal keys, comments and nodes; locations do not count.
    friend bool operator==(const TextEntry& a, const TextEntry& b) {
        return a.key_ == b.key_ && a.comment_ == b.comment_ && a.node_ == b.node_;
    }

private:
    TextLocation location_;
    SharedText key_;
    TextNode node_;
    SharedText comment_;
};

// The entry's key, value, comment and children, for test failure messages.
std::ostream& operator<<(std::ostream& out, const TextEntry& entry);

// TextNode's templates, which need the complete entry.

template <class ValueSelector>
auto TextNode::ToDictionary(ValueSelector valueOf) const {
    return ToDictionary([](std::string_view key) { return std::string(key); }, std::move(valueOf));
}

template <class KeySelector, class ValueSelector>
auto TextNode::ToDictionary(KeySelector keyOf, ValueSelector valueOf) const {
    using Key = std::decay_t<decltype(keyOf(std::string_view()))>;
    using Value = std::decay_t<decltype(valueOf(std::declval<const TextNode&>()))>;
    OrderedMap<Key, Value> result;
    for (const TextEntry& child : Children()) {
        if (!child.Key()) continue;
        Key key = keyOf(child.Key().View());
        if (result.Contains(key)) ThrowDuplicateKey(child);
        result.Add(std::move(key), valueOf(child.Node()));
    }
    return result;
}

} // namespace Veltor
