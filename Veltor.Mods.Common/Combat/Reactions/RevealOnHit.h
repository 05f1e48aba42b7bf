#pragma once

// The hit mark of an entity (see RevealOnHitConfig).

#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Combat/Reactions/RevealOnHitConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

namespace Veltor::Common {

class RevealOnHit : public ConditionalComponent, public DamageListener {
public:
    explicit RevealOnHit(const RevealOnHitConfig* config);

    const RevealOnHitConfig& MarkConfig() const noexcept { return *config_; }

    // While enabled and in the world, a hit of the kinds on an entity whose
    // owner takes part in the fighting queues the mark for the frame end.
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;
    // The mark for the owner taken now; nothing when the entity has been
    // disposed by the end of the frame.
    void QueueMark(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const RevealOnHitConfig* config_;
};

} // namespace Veltor::Common
