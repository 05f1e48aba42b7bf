/*
 * Decides whether a participant is shown an entity, and uses that one answer both for default
 * visibility and for dropping renderables. IsShownTo settles the exemptions first and then calls
 * the virtual PlaceTest, so a derived class can change the sight test and keep the rest.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/HiddenUnlessExplored.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Mods.Common/Visibility/EntityPlaceCells.h"

namespace Veltor::Common {

bool HiddenUnlessExplored::IsShownTo(const SimEntity& entity, const ParticipantObject* viewer) const {
    // This must also answer true for a null viewer, because the next line dereferences it.
    if (ShownWithoutSightTest(entity, viewer, config_->AlwaysVisibleStances)) return true;
    return PlaceTest(entity, *viewer);
}

bool HiddenUnlessExplored::PlaceTest(const SimEntity& entity, const ParticipantObject& viewer) const {
    const VisibilityLayer* layer = ViewerLayer(viewer);
    return layer == nullptr || PlaceTestOn(entity, *layer, false);
}

// With visible false the question is whether the place is explored, with true whether it is seen
// now.
bool HiddenUnlessExplored::PlaceTestOn(const SimEntity& entity, const VisibilityLayer& layer, bool visible) const {
    return PlaceSeenBy(entity, config_->VisibilityTestMode, layer, visible);
}

RenderableList HiddenUnlessExplored::ModifyRenderables(const SimEntity& entity, const WorldDrawView&,
                                                       RenderableList renderables) const {
    if (IsShownTo(entity, entity.World().ViewingParticipant())) return renderables;
    return {};
}

const TypeInfo& HiddenUnlessExplored::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HiddenUnlessExplored>("HiddenUnlessExplored")
                                      .Interface<RenderModifier>()
                                      .Interface<DefaultVisibility>();
    return info;
}

} // namespace Veltor::Common
