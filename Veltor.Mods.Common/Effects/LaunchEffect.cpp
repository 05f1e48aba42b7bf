/*
 * Flies a missile by counting ticks: after the launch delay, each tick computes the position
 * afresh from the counter and the two legs set up in the constructor, so no rounding error builds
 * up. The same tick then drops a trail puff when due, tests for impact, refreshes the index entry
 * and advances the counter last. Impact and removal are separate, since an early impact may leave
 * the missile falling to its end.
 */
#include "Veltor.Mods.Common/Effects/LaunchEffect.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItemRenderable.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Effects/EffectPalette.h"
#include "Veltor.Mods.Common/Effects/PositionedSpriteEffect.h"

#include <fmt/format.h>

namespace Veltor::Common {

const TypeInfo& LaunchEffect::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LaunchEffect>("LaunchEffect").Base<IndexedEffect>();
    return info;
}

namespace {

// Runs inside the initialiser list, so a bad length throws before climbTicks_ is derived from it;
// settings_ must stay declared ahead of climbTicks_.
LaunchEffectSettings Checked(LaunchEffectSettings settings) {
    if (settings.Length < 1)
        throw ArgumentOutOfRangeError(
            fmt::format("A launched missile needs a flight of at least one tick, not {}.", settings.Length), "length");
    return settings;
}

} // namespace

LaunchEffect::LaunchEffect(ParticipantObject& owner, const SequenceCache& sequences, const WeaponDefinition& weapon,
                           LaunchEffectSettings settings)
    : IndexedEffect(owner.World()), owner_(&owner), sequences_(&sequences), weapon_(&weapon),
      settings_(Checked(std::move(settings))), climbTicks_(settings_.SkipClimb ? 0 : settings_.Length / 2),
      trailCountdown_(settings_.TrailDelay), launchDelay_(settings_.LaunchDelay) {
    const GridMap& map = RequireMap(owner.World());
    if (settings_.TrailUsePlayerPalette) settings_.TrailPalette += owner.InternalName();
    // An odd tick goes to the fall: length 21 climbs for 10 ticks and falls for 11, and at fall
    // speed 100 both high points lie 1100 above their ends. With the climb skipped, all 21 ticks
    // fall, from 2100.
    const Int3Offset up(0, 0, (settings_.Length - climbTicks_) * settings_.FallSpeed);
    sourceHigh_ = settings_.Source + up;
    targetHigh_ = settings_.Target + up;
    if (!settings_.Image.empty()) animation_ = std::make_unique<SpriteAnimation>(map, sequences, settings_.Image);
    position_ = settings_.SkipClimb ? targetHigh_ : settings_.Source;
}

float LaunchEffect::Progress() const noexcept {
    return static_cast<float>(ticks_) / static_cast<float>(settings_.Length);
}

Int3Position LaunchEffect::FlightPoint(int32_t lag) const {
    // The leg is chosen by the ticks without the lag, so a lagged point does not jump back to the
    // climb: with 10 climb ticks, tick count 11 and lag 3 give step -2 of the fall. A climb of 0
    // ticks never enters this branch, whose divisor would be zero.
    if (ticks_ < climbTicks_)
        return Int3Position::LerpQuadratic(settings_.Source, sourceHigh_, TurnAngle::Zero, ticks_ - lag, climbTicks_);
    return Int3Position::LerpQuadratic(targetHigh_, settings_.Target, TurnAngle::Zero, ticks_ - (climbTicks_ + lag),
                                       settings_.Length - climbTicks_);
}

void LaunchEffect::Tick(SimulationWorld& world) {
    const int32_t waited = launchDelay_;
    launchDelay_ = waited - 1;
    if (waited > 0) return;

    if (!launched_) {
        if (!weapon_->Report.empty())
            if (SoundPlayer* player = SoundPlayer::Current())
                // The sound picked is the listener's affair: the local generator.
                player->PlayAtWithVolume(false, RandomElement(weapon_->Report, world.LocalRandom()), position_, 1.0f);
        if (animation_ != nullptr) {
            animation_->PlayRepeating(settings_.ClimbSequence);
            File(position_, animation_->CurrentSprite().get());
        }
        launched_ = true;
    }

    if (animation_ != nullptr) {
        animation_->Tick();
        // With the climb skipped this holds on the launch tick, so the fall sequence replaces the
        // climb sequence at once.
        if (ticks_ == climbTicks_) animation_->PlayRepeating(settings_.FallSequence);
    }

    position_ = FlightPoint(0);

    if (!settings_.TrailImage.empty()) {
        trailCountdown_ = trailCountdown_ - 1;
        // A trail delay of 3 gives the first puff on the fourth flight tick; an interval of 5 then
        // puts six ticks between puffs.
        if (trailCountdown_ < 0) {
            const Int3Position point = FlightPoint(settings_.TrailDelay);
            // The task holds copies and the cache pointer, not the missile, which may be gone when
            // it runs.
            world.AddFrameEndTask([point, sequences = sequences_, image = settings_.TrailImage,
                                   names = settings_.TrailSequences,
                                   palette = settings_.TrailPalette](SimulationWorld& w) {
                std::optional<std::string> sequence = RandomElementOrDefault(names, w.SharedRandom());
                if (!sequence) return;
                w.AddEffect(PositionedSpriteEffect::AtPosition(point, w, *sequences, image, std::move(*sequence),
                                                               palette, false, 0));
            });
            trailCountdown_ = settings_.TrailInterval;
        }
    }

    const int32_t height = RequireMap(world).HeightAboveTerrain(position_);
    // The end is tested first and removes the missile whatever the settings say. Length 20 with 10
    // climb ticks reaches step 10 of 10, the target itself, at tick count 20. The height test
    // waits for the fall, or a missile leaving the ground could strike at once.
    if (ticks_ == settings_.Length)
        Impact(world, true);
    else if (ticks_ >= climbTicks_ && height <= settings_.ImpactHeight)
        Impact(world, settings_.RemoveOnEarlyImpact);

    if (animation_ != nullptr) File(position_, animation_->CurrentSprite().get());
    ticks_ = ticks_ + 1;
}

void LaunchEffect::Impact(SimulationWorld&, bool remove) {
    if (remove) QueueRemoval();
    // A missile that stays after an early impact comes here again on later ticks; the weapon acts
    // once, while the final call can still queue the removal above.
    if (impactDone_) return;
    const CommandTarget target = CommandTarget::Position(position_);
    ImpactArgs args;
    args.weapon = weapon_;
    SimEntity* firer = owner_->ParticipantEntity();
    // Without a participant entity the impact still happens, with no firer set.
    if (firer != nullptr) args.firer = firer->shared_from_this();
    args.impactPosition = target.CenterPosition();
    args.target = target;
    weapon_->Impact(target, args);
    impactDone_ = true;
}

RenderableList LaunchEffect::Renderables(const WorldDrawView& view) const {
    RenderableList result;
    if (!launched_ || animation_ == nullptr) return result;
    for (SpriteDrawItem& item : animation_->Render(position_, EffectPalette(view, settings_.Palette)))
        result.push_back(SpriteDrawItemRenderable::Make(std::move(item)));
    return result;
}

} // namespace Veltor::Common
