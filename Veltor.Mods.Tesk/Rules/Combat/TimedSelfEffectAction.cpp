/*
 * Brings an entity to its target, starts a one-time effect there and ends by killing the entity.
 * Tick first queues moves until the reach component agrees, then does the start work once, guarded
 * by the creator's Used mark, and from then on counts ticks for the periodic impacts, the delay
 * sound and the end. OnLastRun reads the same mark to tell a started effect from one that was
 * given up earlier. Spawning and killing are put off to the end of the frame.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectAction.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Interfaces/BodySequencePlayer.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Tesk/Rules/Combat/ReachComponent.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponent.h"

namespace Veltor::Tesk {
namespace {

// Stays silent for an empty sound name or when there is no current sound player.
void PlayAtCentre(const std::string& sound, const SimEntity& entity) {
    if (sound.empty()) return;
    if (SoundPlayer* player = SoundPlayer::Current()) player->PlayAt(false, sound, entity.CenterPosition());
}

} // namespace

// A ReachComponent is fetched with Get, as every run needs it. The body is optional here and
// matters only when a start animation is set.
TimedSelfEffectAction::TimedSelfEffectAction(SimEntity& subject, TimedSelfEffectComponent& creator,
                                             CommandTarget target)
    : subject_(&subject), creator_(&creator), reach_(&subject.Get<ReachComponent>()),
      body_(subject.GetOrDefault<Common::BodySequencePlayer>()), target_(std::move(target)), useOwnCell_(false) {}

// The target stays None until the first run.
TimedSelfEffectAction::TimedSelfEffectAction(SimEntity& subject, TimedSelfEffectComponent& creator)
    : TimedSelfEffectAction(subject, creator, CommandTarget::None) {
    useOwnCell_ = true;
}

void TimedSelfEffectAction::OnFirstRun(SimEntity&) {
    // The cell is read when the action starts, not when it is made, so an entity that moves while
    // the action is queued uses the cell it is in by then.
    if (useOwnCell_) target_ = CommandTarget::Cell(*subject_->World().Map(), subject_->Location(), 0);
}

bool TimedSelfEffectAction::Tick(SimEntity& entity) {
    if (IsCanceling()) return true;
    // An invalid target skips the move: before the start the action then ends below, and after it
    // the count goes on without a target.
    if (target_.IsValidFor(entity.Owner()) && !reach_->CanActOn(entity, target_)) {
        QueueChild(entity.Get<Common::EntityMover>().MoveWithinRange(entity, target_, WorldLength(0), WorldLength(0),
                                                                     std::nullopt, MoveLineColour));
        return false;
    }
    const TimedSelfEffectComponentConfig& config = creator_->Config();
    // The mark lives on the component, not on this action, so the start block is skipped for as
    // long as the component says it was used.
    if (!creator_->Used()) {
        if (!target_.IsValidFor(entity.Owner())) return true;
        int32_t token = NoFlagToken;
        ConditionalComponent::ObtainFlag(entity, config.GrantedFlag, token);
        // The task holds a shared pointer to the action, which keeps it alive until the end of the
        // frame even if it finishes first.
        auto self = std::static_pointer_cast<TimedSelfEffectAction>(shared_from_this());
        entity.World().AddFrameEndTask([self](SimulationWorld& world) { self->SpawnCompanion(world); });
        if (config.StartAnimation) {
            if (body_ == nullptr)
                throw NullReferenceError("The timed self-effect of an entity without a body has a start animation.");
            body_->PlayOnceThen(entity, *config.StartAnimation, nullptr);
        }
        SetInterruptible(false);
        // Set once the start work is done; from here on OnLastRun will carry out the finish.
        creator_->SetUsed(true);
        Common::MatchActivity::Note(entity, Common::MatchActivity::SelfEffect);
    }
    ++ticks_;
    // The count is raised before this test, and the starting tick is counted too. EffectPeriod is
    // a divisor and must not be 0. From a count of 0, period 10, delay 25 and duration 30 give
    // impacts at 10, 20, 30, 40 and 50, the delay sound at 25 and the end at 55.
    if (ticks_ % config.EffectPeriod == 0)
        if (const WeaponDefinition* weapon = config.PeriodicWeaponDefinition())
            weapon->Impact(CommandTarget::Position(entity.CenterPosition()), entity.shared_from_this());
    if (ticks_ == config.EffectDelay) PlayAtCentre(config.DelaySound, entity);
    return ticks_ == config.EffectDelay + config.EffectDuration;
}

void TimedSelfEffectAction::OnLastRun(SimEntity& entity) {
    // An action that ends before the effect has started leaves the entity alive, with no sound or
    // impact.
    if (!creator_->Used()) return;
    const TimedSelfEffectComponentConfig& config = creator_->Config();
    PlayAtCentre(config.FinishSound, entity);
    // The task carries its own hold on the entity, the weapon and the damage types, so it needs
    // neither the action nor its creator when it runs.
    entity.World().AddFrameEndTask([self = entity.shared_from_this(), weapon = config.FinishWeaponDefinition(),
                                    kinds = config.FinishDamageTypes](SimulationWorld&) {
        // Something else may have killed or disposed of the entity between queueing and the end of
        // the frame; then neither the impact nor the kill follows.
        if (self->Disposed() || self->IsDead()) return;
        // The weapon lands before the kill, while the entity is still alive and at its position.
        if (weapon != nullptr) weapon->Impact(CommandTarget::Position(self->CenterPosition()), self);
        Common::KillEntity(*self, self.get(), kinds);
    });
}

// Runs at the end of the frame, so the companion appears at the location and for the owner the
// subject has then. An entity without an owner passes no owner on.
void TimedSelfEffectAction::SpawnCompanion(SimulationWorld& world) {
    TypeIndexedSet inits;
    inits.Add(std::make_shared<Common::LocationInit>(subject_->Location()));
    if (subject_->Owner() != nullptr) inits.Add(std::make_shared<OwnerInit>(*subject_->Owner()));
    world.CreateEntity(true, AsciiLowerCase(creator_->Config().SpawnedEntityType), inits);
}

Generator<Common::TargetLineNode> TimedSelfEffectAction::TargetLineNodes(const SimEntity&) const {
    // A named value: g++ 12 destroys a braced temporary of a co_yield twice.
    Common::TargetLineNode line{target_, TargetLineColour};
    co_yield line;
}

const TypeInfo& TimedSelfEffectAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TimedSelfEffectAction>("TimedSelfEffectAction")
                                      .Base<EntityAction>()
                                      .Interface<Common::TargetLineSource>();
    return info;
}

} // namespace Veltor::Tesk
