/*
 * Plays a sprite sequence at a position and then lets a weapon hit the target. The constructor
 * prepares the animation if there is one to show. The first Tick plays the report and starts the
 * sequence, later ones advance it, and the tick in which it ends makes the impact and queues the
 * removal. Without an animation all of this happens in the first tick.
 */
#include "Veltor.Mods.Tesk/Effects/WeaponSequenceEffect.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"

namespace Veltor::Tesk {

WeaponSequenceEffect::WeaponSequenceEffect(ParticipantObject* owner, const WeaponDefinition* weapon,
                                           SimulationWorld& world, Int3Position position, CommandTarget target,
                                           std::string image, std::string sequence, std::string palette,
                                           std::shared_ptr<SimEntity> firer)
    : IndexedEffect(world), owner_(owner), weapon_(weapon), firer_(std::move(firer)), position_(position),
      target_(std::move(target)), image_(std::move(image)), sequence_(std::move(sequence)),
      palette_(std::move(palette)) {
    const GridMap& map = RequireMap(world);
    // Leaves the animation null, which drops only the visuals: the report and the impact still
    // follow.
    if (image_.empty() || sequence_.empty()) return;
    if (const SequenceCache* sequences = Common::ShownSequences(world)) {
        auto animation = std::make_unique<SpriteAnimation>(map, *sequences, image_);
        if (animation->HasSequence(sequence_)) animation_ = std::move(animation);
    }
}

void WeaponSequenceEffect::Tick(SimulationWorld& world) {
    if (!started_) {
        started_ = true;
        if (weapon_ != nullptr && !weapon_->Report.empty())
            if (SoundPlayer* player = SoundPlayer::Current())
                // Which report is heard is the listener's affair: the local generator.
                player->PlayAt(false, RandomElement(weapon_->Report, world.LocalRandom()), position_);
        if (animation_ != nullptr) {
            // The callback only sets a flag, so the impact and removal run after the animation's
            // own call has returned. It captures this, and the animation holding it belongs to the
            // effect.
            animation_->PlayThen(sequence_, [this] { ended_ = true; });
            File(position_, animation_->CurrentSprite().get());
        } else
            ended_ = true;
    } else if (animation_ != nullptr) {
        // The sequence may end inside this call; the impact then follows in the same tick.
        animation_->Tick();
        File(position_, animation_->CurrentSprite().get());
    }
    if (!ended_) return;
    Impact();
    QueueRemoval();
}

void WeaponSequenceEffect::Impact() {
    if (impactDone_) return;
    // Set before anything else can return, so a second call does nothing even if the first found
    // no firer.
    impactDone_ = true;
    if (weapon_ == nullptr) return;
    std::shared_ptr<SimEntity> firer = firer_;
    // A firer given at construction wins; otherwise the owner's participant entity stands in. A
    // shared pointer keeps it alive during the impact.
    if (firer == nullptr && owner_ != nullptr && owner_->ParticipantEntity() != nullptr)
        firer = owner_->ParticipantEntity()->shared_from_this();
    if (firer == nullptr) {
        WriteLogLine("debug", "A support effect without an owner's entity hits nothing.");
        return;
    }
    weapon_->Impact(target_, firer);
}

RenderableList WeaponSequenceEffect::Renderables(const WorldDrawView& view) const {
    RenderableList result;
    // Before the first tick no sequence has been started, so there is nothing to draw. Fog over
    // the position hides the sprites but does not stop the impact.
    if (!started_ || animation_ == nullptr || World().NotVisibleAtPosition(position_)) return result;
    for (SpriteDrawItem& item : animation_->Render(position_, Common::EffectPalette(view, palette_)))
        result.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    return result;
}

const TypeInfo& WeaponSequenceEffect::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<WeaponSequenceEffect>("WeaponSequenceEffect").Base<Common::IndexedEffect>();
    return info;
}

} // namespace Veltor::Tesk
