/*
 * Converts entries between the immutable and writable forms, leaving the children to the node
 * conversions and keeping locations both ways.
 */
#include "Veltor.Game/DataTree/MutableTextEntry.h"

namespace Veltor {

MutableTextEntry MutableTextEntry::FromEntry(const TextEntry& entry) {
    return MutableTextEntry(entry.Key(), MutableTextNode::FromNode(entry.Node()), entry.Comment(), entry.Location());
}

TextEntry MutableTextEntry::ToEntry() const { return TextEntry(Key, Node.ToNode(), Comment, Location); }

} // namespace Veltor
