/*
 * Makes the WorldCellMap of the world entity and describes its settings to the type system. While
 * content is read, the value of BinCells goes through LoadBinCells, so a bad bin edge stops the
 * load with a ContentError instead of reaching the map.
 */
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMapConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Cells/WorldCellMap.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<Object> WorldCellMapConfig::Create(EntityInitContext& context) const {
    return std::make_unique<WorldCellMap>(context.World(), *this);
}

int32_t WorldCellMapConfig::LoadBinCells(const TextNode& node) {
    const TextEntry* entry = node.EntryWithKey("BinCells");
    // This default repeats the initialiser of BinCells in the header; change both together, or a
    // node without the key would differ from a default-made object.
    if (entry == nullptr) return 10;
    const std::string_view text = entry->Node().Value().View();
    int32_t value = 0;
    // Text that is no number fails here; "0" or "-3" parses and is refused by the range check
    // after it.
    if (!InvariantText::TryParseInt32(text, value))
        throw ContentError(fmt::format("The cell map's BinCells is not a number: '{}'.", text));
    // Bins are found by dividing by it.
    if (value < 1) throw ContentError(fmt::format("The cell map's BinCells must be at least 1, not {}.", value));
    return value;
}

const TypeInfo& WorldCellMapConfig::StaticType() {
    // CustomLoaderOfKeys refers to the loader by name, so its string has to match the one given to
    // Loader.
    static const TypeInfo& info = TypeInfo::Describe<WorldCellMapConfig>("WorldCellMapConfig")
                                      .Base<ComponentConfig>()
                                      .Field("BinCells", &WorldCellMapConfig::BinCells,
                                             FieldOptions::CustomLoaderOfKeys("LoadBinCells", {"BinCells"}))
                                      .Loader("LoadBinCells", &WorldCellMapConfig::LoadBinCells)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
