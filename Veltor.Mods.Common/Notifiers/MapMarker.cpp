/*
 * Answers the marker command with a world effect, a notice for allied viewers and a highlight.
 * ReceiveCommand fixes the place and defers the work to the end of the frame, where PlaceMarker
 * swaps the old marker and highlight for new ones. The world owns the effect, while this component
 * keeps only a plain pointer, which CurrentMarker checks before use.
 */
#include "Veltor.Mods.Common/Notifiers/MapMarker.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Effects/SpriteEffect.h"
#include "Veltor.Mods.Common/Notices/AttackHighlightCondition.h"
#include "Veltor.Mods.Common/Notices/NoticeOutputs.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

namespace Veltor::Common {

void MapMarker::Created(SimEntity& entity) { highlights_ = WorldHighlights(entity.World()); }

// The stored pointer may outlive its effect, so it is only compared by address with the effects
// the world holds, and returned when one matches.
const WorldEffect* MapMarker::CurrentMarker(const SimulationWorld& world) const {
    if (currentMarker_ == nullptr) return nullptr;
    // The marker removes itself when it runs out: only a held effect counts.
    for (const auto& effect : world.Effects())
        if (effect.get() == currentMarker_) return currentMarker_;
    return nullptr;
}

void MapMarker::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != MapMarkerConfig::MarkerCommand) return;
    // A peer's command may come without a target (or with one that has left
    // the world): there is no place to mark.
    if (command.Target().Kind() == TargetKind::None) return;
    // Taken now and captured by value, so the mark stays where the target was at the command even
    // if the target moves or dies before the frame ends.
    const Int3Position at = command.Target().CenterPosition();
    entity.World().AddFrameEndTask([this, keep = entity.weak_from_this(), at](SimulationWorld&) {
        // The lock keeps the entity alive while the marker is placed; a dead entity places none.
        if (std::shared_ptr<SimEntity> self = keep.lock(); self != nullptr && !self->IsDead()) PlaceMarker(*self, at);
    });
}

void MapMarker::PlaceMarker(SimEntity& entity, Int3Position at) {
    SimulationWorld& world = entity.World();
    // Removal comes before the owner check, so an entity that has lost its owner still clears its
    // old marker, though its highlight is left alone.
    if (const WorldEffect* old = CurrentMarker(world); old != nullptr) (void)world.RemoveEffect(old);
    currentMarker_ = nullptr;
    ParticipantObject* owner = entity.Owner();
    if (owner == nullptr) return;
    if (const SequenceCache* sequences = ShownSequences(world); sequences != nullptr) {
        auto marker = std::make_unique<SpriteEffect>(
            *owner, *sequences, at, config_->MarkerDuration, config_->EffectPalette, config_->EffectFlag,
            config_->EffectImage, config_->EffectSequence, config_->EffectPaletteB, config_->EffectSettingC, 0);
        // The address must be read before the move, which leaves the unique pointer empty.
        currentMarker_ = marker.get();
        world.AddEffect(std::move(marker));
    }
    const ParticipantObject* viewer = world.ViewingParticipant();
    // Only the notice depends on who is viewing. Putting the effect under this test would make the
    // world's effects differ between peers.
    if (viewer != nullptr && owner->IsAlliedWith(viewer))
        if (!config_->NotificationName.empty())
            GiveNotice(world, *viewer, config_->NotificationName, viewer->FactionName(), {},
                       config_->NotificationCategory);
    if (highlights_ == nullptr) return;
    // The old highlight goes first, so that a second command does not leave two showing.
    highlights_->Remove(currentHighlight_.get());
    currentHighlight_ =
        highlights_->Add(MakeAttackHighlightCondition(entity), at, owner->Colour(), config_->MarkerDuration);
}

const TypeInfo& MapMarker::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MapMarker>("MapMarker").Interface<CreatedListener>().Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Common
