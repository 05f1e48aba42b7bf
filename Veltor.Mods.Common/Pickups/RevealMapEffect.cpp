/*
 * Explores the map at once when the pickup is activated. MapEffectLayers gathers the visibility
 * layers concerned, and Activate calls ExploreAll on each before handing over to the base effect.
 * The returned pointers are borrowed from the participants' entities, so use them straight away
 * and do not keep them.
 */
#include "Veltor.Mods.Common/Pickups/RevealMapEffect.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"

namespace Veltor::Common {

namespace {
// A participant without an entity and an entity without a layer both give null, which
// MapEffectLayers skips, so its vector never holds null.
VisibilityLayer* LayerOf(const ParticipantObject* participant) {
    SimEntity* own = participant != nullptr ? participant->ParticipantEntity() : nullptr;
    return own != nullptr ? own->GetOrDefault<VisibilityLayer>() : nullptr;
}
} // namespace

std::vector<VisibilityLayer*> MapEffectLayers(const SimEntity& collector, bool includeAllies) {
    const ParticipantObject* owner = collector.Owner();
    std::vector<VisibilityLayer*> layers;
    // For an ownerless collector Activate thus explores nothing but still runs the base effect.
    if (owner == nullptr) return layers;
    if (!includeAllies) {
        if (VisibilityLayer* layer = LayerOf(owner)) layers.push_back(layer);
        return layers;
    }
    for (const ParticipantObject* p : collector.World().Participants())
        if (owner->IsAlliedWith(p))
            if (VisibilityLayer* layer = LayerOf(p)) layers.push_back(layer);
    return layers;
}

std::unique_ptr<Object> RevealMapEffectConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RevealMapEffect>(context, *this);
}

const TypeInfo& RevealMapEffectConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RevealMapEffectConfig>("RevealMapEffectConfig")
                                      .Base<PickupEffectConfig>()
                                      .Field("IncludeAllies", &RevealMapEffectConfig::IncludeAllies)
                                      .Creatable();
    return info;
}

void RevealMapEffect::Activate(SimEntity& collector) {
    for (VisibilityLayer* layer : MapEffectLayers(collector, config_->IncludeAllies)) layer->ExploreAll();
    PickupEffect::Activate(collector);
}

const TypeInfo& RevealMapEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RevealMapEffect>("RevealMapEffect").Base<PickupEffect>();
    return info;
}

} // namespace Veltor::Common
