/*
 * Steps a counter up from -delay, one per tick, and acts at two of its values. At 0 it adds a
 * visibility source, keyed by the effect itself, to the layer of every participant that passes the
 * relationship test; at the duration it takes that source out again and queues its own removal.
 * Cells and AppliesTo supply what the first step needs.
 */
#include "Veltor.Mods.Common/Effects/TimedRevealEffect.h"

#include "Veltor.Game/Map/CellsWithinRangeAndHeight.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/EffectRemoval.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Null when the participant has no entity or the entity has no layer; both loops in Tick then skip
// that participant.
VisibilityLayer* LayerOf(const ParticipantObject& participant) {
    SimEntity* entity = participant.ParticipantEntity();
    return entity == nullptr ? nullptr : entity->GetOrDefault<VisibilityLayer>();
}

} // namespace

const TypeInfo& TimedRevealEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TimedRevealEffect>("BeamRenderParams").Base<WorldEffect>();
    return info;
}

TimedRevealEffect::TimedRevealEffect(Int3Position position, int32_t range, VisionSourceKind sourceType,
                                     ParticipantObject& owner, int32_t relationshipMask, int32_t delay,
                                     int32_t duration)
    : owner_(&owner), position_(position), sourceType_(sourceType), range_(range), relationshipMask_(relationshipMask),
      duration_(duration), counter_(-delay) {
    if (delay < 0) throw ArgumentOutOfRangeError("delay", fmt::format("A reveal cannot start {} ticks early.", delay));
    if (duration < 0)
        throw ArgumentOutOfRangeError("duration", fmt::format("A reveal cannot last {} ticks.", duration));
}

// True when the stance has no bit outside the mask. With mask 5, stance 4 gives 4 & ~5 = 0 and
// passes, while stance 2 leaves 2 and fails; a stance of 0 passes any mask.
bool TimedRevealEffect::AppliesTo(const ParticipantObject& participant) const noexcept {
    return (static_cast<int32_t>(owner_->StanceToward(&participant)) & ~relationshipMask_) == 0;
}

std::vector<MapCoord> TimedRevealEffect::Cells(const SimulationWorld& world) const {
    std::vector<MapCoord> cells;
    // Tested before the map, so a reveal of range 0 also runs in a world without one.
    if (range_ == 0) return cells;
    if (world.Map() == nullptr) throw NullReferenceError("A reveal needs a world with a map.");
    for (MapCoord mc : CellsWithinRangeAndHeight(*world.Map(), position_, 0, range_, -1)) cells.push_back(mc);
    return cells;
}

void TimedRevealEffect::Tick(SimulationWorld& world) {
    if (counter_ == 0) {
        std::vector<MapCoord> cells = Cells(world);
        for (ParticipantObject* participant : world.Participants())
            if (AppliesTo(*participant))
                if (VisibilityLayer* layer = LayerOf(*participant)) layer->AddSource(this, sourceType_, cells);
    }
    // Not an else: with a duration of 0 both blocks run in the same tick. With delay 3 and
    // duration 10 the sources are added on the 4th tick and withdrawn on the 14th.
    if (counter_ == duration_) {
        // Withdrawn from everybody: a participant whose stance has changed
        // since the start must not keep the cells revealed.
        for (ParticipantObject* participant : world.Participants())
            if (VisibilityLayer* layer = LayerOf(*participant)) layer->RemoveSource(this);
        QueueEffectRemoval(world, *this);
    }
    counter_ += 1;
}

} // namespace Veltor::Common
