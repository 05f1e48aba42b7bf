/*
 * Finds the section by its key and copies its entries into an ordered map, making each value a
 * string of its own, so that the result does not depend on the node.
 */
#include "Veltor.Game/DataTree/KeyValueSection.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

OrderedMap<std::string, std::string> ReadKeyValueSection(const TextNode& node) {
    const TextEntry* section = node.EntryWithKey(KeyValueSectionKey);
    if (section == nullptr) throw ContentError(fmt::format("The node has no '{}' section.", KeyValueSectionKey));
    return section->Node().ToDictionary([](const TextNode& value) { return std::string(value.Value().View()); });
}

} // namespace Veltor
