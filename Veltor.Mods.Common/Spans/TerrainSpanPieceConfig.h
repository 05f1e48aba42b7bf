#pragma once

// A span piece at ground level (a crossing over impassable ground): while
// its entity stands, the unoccupied cells of its footprint (its piece
// cells) are claimed in the world's cell owner grid and take TerrainType in
// the map; when it leaves they go back to the map's own terrain. Each time
// the entities on them that can no longer stay are killed with
// PieceDamageKinds.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Spans/SpanWeapons.h"

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class TerrainSpanPieceConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    // A terrain type name of the map's tile set.
    std::string TerrainType = "Bridge";
    std::string PieceKind = "span.piece";
    std::vector<CellOffset> LinkOffsets;
    std::string DemolishWeaponName = "span.demolish";
    // Detonated at the piece when it is demolished; resolved at rules load.
    std::shared_ptr<const WeaponDefinition> DemolishWeapon;
    DamageKindSet PieceDamageKinds;

    // ContentError naming the weapon when the rules lack it.
    void ResolveWeapon(const SpanWeaponTable& weapons);
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
