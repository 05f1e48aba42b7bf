/*
 * Plays a random sound from a list at the entity, either as one loop or again and again with a
 * drawn interval between plays. Tick drives it: it drops finished sounds, moves the rest along
 * with the entity, then counts down to the next play. Disabling stops every sound and enabling
 * draws a new initial delay, so the countdown and the list of playing sounds are the state these
 * methods share.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/AmbientSoundEmitter.h"

#include "Veltor.Game/Platform/PlayingSoundApi.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Primitives/RandomElement.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

namespace {

// Where its sounds belong: in the world and with a position; an entity
// without one hears them without a place rather than stop the tick.
bool AmbientHasPlace(const SimEntity& entity) {
    return entity.InWorld() && entity.GetOrDefault<PositionSource>() != nullptr;
}

// An empty range, a single value and a pair in order all pass, equal ends included: 50,50 is
// accepted and 100,50 is refused.
void CheckRange(const std::vector<int32_t>& range, const char* field) {
    if (range.size() > 2)
        throw ContentError(fmt::format("{} is a range of at most two values, not {}.", field, range.size()));
    if (range.size() == 2 && range[1] < range[0])
        throw ContentError(fmt::format("{} ends at {}, below its start {}.", field, range[1], range[0]));
}

} // namespace

// No interval, or the single value 0, means one endless loop. A pair such as 0,0 does not count as
// looping and has its interval drawn after each play.
bool AmbientSoundEmitterConfig::Looping() const noexcept {
    return Interval.empty() || (Interval.size() == 1 && Interval[0] == 0);
}

void AmbientSoundEmitterConfig::Validate() const {
    // A play picks one of the sounds: with none the pick would fail in the
    // middle of a tick.
    if (Sounds.empty()) throw ContentError("An ambient sound needs at least one entry in Sounds.");
    CheckRange(InitialDelay, "InitialDelay");
    CheckRange(Interval, "Interval");
}

void AmbientSoundEmitterConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    Validate();
}

std::unique_ptr<Object> AmbientSoundEmitterConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AmbientSoundEmitter>(context.Entity(), *this);
}

const TypeInfo& AmbientSoundEmitterConfig::StaticType() {
    using C = AmbientSoundEmitterConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AmbientSoundEmitterConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Sounds", &C::Sounds)
                                      .Field("InitialDelay", &C::InitialDelay)
                                      .Field("Interval", &C::Interval)
                                      .Creatable();
    return info;
}

// The settings are kept by pointer and must outlive the component. Whether it loops is decided
// once, here.
AmbientSoundEmitter::AmbientSoundEmitter(SimEntity& entity, const AmbientSoundEmitterConfig& config)
    : ConditionalComponent(&config), config_(&config), looping_(config.Looping()),
      countdown_(PickFromIntRange(&entity.World().SharedRandom(), config.InitialDelay)) {}

void AmbientSoundEmitter::Restart(SimEntity& entity) {
    countdown_ = PickFromIntRange(&entity.World().SharedRandom(), config_->InitialDelay);
}

void AmbientSoundEmitter::Tick(SimEntity& entity) {
    if (IsDisabled()) return;
    // Done before the move below, so only sounds still playing are given a new position.
    std::erase_if(playing_, [](const SoundPlayer::Instance& s) { return s == nullptr || s->Finished(); });
    if (AmbientHasPlace(entity)) {
        const Int3Position at = entity.CenterPosition();
        // The player is called only when the entity has moved; a sound started in between was
        // already placed at the current centre by Play.
        if (at != lastPosition_) {
            if (SoundPlayer* player = SoundPlayer::Current())
                for (const SoundPlayer::Instance& sound : playing_) player->SetPosition(sound, at);
            lastPosition_ = at;
        }
    }
    // Below zero means a loop that has had its start. The check comes after the position update so
    // that a running loop still follows the entity.
    if (countdown_ < 0) return;
    // A countdown of 0 plays on this very tick and one of 2 on the third (1, 0, -1). An interval
    // of 25 therefore puts 26 ticks between plays.
    if (--countdown_ >= 0) return;
    Play(entity);
    // A loop leaves the countdown at -1, which keeps it from being started a second time until
    // Restart sets a new delay.
    if (!looping_) countdown_ = PickFromIntRange(&entity.World().SharedRandom(), config_->Interval);
}

void AmbientSoundEmitter::Play(SimEntity& entity) {
    if (config_->Sounds.empty()) return;
    // The sound is picked with the process's random source, so the choice does not advance the
    // world's shared one that the delays are drawn from.
    const std::string sound = RandomElement(config_->Sounds, ProcessRandom());
    SoundPlayer* player = SoundPlayer::Current();
    // Without a player the sound is skipped, but Tick still draws the next interval, so the draws
    // from the shared random source are the same with or without audio.
    if (player == nullptr) return;
    SoundPlayer::Instance played;
    if (AmbientHasPlace(entity))
        played = looping_ ? player->PlayLoopedAt(false, sound, entity.CenterPosition())
                          : player->PlayAt(false, sound, entity.CenterPosition());
    else
        played = looping_ ? player->PlayLooped(false, sound) : player->Play(false, sound);
    if (played != nullptr) playing_.push_back(std::move(played));
}

// The list is emptied even when there is no player, so no old handles remain when the component is
// enabled again.
void AmbientSoundEmitter::StopAll() {
    if (SoundPlayer* player = SoundPlayer::Current())
        for (const SoundPlayer::Instance& sound : playing_) player->StopSound(sound);
    playing_.clear();
}

void AmbientSoundEmitter::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    // Lifts the countdown of a loop that had already started off -1, so that it can play again
    // after StopAll ended it.
    Restart(entity);
}

void AmbientSoundEmitter::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    // Tick returns early while disabled, so a sound left running would neither follow the entity
    // nor be dropped when finished.
    StopAll();
}

const TypeInfo& AmbientSoundEmitter::StaticType() {
    // Describes the type on the first call only; later calls return the same description.
    static const TypeInfo& info = TypeInfo::Describe<AmbientSoundEmitter>("AmbientSoundEmitter")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<EntityDisposingListener>();
    return info;
}

} // namespace Veltor::Common
