/*
 * Replaces the explored test of the base class with one for current sight, leaving the exemptions
 * and the filtering of renderables to the base.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessVisible.h"

#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Mods.Common/Visibility/EntityPlaceCells.h"

namespace Veltor::Common {

bool HiddenUnlessVisible::PlaceTest(const SimEntity& entity, const ParticipantObject& viewer) const {
    const VisibilityLayer* layer = ViewerLayer(viewer);
    if (layer == nullptr) return true;
    // Without active fog the base test takes over, which asks for explored places.
    if (!layer->FogActive()) return HiddenUnlessExplored::PlaceTest(entity, viewer);
    return PlaceTestOn(entity, *layer, true);
}

const TypeInfo& HiddenUnlessVisible::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<HiddenUnlessVisible>("HiddenUnlessVisible").Base<HiddenUnlessExplored>();
    return info;
}

} // namespace Veltor::Common
