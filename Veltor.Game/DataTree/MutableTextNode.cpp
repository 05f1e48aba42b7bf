/*
 * Converts whole trees between the immutable and writable forms, and searches and compares the
 * writable ones. Node and entry conversions call each other, one level of the tree per round,
 * until a node has no children.
 */
#include "Veltor.Game/DataTree/MutableTextNode.h"

namespace Veltor {

MutableTextNode::MutableTextNode() = default;

MutableTextNode::MutableTextNode(SharedText value) : Value(std::move(value)) {}

MutableTextNode::MutableTextNode(SharedText value, std::vector<MutableTextEntry> children)
    : Value(std::move(value)), Children(std::move(children)) {}

MutableTextNode MutableTextNode::FromNode(const TextNode& node) {
    MutableTextNode result(node.Value());
    result.Children.reserve(node.Children().size());
    for (const TextEntry& child : node.Children()) result.Children.push_back(MutableTextEntry::FromEntry(child));
    return result;
}

TextNode MutableTextNode::ToNode() const {
    std::vector<TextEntry> children;
    children.reserve(Children.size());
    for (const MutableTextEntry& child : Children) children.push_back(child.ToEntry());
    return TextNode(Value, std::move(children));
}

// A linear scan. The pointer refers into Children, so adding or removing children can invalidate
// it.
MutableTextEntry* MutableTextNode::FindEntry(std::string_view key) {
    for (MutableTextEntry& child : Children)
        if (child.Key == key) return &child;
    return nullptr;
}

const MutableTextEntry* MutableTextNode::FindEntry(std::string_view key) const {
    return const_cast<MutableTextNode*>(this)->FindEntry(key);
}

bool operator==(const MutableTextNode& a, const MutableTextNode& b) {
    // Children must match in order; their locations are ignored, as entry equality leaves them
    // out.
    return a.Value == b.Value && a.Children == b.Children;
}

} // namespace Veltor
