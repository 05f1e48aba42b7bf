/*
 * Answers the targeting questions of an attack component from the entity's weapon mounts and turns
 * accepted commands into entity actions. OnCreated fills the lookups that the later queries read:
 * the facing mover, the cell entry check, the listeners and the weapons provider. A command passes
 * from ResolveCommand to AttackTarget, which asks GetAttackAction for the action and queues it on
 * the entity. Firing goes through FireWeapons, which CanAttackNow gates once for the whole set of
 * mounts. Disabled and paused states are read at each query, so an answer can change from tick to
 * tick while the list of mounts stays the same.
 */
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Simulation/WorldQueries.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTargetRule.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Interfaces/StopExemptAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/CellEntryCheck.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

// Every enabled target type source of the target's entity refuses to be
// targeted without force, and there is at least one.
bool RequiresForce(const CommandTarget& target) {
    // Terrain and frozen images return false here, so only a live entity target can hold back an
    // unforced attack.
    const std::shared_ptr<SimEntity>& entity = target.TargetEntity();
    if (entity == nullptr || target.Kind() != TargetKind::Entity) return false;
    bool anyEnabled = false;
    for (const TargetTypeSource* source : entity->TargetTypeSources()) {
        // Disabled sources have no say. One enabled source that allows targeting settles the
        // matter, and an entity with no enabled source is not protected, which is why anyEnabled
        // is tracked apart from the loop's result.
        if (!IsComponentEnabled(dynamic_cast<const Object&>(*source))) continue;
        anyEnabled = true;
        if (source->TargetingAllowed()) return false;
    }
    return anyEnabled;
}

// The participant the target belongs to, for the relationship masks.
ParticipantObject* TargetOwner(const CommandTarget& target) {
    // Terrain has no owner and gives null, which makes ChooseWeaponsFor skip the relationship test
    // altogether.
    switch (target.Kind()) {
    case TargetKind::Entity: return target.TargetEntity()->Owner();
    case TargetKind::FrozenImage: return target.TargetFrozenImage()->Owner();
    default: return nullptr;
    }
}

// An attacker without an owner counts as neutral to everyone. The code is a bit value that
// ChooseWeaponsFor tests against a weapon's relation mask.
int32_t StanceCode(const ParticipantObject* from, const ParticipantObject* to) {
    if (from == nullptr) return static_cast<int32_t>(ParticipantRelation::Neutral);
    return static_cast<int32_t>(from->StanceToward(to));
}

bool Usable(const WeaponMount& mount) { return !mount.IsDisabled() && !mount.IsPaused(); }

} // namespace

// Only the address of the config is kept, so the config must outlive the component. The command
// names start from the constants, and ResolveCommand compares against these members.
AttackComponent::AttackComponent(SimEntity& entity, const AttackComponentConfig& config)
    : TwoConditionComponent(&config), config_(&config), attackCommandName_(AttackCommand),
      forcedAttackCommandName_(ForcedAttackCommand), entity_(&entity) {}

AttackComponent::~AttackComponent() = default;

void AttackComponent::OnCreated(SimEntity& entity) {
    facing_ = nullptr;
    // The first facing mover wins. With none, facing_ stays null and IsFacingTarget treats the
    // entity as facing everything.
    for (FacingMover& facing : entity.All<FacingMover>()) {
        facing_ = &facing;
        break;
    }
    positioning_ = nullptr;
    // A ground mover takes precedence over the position component's own entry check. With neither,
    // positioning_ stays empty and CellEntryAllows refuses every target. The lambdas hold raw
    // pointers, so they rely on those components living as long as this one.
    if (GroundMover* mover = GroundMover::Of(entity)) {
        positioning_ = [mover](PackedCell cell) { return mover->CanEnterCell(cell, nullptr, 0); };
    } else if (auto* check = dynamic_cast<CellEntryCheck*>(entity.Position())) {
        positioning_ = [check](PackedCell cell) { return check->CanEnterCell(cell, nullptr, 0); };
    }
    attackListeners_.clear();
    for (AttackListener& listener : entity.All<AttackListener>()) attackListeners_.push_back(&listener);
    // The call is virtual and is made here because a call from the constructor would not reach a
    // variant's override. It comes before the base's OnCreated, so the weapons are already
    // available to whatever that call sets off.
    weaponsProvider_ = CreateWeaponsProvider(entity);
    TwoConditionComponent::OnCreated(entity);
}

AttackComponent::WeaponsProvider AttackComponent::CreateWeaponsProvider(SimEntity& entity) {
    // The list is shared with the returned lambda, so the span it hands out stays valid as long as
    // some copy of the provider lives. Disabled and paused mounts are collected too, since the
    // queries test those states themselves.
    auto weapons = std::make_shared<std::vector<WeaponMount*>>();
    for (WeaponMount& mount : entity.All<WeaponMount>()) {
        const std::vector<std::string>& groups = config_->WeaponGroups;
        if (std::find(groups.begin(), groups.end(), mount.MountConfig().GroupName) != groups.end())
            weapons->push_back(&mount);
    }
    return [weapons]() -> std::span<WeaponMount* const> { return *weapons; };
}

std::span<WeaponMount* const> AttackComponent::Weapons() const {
    // Calling an empty std::function would throw, so a query made before OnCreated sees no weapons
    // instead.
    if (!weaponsProvider_) return {};
    return weaponsProvider_();
}

bool AttackComponent::CellEntryAllows(const CommandTarget& target) const {
    if (!positioning_) return false;
    const SimEntity* entity = nullptr;
    switch (target.Kind()) {
    case TargetKind::Entity: entity = target.TargetEntity().get(); break;
    // A remembered image of an entity that still lives stands for it.
    case TargetKind::FrozenImage:
        entity = target.TargetFrozenImage() != nullptr ? target.TargetFrozenImage()->LiveEntity() : nullptr;
        break;
    default: break;
    }
    // Terrain, and an image whose entity is gone, arrive here as null and are refused.
    return entity != nullptr && positioning_(entity->Location());
}

bool AttackComponent::CanTarget(const CommandTarget& target, bool useAimsAtCenter, bool excludeReloading) const {
    if (IsDisabled()) return false;
    if (config_->NeedsCellEntry && !CellEntryAllows(target)) return false;
    for (WeaponMount* mount : Weapons()) {
        // The flag swaps the filter and does not add one: when set, only weapons that aim at the
        // centre count, even paused ones; when clear, only unpaused weapons count, however they
        // aim. One weapon that passes the remaining tests is enough.
        const bool first = useAimsAtCenter ? mount->Definition().AimsAtCenter : !mount->IsPaused();
        if (!first) continue;
        if (excludeReloading && mount->IsCoolingDown()) continue;
        if (mount->IsDisabled()) continue;
        if (mount->Definition().IsValidTarget(target, entity_->World(), entity_)) return true;
    }
    return false;
}

WorldLength AttackComponent::MinimumRange() const {
    if (IsDisabled()) return WorldLength::Zero;
    // The search starts at the largest integer, so any tells a real minimum from an empty search.
    // Mounts with minimum ranges 1024 and 512 give 512; with no usable mount the result is zero,
    // not the starting value.
    int32_t least = std::numeric_limits<int32_t>::max();
    bool any = false;
    for (const WeaponMount* mount : Weapons()) {
        if (!Usable(*mount)) continue;
        any = true;
        least = std::min(least, mount->Definition().MinRange.Length);
    }
    return any ? WorldLength(least) : WorldLength::Zero;
}

WorldLength AttackComponent::MaximumRange() const {
    if (IsDisabled()) return WorldLength::Zero;
    // Starting from zero makes an entity without usable weapons report no reach.
    int32_t most = 0;
    for (const WeaponMount* mount : Weapons())
        if (Usable(*mount)) most = std::max(most, mount->MaximumRange().Length);
    return WorldLength(most);
}

WorldLength AttackComponent::MinimumRangeVersus(const CommandTarget& target) const {
    if (IsDisabled()) return WorldLength::Zero;
    int32_t least = std::numeric_limits<int32_t>::max();
    bool any = false;
    for (const WeaponMount* mount : Weapons()) {
        // Paused weapons are left out even when no other weapon fits, unlike in
        // MaximumRangeVersus. If only paused weapons suit the target, the minimum is zero while
        // the maximum is still theirs.
        if (!Usable(*mount) || !mount->Definition().IsValidTarget(target, entity_->World(), entity_)) continue;
        any = true;
        least = std::min(least, mount->Definition().MinRange.Length);
    }
    return any ? WorldLength(least) : WorldLength::Zero;
}

WorldLength AttackComponent::MaximumRangeVersus(const CommandTarget& target) const {
    if (IsDisabled()) return WorldLength::Zero;
    // Paused weapons count only when no unpaused one can reach the target.
    int32_t all = 0;
    int32_t unpaused = 0;
    for (const WeaponMount* mount : Weapons()) {
        if (mount->IsDisabled() || !mount->Definition().IsValidTarget(target, entity_->World(), entity_)) continue;
        const int32_t range = mount->MaximumRange().Length;
        all = std::max(all, range);
        if (!mount->IsPaused()) unpaused = std::max(unpaused, range);
    }
    // With a paused weapon reaching 8192 and an unpaused one reaching 5120, the result is 5120;
    // once both are paused it is 8192. An entity whose weapons are briefly paused therefore keeps
    // a range to work with.
    return WorldLength(unpaused != 0 ? unpaused : all);
}

std::vector<WeaponMount*> AttackComponent::ChooseWeaponsFor(const CommandTarget& target, bool forced) const {
    std::vector<WeaponMount*> chosen;
    const TargetKind kind = target.Kind();
    if (kind == TargetKind::None) return chosen;
    // Force lifts both the ground targeting setting and the target's own refusal, but disabled
    // mounts and invalid targets are still dropped below.
    if (!forced) {
        if (kind == TargetKind::Terrain && !config_->FreeGroundTargeting) return chosen;
        if (RequiresForce(target)) return chosen;
    }
    const ParticipantObject* owner = TargetOwner(target);
    const int32_t stance = owner != nullptr ? StanceCode(entity_->Owner(), owner) : 0;
    for (WeaponMount* mount : Weapons()) {
        if (mount->IsDisabled()) continue;
        if (owner != nullptr) {
            const int32_t mask =
                forced ? mount->MountConfig().ForcedRelationMask : mount->MountConfig().NormalRelationMask;
            // Each bit of the stance must be in the mask. Stance 4 against mask 6 leaves nothing
            // and passes; stance 1 against mask 6 leaves 1, and the mount is skipped.
            if ((stance & ~mask) != 0) continue;
        }
        if (!mount->Definition().IsValidTarget(target, entity_->World(), entity_)) continue;
        chosen.push_back(mount);
    }
    return chosen;
}

bool AttackComponent::IsFacingTarget(SimEntity& entity, const CommandTarget& target, TurnAngle tolerance) const {
    if (facing_ == nullptr) return true;
    if (target.Kind() == TargetKind::None) return false;
    const Int3Position centre = entity.CenterPosition();
    const Int3Offset offset = GetTargetPosition(centre, target) - centre;
    // A target straight above, below or at the entity's centre gives no horizontal direction to
    // turn to, so it counts as faced.
    if (offset.X == 0 && offset.Y == 0) return true;
    const TurnAngle facing = facing_->Facing();
    const TurnAngle yaw = offset.Yaw();
    if (tolerance.Angle() == 0 && facing == yaw) return true;
    const int32_t d = (yaw - facing).Angle();
    // The difference is taken as a value on a circle of 1024 steps, so a small turn the other way
    // shows up near 1024. With tolerance 20, differences of 15 and 1010 pass, the latter because
    // it is at least 1004, while 30 fails.
    return d <= tolerance.Angle() || d >= 1024 - tolerance.Angle();
}

Int3Position AttackComponent::GetTargetPosition(Int3Position origin, const CommandTarget& target) const {
    // One valid weapon that aims at the centre decides the point for the whole component.
    // Otherwise the target position nearest to origin is used, with the centre as fallback when
    // the target lists none.
    if (CanTarget(target, true, false)) return target.CenterPosition();
    const CommandTarget::PositionList positions = target.Positions();
    if (positions == nullptr || positions->empty()) return target.CenterPosition();
    return ClosestPositionTo(*positions, origin);
}

bool AttackComponent::CanAttackNow(SimEntity& entity, const CommandTarget& target) const {
    if (!entity.InWorld() || IsDisabled() || IsPaused()) return false;
    if (!target.IsValidFor(entity.Owner())) return false;
    // Asks for at least one unpaused weapon that is not reloading and accepts the target. Facing
    // is not tested here.
    if (!CanTarget(target, false, true)) return false;
    // An entity with a ground mover must also be on an enabled layer; others skip this test.
    if (GroundMover::Of(entity) != nullptr) return GroundMover::IsOnEnabledLayer(entity);
    return true;
}

void AttackComponent::FireWeapons(SimEntity& entity, const CommandTarget& target) {
    if (!CanAttackNow(entity, target)) return;
    // The gate passes when a single weapon qualifies, so TryFire is also called on mounts that are
    // paused, disabled or reloading. facing_ may be null here.
    for (WeaponMount* mount : Weapons()) mount->TryFire(entity, facing_, target);
}

void AttackComponent::AttackTarget(const CommandTarget& target, AttackSource source, bool queued, bool allowMove,
                                   bool forced, std::optional<ArgbColor> lineColour) {
    if (IsDisabled() || !target.IsValidFor(entity_->Owner())) return;
    std::shared_ptr<EntityAction> action = GetAttackAction(*entity_, source, target, allowMove, forced, lineColour);
    // A variant may decline by returning no action; then nothing is queued and the hook is not
    // called.
    if (action == nullptr) return;
    entity_->QueueAction(queued, action);
    OnAttackQueued(*entity_, action, target, queued, forced);
}

void AttackComponent::OnAttackQueued(SimEntity&, const std::shared_ptr<EntityAction>&, const CommandTarget&, bool,
                                     bool) {}

bool AttackComponent::CanReachTarget(const CommandTarget& target, bool allowMove) const {
    if (!CanTarget(target, false, false)) return false;
    // Being in range is enough even when moving is not allowed. Reloading weapons count, because
    // reach does not depend on being ready to fire.
    if (target.IsInRange(entity_->CenterPosition(), MaximumRangeVersus(target))) return true;
    if (!allowMove) return false;
    const EntityDescriptor* descriptor = entity_->Descriptor();
    return descriptor != nullptr &&
           (descriptor->Configs().Contains<GroundMoverConfig>() || descriptor->Configs().Contains<AirMoverConfig>());
}

int32_t AttackComponent::CombinedWeaponFlags() const {
    int32_t flags = 0;
    for (const WeaponMount* mount : Weapons())
        if (!mount->IsDisabled()) flags |= mount->MountConfig().NormalRelationMask;
    return flags;
}

std::optional<CommandRecord> AttackComponent::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                           const CommandTarget& target, bool queued) const {
    if (dynamic_cast<const AttackTargetRule*>(&rule) == nullptr) return std::nullopt;
    // shared_from_this requires that the entity is already owned by a shared pointer.
    return CommandRecord::CreateWithTarget(rule.CommandName(), entity.shared_from_this(), target, queued);
}

void AttackComponent::ResolveCommand(SimEntity& entity, const CommandRecord& command) {
    // A command may reach an entity on its way out, or one never started.
    if (!entity.Initialized() || entity.Disposed() || entity.Destroyed()) return;
    const std::string& name = command.Name();
    const bool forced = name == forcedAttackCommandName_;
    // Both attack commands share this path and differ only in the forced flag. The target is
    // checked before anything is queued, and the entity may move to reach it. Stop is handled
    // apart, so it works even where attack commands are not accepted.
    if (forced || name == attackCommandName_) {
        if (!AcceptsAttackCommands()) return;
        if (!command.Target().IsValidFor(entity.Owner())) return;
        AttackTarget(command.Target(), AttackSource::Command, command.Queued(), true, forced, config_->OrderLineColour);
        IssueCommandFollowUp(entity);
    } else if (name == StopCommand) {
        OnStopCommand(entity);
    }
}

void AttackComponent::OnStopCommand(SimEntity& entity) {
    // The local shared pointer keeps the action alive while it is being cancelled, even if the
    // entity lets go of it meanwhile.
    std::shared_ptr<EntityAction> current = entity.CurrentAction();
    if (current == nullptr) return;
    if (TypeCast<StopExemptAction>(current.get()) != nullptr) return;
    // Every action of the chain: the current one drops its followers, and a
    // non-interruptible one finishes on its own.
    current->Cancel(entity, false);
}

std::optional<std::string> AttackComponent::CommandNotificationName(const CommandRecord& command) const {
    // Looks only at the command's name, not at its target; the stop command gives no notification.
    if (!AcceptsAttackCommands()) return std::nullopt;
    if (command.Name() == attackCommandName_ || command.Name() == forcedAttackCommandName_)
        return config_->CommandNotification;
    return std::nullopt;
}

void AttackComponent::Tick(SimEntity& entity) {
    // Listeners hear only of a change between two ticks. If the flag goes from false to true and
    // back before the next tick, nobody is told.
    if (wasAttacking_ != isAttacking_) {
        // Iterates over a copy so that a listener changing the list during its callback cannot
        // invalidate the loop.
        const std::vector<AttackListener*> listeners = attackListeners_;
        for (AttackListener* listener : listeners) {
            if (isAttacking_)
                listener->AttackStarted(entity, *this);
            else
                listener->AttackStopped(entity, *this);
        }
    }
    wasAttacking_ = isAttacking_;
}

Generator<std::shared_ptr<CommandTargetRule>> AttackComponent::GetTargetRules(const SimEntity&) {
    // The coroutine refers to this component and does not copy it, so the component must outlive
    // the generator.
    for (const std::shared_ptr<CommandTargetRule>& rule : CommandRules()) co_yield rule;
}

const TypeInfo& AttackComponent::StaticType() {
    // The description is built on the first call and reused afterwards. wasAttacking_ is not among
    // the described fields; Tick derives it from isAttacking_.
    static const TypeInfo& info = TypeInfo::Describe<AttackComponent>("AttackComponent")
                                      .Base<TwoConditionComponent>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<TickingComponent>()
                                      .Interface<SyncedComponent>()
                                      .NonPublicField("isAttacking", &AttackComponent::isAttacking_)
                                      .Synced();
    return info;
}

} // namespace Veltor::Common
