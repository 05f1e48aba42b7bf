#pragma once

// The rule-set description of one movement class: what each terrain type
// costs, whether its entities share cells through sub-cell slots, and how
// long a blocked mover waits before it searches again. Put on the world
// descriptor, it makes the class's TerrainMovementRules for the world.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Movement/TerrainCostEntry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class TextNode;
}

namespace Veltor::Common {

class TerrainMovementRulesConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultName = "default";
    // The node holding one child per terrain type, value = its speed.
    static constexpr std::string_view TerrainCostsKey = "TerrainSpeeds";
    // The optional sub-node of a terrain child that overrides the cost that
    // the speed implies.
    static constexpr std::string_view CostKey = "PathingCost";

    std::string Name{DefaultName};
    // Classes handed to the clearance components of other entities: an
    // entity cleared for one of them does not block (it is run over).
    std::vector<std::string> ClearanceClasses;
    OrderedMap<std::string, TerrainCostEntry> TerrainCosts;
    int32_t WaitTicks = 40;
    // Read from the rules and kept; nothing uses it.
    int32_t SecondWaitTicks = 10;
    bool SharesCells = false;
    bool MayTargetUnexplored = true;

    // The terrain table of the configuration's node. A terrain of speed 0 or
    // less is left out (it stays impassable); the cost defaults to
    // 10000 / speed. ContentError when the terrain node is missing, a speed or
    // cost does not parse, or a cost is negative (a negative step cost would
    // break every search run over it).
    static OrderedMap<std::string, TerrainCostEntry> LoadTerrainCosts(const TextNode& node);

    // The rules of the world of the entity being built (the world entity),
    // over the world's map and the terrain types of its tile set.
    // NullReferenceError for a world without a map.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
