/*
 * Carries out a jump in one tick: effect and sound at the old place, the relocation, then effect
 * and sound at the new place. The sounds play at once, while the sprite effects are handed to the
 * world as frame-end tasks. AddEffectAtFrameEnd is static and depends on no action, so other
 * movers can use it too.
 */
#include "Veltor.Mods.Yarv2/Relocation/JumpToCellAction.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Commands/Transforms/RelocateAction.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"

namespace Veltor::Yarv2 {

namespace {

// An unset name and an empty one both mean silence, and so does having no current sound player.
void PlayJumpSound(const std::optional<std::string>& sound, Int3Position at) {
    if (!sound.has_value() || sound->empty()) return;
    if (SoundPlayer* player = SoundPlayer::Current()) player->PlayAt(false, *sound, at);
}

} // namespace

void JumpToCellAction::AddEffectAtFrameEnd(SimulationWorld& world, Int3Position at, std::string image,
                                           std::string sequence, std::string palette) {
    // The task runs after this call has returned, so it owns its strings and the position instead
    // of referring to the caller's.
    world.AddFrameEndTask([at, image = std::move(image), sequence = std::move(sequence),
                           palette = std::move(palette)](SimulationWorld& w) {
        // Looked up when the task runs, not when it is queued, so the world's state at the end of
        // the frame decides whether an effect appears.
        const SequenceCache* sequences = Common::ShownSequences(w);
        if (sequences == nullptr || w.Map() == nullptr) return;
        w.AddEffect(Common::PositionedSpriteEffect::AtPosition(at, w, *sequences, image, sequence, palette, false, 0));
    });
}

bool JumpToCellAction::Tick(SimEntity& entity) {
    SimulationWorld& world = entity.World();
    const std::string image = config_->EffectImage.value_or(entity.DescriptorName());
    // Must be read before Place, which changes the entity's centre; read later, both effects would
    // show at the destination.
    const Int3Position origin = entity.CenterPosition();
    if (config_->OriginSequence.has_value())
        AddEffectAtFrameEnd(world, origin, image, *config_->OriginSequence, config_->EffectPalette);
    PlayJumpSound(config_->OriginSound, origin);
    Common::RelocateAction::Place(entity, cell_);
    Common::MatchActivity::Note(entity, Common::MatchActivity::Relocation);
    // Read again after the move, since the entity may have been given any free slot of the cell
    // and so need not stand on the cell's centre.
    const Int3Position destination = entity.CenterPosition();
    if (config_->DestinationSequence.has_value())
        AddEffectAtFrameEnd(world, destination, image, *config_->DestinationSequence, config_->EffectPalette);
    PlayJumpSound(config_->DestinationSound, destination);
    return true;
}

const TypeInfo& JumpToCellAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<JumpToCellAction>("JumpToCellAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Yarv2
