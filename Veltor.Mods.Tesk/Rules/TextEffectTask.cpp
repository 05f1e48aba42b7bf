/*
 * Adds a floating text with an amount to the world, at an entity's centre and in a participant's
 * colour.
 */
#include "Veltor.Mods.Tesk/Rules/TextEffectTask.h"

#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"

#include <string>

namespace Veltor::Tesk {

// Null is refused here so that the call operator need not test. The entity is kept alive by the
// task; the colour source is a plain pointer and must outlive it.
TextEffectTask::TextEffectTask(std::shared_ptr<SimEntity> entity, const ParticipantObject* colourSource, int32_t amount)
    : entity_(std::move(entity)), colourSource_(colourSource), amount_(amount) {
    if (entity_ == nullptr || colourSource_ == nullptr) throw NullReferenceError();
}

// Position and colour are read when the task runs, so an entity that has moved since shows the
// text at its new place.
void TextEffectTask::operator()(SimulationWorld& world) const {
    world.AddEffect(std::make_unique<Common::FloatingTextEffect>(entity_->CenterPosition(), colourSource_->Colour(),
                                                                 std::to_string(amount_), Lifetime));
}

} // namespace Veltor::Tesk
