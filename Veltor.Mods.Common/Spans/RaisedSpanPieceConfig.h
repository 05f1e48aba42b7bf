#pragma once

// A piece of an elevated span: its entity stands over a row of cells of the
// raised movement layer (layer 4), at PieceOffsets from its location. While
// it is in the world it claims those cells in the world's cell owner grid
// and opens them on the custom layer; whoever stands on them when they
// open or close and cannot stay there is killed with PieceDamageKinds.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Spans/SpanWeapons.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class RaisedSpanPieceConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    // The layer byte of the raised cells.
    static constexpr uint8_t RaisedLayer = 4;
    static constexpr const char* DefaultWeaponName = "span.demolish";

    // A further name of the rules; the piece does not read it.
    std::string Name = "span.raised";
    std::string PieceKind = "span.piece";
    std::vector<CellOffset> PieceOffsets{CellOffset(-1, 0), CellOffset(0, 0), CellOffset(1, 0)};
    std::vector<CellOffset> LinkOffsets = {CellOffset(-1, 0), CellOffset(1, 0)};
    // Empty for DefaultWeaponName.
    std::string PieceWeaponName = DefaultWeaponName;
    // Detonated at the piece when it is demolished; resolved at rules load.
    std::shared_ptr<const WeaponDefinition> PieceWeapon;
    DamageKindSet PieceDamageKinds;

    // ContentError naming the weapon when the rules lack it.
    void ResolveWeapon(const SpanWeaponTable& weapons);
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
