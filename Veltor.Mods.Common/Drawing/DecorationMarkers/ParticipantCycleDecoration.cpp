/*
 * Draws one animated decoration that works through the participants listed by its own entity.
 * Creation looks up the list and starts the first run; the end of a run calls NextTurn again, so
 * the animation's callback drives the cycle. The counter turn_ links the two halves: NextTurn
 * advances it, and PaletteNameFor reduces it to an index into the list to build the palette name.
 */
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/ParticipantCycleDecoration.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Bodies/EntityAnimations.h"
#include "Veltor.Mods.Common/Interfaces/ParticipantRoster.h"

namespace Veltor::Common {

std::unique_ptr<Object> ParticipantCycleDecorationConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ParticipantCycleDecoration>(context.Entity(), *this);
}

const TypeInfo& ParticipantCycleDecorationConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ParticipantCycleDecorationConfig>("ParticipantCycleDecorationConfig")
            .Base<AnimatedDecorationConfig>()
            .Creatable();
    return info;
}

ParticipantCycleDecoration::ParticipantCycleDecoration(const SimEntity& entity,
                                                       const ParticipantCycleDecorationConfig& config)
    : AnimatedDecoration(entity, config), typedConfig_(&config) {
    // Paused reads roster_, which is still null here, so the animation counts as paused until
    // OnCreated has run. The callback holds this, so the decoration must stay at its address.
    ReplaceAnimation(MakeEntityAnimation(
        entity, "participant cycle decoration", ImageName(), [] { return TurnAngle::Zero; },
        [this] { return Paused(); }));
}

void ParticipantCycleDecoration::OnCreated(SimEntity& entity) {
    AnimatedDecoration::OnCreated(entity);
    // The list must be known before the first turn: NextTurn would otherwise count 0 participants,
    // and a list of one would start at turn 1 instead of 0.
    roster_ = entity.GetOrDefault<ParticipantRoster>();
    NextTurn();
}

void ParticipantCycleDecoration::NextTurn() {
    // Without a Sequence no callback is set, and the turn does not advance by itself.
    if (typedConfig_->Sequence.has_value()) Animation().PlayThen(*typedConfig_->Sequence, [this] { NextTurn(); });
    const auto count = roster_ != nullptr ? static_cast<int32_t>(roster_->RosterParticipants().size()) : 0;
    turn_ += 1;
    // With three participants creation leaves turn 1, and the next runs take 2, 0 and 1. If the
    // list shrinks from 5 to 2 at turn 3, the next turn is 4, which misses this test and goes on
    // growing.
    if (turn_ == count) turn_ = 0;
}

bool ParticipantCycleDecoration::Paused() const {
    return roster_ == nullptr || !roster_->RosterActive() || roster_->RosterDisabled() || !IsShown(Entity());
}

bool ParticipantCycleDecoration::IsShown(const SimEntity& entity) const {
    if (roster_ == nullptr || roster_->RosterParticipants().empty()) return false;
    return AnimatedDecoration::IsShown(entity);
}

std::string ParticipantCycleDecoration::PaletteNameFor(const SimEntity&) const {
    std::string name = typedConfig_->Palette;
    if (!typedConfig_->PaletteIsPlayerPalette || roster_ == nullptr) return name;
    const std::span<ParticipantObject* const> listed = roster_->RosterParticipants();
    // An empty list shows nothing, and takes no remainder by 0.
    if (listed.empty()) return name;
    const auto count = static_cast<int32_t>(listed.size());
    // Turn 4 in a list of 2 gives index 0, and turn 5 gives index 1.
    int32_t index = Remainder(turn_, count);
    if (index < 0) index += count; // a turn that wrapped past the int32 range
    if (const ParticipantObject* participant = listed[static_cast<std::size_t>(index)])
        name += participant->InternalName();
    return name;
}

const TypeInfo& ParticipantCycleDecoration::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ParticipantCycleDecoration>("ParticipantCycleDecoration").Base<AnimatedDecoration>();
    return info;
}

} // namespace Veltor::Common
