/*
 * Turns a movement class's rule text into its terrain table and builds the class's runtime rules
 * from it. LoadTerrainCosts goes through the terrain nodes in file order, stops with a
 * ContentError at the first bad one and keeps only terrains with a positive speed. Create then
 * passes the loaded description, the world's map and the tile set's terrain names to
 * TerrainMovementRules. StaticType registers the fields and names LoadTerrainCosts as the loader
 * of TerrainCosts.
 */
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/UnreadKeyWarning.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Map/MapTileSet.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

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
            throw ContentError(
                fmt::format("The speed of terrain '{}' is not a number: '{}'.", name, child.Node().Value().View()));
        // The check for unread keys comes before the speed test, so a terrain that is left out
        // still gets its warning.
        static const std::string readKeys[] = {std::string(CostKey)};
        WarnOfUnreadKeys(child.Node(), readKeys, fmt::format("the {} of terrain '{}'", TerrainCostsKey, name));
        // Skipping here also means that the cost of such a terrain is never parsed and its name
        // does not count as listed.
        if (speed <= 0) continue;
        TerrainCostEntry entry;
        entry.Speed = speed;
        if (const TextEntry* costEntry = child.Node().EntryWithKey(CostKey)) {
            int32_t cost = 0;
            const std::string_view text = costEntry->Node().Value().View();
            // The range is tested before the narrowing below: 40000 would otherwise wrap to
            // -25536.
            if (!InvariantText::TryParseInt32(text, cost) || cost > INT16_MAX || cost < INT16_MIN)
                throw ContentError(
                    fmt::format("The {} of terrain '{}' is not a 16-bit number: '{}'.", CostKey, name, text));
            if (cost < 0)
                throw ContentError(fmt::format("The {} of terrain '{}' is negative: {}.", CostKey, name, cost));
            entry.Cost = static_cast<int16_t>(cost);
        } else {
            // Speed 80 gives 125 and speed 3 gives 3333, as the division drops the remainder. The
            // speed is at least 1 here, so the quotient is at most 10000 and fits 16 bits; above
            // 10000 it becomes 0.
            entry.Cost = static_cast<int16_t>(10000u / static_cast<uint32_t>(speed));
        }
        if (result.Contains(name)) throw ContentError(fmt::format("Terrain '{}' is listed twice.", name));
        result.Add(name, entry);
    }
    return result;
}

std::unique_ptr<Object> TerrainMovementRulesConfig::Create(EntityInitContext& context) const {
    GridMap* map = context.World().Map();
    if (map == nullptr) throw NullReferenceError(fmt::format("Movement class '{}' needs a world with a map.", Name));
    std::vector<std::string> names;
    // The position in names is the terrain index, so the tile set's order must be kept. A map
    // without rules gives an empty list.
    if (map->Rules() != nullptr)
        for (const TerrainTypeRecord& type : map->Rules()->TileSet().TerrainTypes()) names.push_back(type.Type);
    // The new object refers to this description and to the map, so both must outlive it.
    return std::make_unique<TerrainMovementRules>(*this, *map, names);
}

const TypeInfo& TerrainMovementRulesConfig::StaticType() {
    using C = TerrainMovementRulesConfig;
    static const TypeInfo& info =
        TypeInfo::Describe<C>("TerrainMovementRulesConfig")
            .Base<ComponentConfig>()
            .Field("Name", &C::Name)
            .Field("ClearanceClasses", &C::ClearanceClasses)
            .Field("TerrainCosts", &C::TerrainCosts,
                   FieldOptions::CustomLoaderOfKeys("LoadTerrainCosts", {std::string(TerrainCostsKey)}))
            .Field("WaitTicks", &C::WaitTicks)
            .Field("SecondWaitTicks", &C::SecondWaitTicks)
            .Field("SharesCells", &C::SharesCells)
            .Field("MayTargetUnexplored", &C::MayTargetUnexplored)
            .Loader("LoadTerrainCosts", &C::LoadTerrainCosts)
            .Creatable();
    return info;
}

} // namespace Veltor::Common
