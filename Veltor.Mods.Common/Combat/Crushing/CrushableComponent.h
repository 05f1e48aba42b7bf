#pragma once

// Lets movers crush its entity: a mover whose crush classes meet the
// entity's may drive into its cell and kills it there. A warned entity with
// a ground mover steps aside by chance (one draw of the world's shared
// generator per warning it heeds). Allied movers crush it only when the
// rules say so. While disabled nothing crushes it; enabling and disabling
// refresh the world's view of the cells it occupies.

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Combat/Crushing/CrushableComponentConfig.h"
#include "Veltor.Mods.Common/Movement/CrushNotified.h"
#include "Veltor.Mods.Common/Movement/CrushableSource.h"

#include <cstdint>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class CrushableComponent final : public ConditionalComponent, public CrushableSource, public CrushNotified {
public:
    explicit CrushableComponent(const CrushableComponentConfig& config);

    const CrushableComponentConfig& CrushableConfig() const noexcept { return *config_; }

    // Whether a mover of the classes and owner may crush the entity now.
    bool CanBeCrushedBy(CrushClassSet classes, const ParticipantObject* crusherOwner) const;
    // Whether a warning roll of 0..99 makes the entity step aside.
    static bool RollStepsAside(int32_t roll, int32_t warnChancePercent) noexcept { return roll <= warnChancePercent; }

    bool CanBeCrushedBy(const SimEntity& victim, const SimEntity& crusher, CrushClassSet classes) const override;
    uint64_t CrushableMask(const SimEntity& entity, CrushClassSet classes) const override;
    void OnCrushWarning(SimEntity& entity, SimEntity& crusher, CrushClassSet classes) override;
    void OnCrush(SimEntity& entity, SimEntity& crusher, CrushClassSet classes) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    void RefreshOccupiedCells(SimEntity& entity) const;

    const CrushableComponentConfig* config_;
    SimEntity* entity_ = nullptr;
};

} // namespace Veltor::Common
