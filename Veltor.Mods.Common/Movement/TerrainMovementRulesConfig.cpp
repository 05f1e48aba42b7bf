#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/InvariantText.h"

#include <fmt/format.h>

namespace Veltor::Common {

OrderedMap<std::string, TerrainCostEntry> TerrainMovementRulesConfig::LoadTerrainCosts(const TextNode& node) {
    const TextNode& costs = node.RequireEntry(TerrainCostsKey).Node();
    OrderedMap<std::string, TerrainCostEntry> result;
    for (const TextEntry& child : costs.Children()) {
        const std::string name(child.Key().View());
        if (name.empty()) continue;
        int32_t speed = 0;
        if (!InvariantText::TryParseInt32(child.Node().Value().View(), speed))
            throw ContentError(fmt::format("The speed of terrain '{}' is not a number: '{}'.", name,
                                           child.Node().Value().View()));
        if (speed <= 0) continue;
        TerrainCostEntry entry;
        entry.Speed = speed;
        if (const TextEntry* costEntry = child.Node().EntryWithKey(CostKey)) {
            int32_t cost = 0;
            const std::string_view text = costEntry->Node().Value().View();
            if (!InvariantText::TryParseInt32(text, cost) || cost > INT16_MAX || cost < INT16_MIN)
                throw ContentError(fmt::format("The {} of terrain '{}' is not a 16-bit number: '{}'.", CostKey, name,
                                               text));
            if (cost < 0)
                throw ContentError(fmt::format("The {} of terrain '{}' is negative: {}.", CostKey, name, cost));
            entry.Cost = static_cast<int16_t>(cost);
        } else {
            entry.Cost = static_cast<int16_t>(10000u / static_cast<uint32_t>(speed));
        }
        if (result.Contains(name)) throw ContentError(fmt::format("Terrain '{}' is listed twice.", name));
        result.Add(name, entry);
    }
    return result;
}

} // namespace Veltor::Common
