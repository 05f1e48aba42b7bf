#pragma once

// The value and the children of a data-tree entry. A node is an immutable
// value that is cheap to copy: its children live in one shared immutable
// array, so copies and the With operations share them, and the With
// operations give back the same node (the same array) when nothing changes.
// Nodes without children share one empty array.
//
// Keys compare ordinally (case-sensitive).

#include "Veltor.Game/DataTree/SharedText.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class TextEntry;

class TextNode {
public:
    // The shared children array; null stands for the shared empty array.
    using ChildList = std::shared_ptr<const std::vector<TextEntry>>;

    TextNode() noexcept = default;
    explicit TextNode(SharedText value) noexcept : value_(std::move(value)) {}
    // The children are copied (or moved) into a new immutable array.
    TextNode(SharedText value, std::span<const TextEntry> children);
    TextNode(SharedText value, std::vector<TextEntry>&& children);
    // Shares the given array.
    TextNode(SharedText value, ChildList children) noexcept;

    // Never an empty text when read from text (an empty value reads as absent).
    const SharedText& Value() const noexcept { return value_; }
    std::span<const TextEntry> Children() const noexcept;
    // The children array itself, for identity checks (null when empty).
    const ChildList& ChildArray() const noexcept { return children_; }

    // This node when the value is equal (absent equals absent), else a node
    // with the new value and the same children.
    TextNode WithValue(SharedText value) const;
    // This node when the array is its own, else a node with the same value
    // and the given children.
    TextNode WithChildren(ChildList children) const;
    TextNode WithChildren(std::span<const TextEntry> children) const;
    // The entries appended after the existing children; this node when there
    // are none.
    TextNode AddChildren(std::span<const TextEntry> entries) const;

    // The child with the key, or null. ContentError when a second child has
    // the key, naming the key and the location of that second child.
    const TextEntry* EntryWithKey(std::string_view key) const;
    // As EntryWithKey, but a missing key is a ContentError naming the key.
    const TextEntry& RequireEntry(std::string_view key) const;

    // The children by key, in child order. Children without a key (blank and
    // comment lines kept by the parser) are skipped, since there is nothing to
    // file them under. A key met twice is a ContentError naming the key and
    // the location of the later child.
    OrderedMap<std::string, TextNode> ToDictionary() const;
    template <class ValueSelector>
    auto ToDictionary(ValueSelector valueOf) const;
    template <class KeySelector, class ValueSelector>
    auto ToDictionary(KeySelector keyOf, ValueSelector valueOf) const;

    // The first (last) index of the key in the list; -1 when none.
    static int32_t IndexOfKey(std::span<const TextEntry> entries, std::string_view key) noexcept;
    static int32_t LastIndexOfKey(std::span<const TextEntry> entries, std::string_view key) noexcept;

    // True when both hold the same value instance and the same children array.
    bool SameAs(const TextNode& other) const noexcept {
        return value_.SameInstance(other.value_) && children_ == other.children_;
    }

    // Equal values and equal children (keys, values, comments and children,
    // all the way down); where the entries came from does not count.
    friend bool operator==(const TextNode& a, const TextNode& b);

private:
    [[noreturn]] static void ThrowDuplicateKey(const TextEntry& later);

    SharedText value_;
    ChildList children_;
};

} // namespace Veltor

// TextEntry.h completes TextNode: it defines the entry and the templates above.
#include "Veltor.Game/DataTree/TextEntry.h"
