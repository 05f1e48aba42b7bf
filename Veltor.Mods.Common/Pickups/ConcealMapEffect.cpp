/*
 * Resets the exploration of the collector's owner and, with IncludeAllies, of its allies. ShareFor
 * gives the effect no share where it would be pointless or is blocked, and Activate does the reset
 * and then runs the base effect.
 */
#include "Veltor.Mods.Common/Pickups/ConcealMapEffect.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Mods.Common/Pickups/RevealMapEffect.h"
#include "Veltor.Mods.Common/Visibility/ConcealmentBlocker.h"

namespace Veltor::Common {

std::unique_ptr<Object> ConcealMapEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ConcealMapEffect>(context, *this);
}

const TypeInfo& ConcealMapEffectConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConcealMapEffectConfig>("ConcealMapEffectConfig")
                                      .Base<PickupEffectConfig>()
                                      .Field("IncludeAllies", &ConcealMapEffectConfig::IncludeAllies)
                                      .Creatable();
    return info;
}

// The share is 0 when the owner has no visibility layer, when that layer is disabled, or when one
// blocker on the participant's entity objects; otherwise the base class decides. Only the
// collector's own side is examined: a blocker held by an ally does not lower the share, even with
// IncludeAllies.
int32_t ConcealMapEffect::ShareFor(SimEntity& collector) {
    const ParticipantObject* owner = collector.Owner();
    const SimEntity* own = owner != nullptr ? owner->ParticipantEntity() : nullptr;
    const VisibilityLayer* layer = own != nullptr ? own->GetOrDefault<VisibilityLayer>() : nullptr;
    if (layer == nullptr || layer->Disabled()) return 0;
    for (const ConcealmentBlocker& blocker : own->All<ConcealmentBlocker>())
        if (blocker.BlocksConcealment(*own)) return 0;
    return PickupEffect::ShareFor(collector);
}

// The conditions of ShareFor are not tested again here, so blockers have no say once Activate is
// called.
void ConcealMapEffect::Activate(SimEntity& collector) {
    for (VisibilityLayer* layer : MapEffectLayers(collector, config_->IncludeAllies)) layer->ResetExploration();
    PickupEffect::Activate(collector);
}

const TypeInfo& ConcealMapEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConcealMapEffect>("ConcealMapEffect").Base<PickupEffect>();
    return info;
}

} // namespace Veltor::Common
