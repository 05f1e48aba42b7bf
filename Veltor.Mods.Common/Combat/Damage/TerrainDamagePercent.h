#pragma once

// See TerrainDamagePercentConfig. The terrain is that of the map cell
// holding the entity's centre; without a map, or off it, 100. Damage
// without an attacker is never an ally's.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Damage/TerrainDamagePercentConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <cstdint>

namespace Veltor::Common {

class TerrainDamagePercent final : public Object, public CreatedListener, public DamageModifier {
public:
    explicit TerrainDamagePercent(const TerrainDamagePercentConfig* config);

    const TerrainDamagePercentConfig& Config() const noexcept { return *config_; }

    void Created(SimEntity& entity) override { entity_ = &entity; }
    int32_t DamagePercent(SimEntity* attacker, const DamageRecord& damage) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const TerrainDamagePercentConfig* config_;
    SimEntity* entity_ = nullptr;
};

} // namespace Veltor::Common
