/*
 * Builds one SoundSet per keyed child of a node, under a lower-case key, so "E1" and "e1" collide
 * and the whole load fails. Just the affix fields are read here; a set without its sound table
 * fails later, at first use.
 */
#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Graphics/Sound/SoundSet.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

SoundSetTables::Table SoundSetTables::LoadTable(const TextNode& node) {
    Table table;
    for (const TextEntry& child : node.Children()) {
        if (!child.Key()) continue;
        std::string key = AsciiLowerCase(child.Key().View());
        if (table.Contains(key)) throw ContentError(fmt::format("The sound set {} is given twice.", child.ToString()));
        table.Add(std::move(key), std::make_shared<SoundSet>(child.Node()));
    }
    return table;
}

} // namespace Veltor
