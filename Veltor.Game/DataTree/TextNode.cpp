/*
 * Builds immutable nodes, makes changed copies of them and finds children by key. Every
 * constructor stores an empty child list as a null pointer, which Children() turns back into an
 * empty span, so equality and the With functions can compare pointers before anything else.
 * Lookups scan the children in order, with no index kept beside them.
 */
#include "Veltor.Game/DataTree/TextNode.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor {

namespace {

TextNode::ChildList MakeList(std::vector<TextEntry>&& entries) {
    if (entries.empty()) return nullptr;
    return std::make_shared<const std::vector<TextEntry>>(std::move(entries));
}

} // namespace

TextNode::TextNode(SharedText value, std::span<const TextEntry> children)
    : value_(std::move(value)), children_(MakeList(std::vector<TextEntry>(children.begin(), children.end()))) {}

TextNode::TextNode(SharedText value, std::vector<TextEntry>&& children)
    : value_(std::move(value)), children_(MakeList(std::move(children))) {}

// Shares the array instead of copying it. An empty array becomes null here too, so that SameAs
// sees equal child pointers for childless nodes however they were made.
TextNode::TextNode(SharedText value, ChildList children) noexcept
    : value_(std::move(value)), children_(children && !children->empty() ? std::move(children) : nullptr) {}

std::span<const TextEntry> TextNode::Children() const noexcept {
    if (!children_) return {};
    return std::span<const TextEntry>(*children_);
}

TextNode TextNode::WithValue(SharedText value) const {
    if (value == value_) return *this;
    return TextNode(std::move(value), children_);
}

TextNode TextNode::WithChildren(ChildList children) const {
    // A childless node given an empty but non-null array also counts as unchanged, which the
    // pointer comparison alone would miss.
    if (children == children_ || (!children_ && (!children || children->empty()))) return *this;
    return TextNode(value_, std::move(children));
}

TextNode TextNode::WithChildren(std::span<const TextEntry> children) const {
    std::span<const TextEntry> own = Children();
    // Compares address and length, not contents, so an equal list stored elsewhere still gets a
    // new array.
    if (children.data() == own.data() && children.size() == own.size()) return *this;
    return TextNode(value_, children);
}

TextNode TextNode::AddChildren(std::span<const TextEntry> entries) const {
    if (entries.empty()) return *this;
    std::vector<TextEntry> all;
    all.reserve(Children().size() + entries.size());
    all.insert(all.end(), Children().begin(), Children().end());
    all.insert(all.end(), entries.begin(), entries.end());
    return TextNode(value_, std::move(all));
}

void TextNode::ThrowDuplicateKey(const TextEntry& later) {
    throw ContentError(fmt::format("Duplicate key '{}' at {}.", later.Key().View(), later.Location().ToString()));
}

const TextEntry* TextNode::EntryWithKey(std::string_view key) const {
    const TextEntry* found = nullptr;
    for (const TextEntry& child : Children()) {
        if (child.Key() != key) continue;
        // The scan goes on after a match to catch a repeat: with keys a, b, a, asking for a throws
        // at the third child, while asking for b returns the second.
        if (found != nullptr) ThrowDuplicateKey(child);
        found = &child;
    }
    return found;
}

const TextEntry& TextNode::RequireEntry(std::string_view key) const {
    const TextEntry* entry = EntryWithKey(key);
    if (entry == nullptr) throw ContentError(fmt::format("The required key '{}' is missing.", key));
    return *entry;
}

OrderedMap<std::string, TextNode> TextNode::ToDictionary() const {
    return ToDictionary([](const TextNode& node) { return node; });
}

int32_t TextNode::IndexOfKey(std::span<const TextEntry> entries, std::string_view key) noexcept {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Key() == key) return static_cast<int32_t>(i);
    return -1;
}

int32_t TextNode::LastIndexOfKey(std::span<const TextEntry> entries, std::string_view key) noexcept {
    // The index is tested before it is lowered, so three entries are visited as 2, 1, 0 and an
    // empty list never enters the loop.
    for (std::size_t i = entries.size(); i-- > 0;)
        if (entries[i].Key() == key) return static_cast<int32_t>(i);
    return -1;
}

bool operator==(const TextNode& a, const TextNode& b) {
    if (a.value_ != b.value_) return false;
    if (a.children_ == b.children_) return true;
    return std::ranges::equal(a.Children(), b.Children());
}

} // namespace Veltor
