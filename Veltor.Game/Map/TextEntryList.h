#pragma once

// The child entries of one top-level entry of a map's text part, kept as
// the parser made them (shared, never copied).

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"

#include <algorithm>
#include <span>

namespace Veltor {

class TextEntryList {
public:
    // The shared empty list.
    TextEntryList() noexcept = default;
    explicit TextEntryList(TextNode::ChildList entries) noexcept : entries_(std::move(entries)) {}

    std::span<const TextEntry> Entries() const noexcept {
        return entries_ ? std::span<const TextEntry>(*entries_) : std::span<const TextEntry>();
    }
    bool Empty() const noexcept { return !entries_ || entries_->empty(); }
    const TextNode::ChildList& Shared() const noexcept { return entries_; }

    friend bool operator==(const TextEntryList& a, const TextEntryList& b) {
        auto x = a.Entries(), y = b.Entries();
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
    }

private:
    TextNode::ChildList entries_;
};

} // namespace Veltor
