/*
 * Decides whether an entity's ring may be seen and builds it as a list of at most one circle. Both
 * render passes and the placement preview go through Rings, which checks the pass first and then
 * the viewer, so a ring appears in one pass only.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeRing.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"

#include <memory>

namespace Veltor::Common {

bool RangeRing::IsShownTo() const {
    if (IsDisabled()) return false;
    const ParticipantObject* viewer = entity_->World().ViewingParticipant();
    if (viewer == nullptr) return true;
    const ParticipantObject* owner = entity_->Owner();
    // An entity without an owner stands toward everyone as allied would.
    const int32_t stance =
        static_cast<int32_t>(owner != nullptr ? owner->StanceToward(viewer) : ParticipantRelation::Ally);
    // The stance must have no bit outside ValidRelations: with 4, an ally (4) leaves 0 and passes,
    // while an enemy (1) leaves 1 and falls through to the observer test.
    if ((stance & ~Config().ValidRelations) == 0) return true;
    return viewer->IsNonPlaying() && !viewer->IsNeutralParty();
}

// Visibility is judged by the entity given at construction, but the centre and owner colour come
// from the argument, so callers must pass the same entity.
RenderableList RangeRing::Rings(const SimEntity& entity, int32_t pass) const {
    RenderableList rings;
    const RangeRingConfig& config = Config();
    if (config.DrawPass != pass || !IsShownTo()) return rings;
    const ParticipantObject* owner = entity.Owner();
    const ArgbColor colour = config.UseOwnerColour && owner != nullptr ? owner->Colour() : config.Colour;
    rings.push_back(std::make_shared<RangeCircleItem>(entity.CenterPosition(), config.Range.Length, 0, colour,
                                                      config.Width, config.ContrastColour, config.ContrastWidth));
    return rings;
}

const TypeInfo& RangeRing::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RangeRing>("RangeRing")
                                      .Base<ConditionalComponent>()
                                      .Interface<OverlayProvider>()
                                      .Interface<ScreenProvider>();
    return info;
}

} // namespace Veltor::Common
