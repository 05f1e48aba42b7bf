/*
 * Copies, compares and prints entries.
 */
#include "Veltor.Game/DataTree/TextEntry.h"

#include <fmt/format.h>

#include <ostream>

namespace Veltor {

TextEntry TextEntry::WithNode(TextNode node) const {
    // Returning the same instances lets a caller see by SameAs that nothing changed.
    if (node.SameAs(node_)) return *this;
    return TextEntry(key_, std::move(node), comment_, location_);
}

std::string TextEntry::ToString() const { return fmt::format("'{}' at {}", key_.View(), location_.ToString()); }

// Compares addresses and the line number, not characters, so two equal entries parsed separately
// differ here.
bool TextEntry::SameAs(const TextEntry& other) const noexcept {
    return key_.SameInstance(other.key_) && node_.SameAs(other.node_) && comment_.SameInstance(other.comment_) &&
           location_.Name.SameInstance(other.location_.Name) && location_.Line == other.location_.Line;
}

std::ostream& operator<<(std::ostream& out, const TextEntry& entry) {
    out << "{" << entry.Key() << ": " << entry.Node().Value();
    if (entry.Comment()) out << " #" << entry.Comment();
    // Each child prints itself through this same operator, so the whole subtree is written.
    for (const TextEntry& child : entry.Node().Children()) out << " " << child;
    return out << "}";
}

} // namespace Veltor
