/*
 * Shows an amount as floating text when the task is run. Entity and colour source are checked on
 * construction, so the later call uses them without a test; centre and colour are read only in
 * that call.
 */
#include "Veltor.Mods.Tesk/Effects/TextEffectTask.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"

#include <string>

namespace Veltor::Tesk {

TextEffectTask::TextEffectTask(std::shared_ptr<SimEntity> entity, const ParticipantObject* colourSource, int32_t amount,
                               int32_t lifetime)
    : entity_(std::move(entity)), colourSource_(colourSource), amount_(amount), lifetime_(lifetime) {
    // Tests the members, because the entity parameter has already been moved from.
    if (entity_ == nullptr || colourSource_ == nullptr) throw NullReferenceError();
}

TextEffectTask TextEffectTask::InOwnColour(std::shared_ptr<SimEntity> entity, int32_t amount, int32_t lifetime) {
    if (entity == nullptr) throw NullReferenceError();
    // Read before the move below empties the pointer. A null owner is refused by the constructor.
    const ParticipantObject* owner = entity->Owner();
    return TextEffectTask(std::move(entity), owner, amount, lifetime);
}

void TextEffectTask::operator()(SimulationWorld& world) const {
    // A negative amount keeps its minus sign; a positive one gets no plus.
    world.AddEffect(std::make_unique<Common::FloatingTextEffect>(entity_->CenterPosition(), colourSource_->Colour(),
                                                                 std::to_string(amount_), lifetime_));
}

} // namespace Veltor::Tesk
