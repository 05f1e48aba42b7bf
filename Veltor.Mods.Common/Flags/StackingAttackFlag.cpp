/*
 * Counts attacks with accepted weapons and turns them into stacks, each a separately granted flag
 * whose token lies in stacks_. Attacking passes the weapon's name to OnAttack, which counts the
 * hit and grants or releases; Tick releases after a quiet time, and OnDisabled releases
 * everything. An accepted attack renews quietCountdown_, and each release clears attackCounter_.
 */
#include "Veltor.Mods.Common/Flags/StackingAttackFlag.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"

namespace Veltor::Common {

void StackingAttackFlagConfig::Check() const {
    if (HitsPerStack.empty()) throw ContentError("A stacking attack flag needs at least one entry in HitsPerStack.");
}

void StackingAttackFlagConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    Check();
}

std::unique_ptr<Object> StackingAttackFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<StackingAttackFlag>(this);
}

const TypeInfo& StackingAttackFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StackingAttackFlagConfig>("StackingAttackFlagConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("FlagName", &StackingAttackFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("AcceptedWeapons", &StackingAttackFlagConfig::AcceptedWeapons)
                                      .Field("HitsPerStack", &StackingAttackFlagConfig::HitsPerStack)
                                      .Field("MaxStacks", &StackingAttackFlagConfig::MaxStacks)
                                      .Field("CycleStacks", &StackingAttackFlagConfig::CycleStacks)
                                      .Field("QuietTicks", &StackingAttackFlagConfig::QuietTicks)
                                      .Field("ResetOnNewTarget", &StackingAttackFlagConfig::ResetOnNewTarget)
                                      .Field("ReleaseAll", &StackingAttackFlagConfig::ReleaseAll)
                                      .Creatable();
    return info;
}

void StackingAttackFlag::OnAttack(SimEntity& entity, const CommandTarget& target, std::string_view weaponName) {
    const StackingAttackFlagConfig& config = Config();
    // While the second condition is met no attack counts, yet Tick goes on running down the stacks
    // already held.
    if (IsDisabled() || SecondConditionMet()) return;
    if (!config.AcceptedWeapons.contains(std::string(weaponName))) return;
    if (config.ResetOnNewTarget) {
        // The release comes before the counting, so the attack on the new target is itself the
        // first hit of the new count.
        if (TargetChanged(lastTarget_, target)) Release(entity, config.ReleaseAll);
        lastTarget_ = target;
    }
    // Renewed before the limit is tested, so attacks at full stacks still keep them from running
    // out.
    quietCountdown_ = config.QuietTicks;
    const auto count = static_cast<int64_t>(stacks_.size());
    if (!config.CycleStacks && count >= config.MaxStacks) return;
    // The hits needed depend on the stacks held. With HitsPerStack of 3, 2 the first stack takes
    // three hits and the second two; later stacks reuse the last entry.
    attackCounter_ += 1;
    // A configuration that skipped the rules-loaded check still has a count.
    const int32_t needed = config.HitsPerStack.empty() ? 1
                           : count < static_cast<int64_t>(config.HitsPerStack.size())
                               ? config.HitsPerStack[static_cast<std::size_t>(count)]
                               : config.HitsPerStack.back();
    if (attackCounter_ < needed) return;
    // With CycleStacks, MaxStacks 2 and one hit per stack, the first two attacks grant, the third
    // releases both and the fourth starts again.
    if (config.CycleStacks && count == config.MaxStacks)
        Release(entity, true);
    else
        GrantStack(entity, config.FlagName);
    attackCounter_ = 0;
}

void StackingAttackFlag::Tick(SimEntity& entity) {
    if (stacks_.empty()) return;
    // A QuietTicks of 3 releases on the third tick after the last accepted attack. Unless
    // ReleaseAll is set only one stack goes, and the renewed countdown takes the next one three
    // ticks later.
    quietCountdown_ -= 1;
    if (quietCountdown_ != 0) return;
    quietCountdown_ = Config().QuietTicks;
    Release(entity, Config().ReleaseAll);
}

// Takes the newest stack first. Each token leaves stacks_ before it is given back, so a call that
// leads back into this object cannot find it again.
void StackingAttackFlag::Release(SimEntity& entity, bool all) {
    attackCounter_ = 0;
    while (!stacks_.empty()) {
        int32_t token = stacks_.back();
        stacks_.pop_back();
        GiveBackFlag(entity, token);
        if (!all) break;
    }
}

void StackingAttackFlag::GrantStack(SimEntity& entity, const std::string& flagName) {
    if (flagName.empty()) return;
    stacks_.push_back(entity.GrantFlag(flagName));
}

// An entity and a frozen image of that same entity count as one target, so switching between them
// does not reset the stacks. Two images are compared by identity and terrain by position; other
// equal kinds count as unchanged.
bool StackingAttackFlag::TargetChanged(const CommandTarget& a, const CommandTarget& b) {
    const TargetKind ka = a.Kind();
    const TargetKind kb = b.Kind();
    if (ka == TargetKind::FrozenImage && kb == TargetKind::Entity)
        return a.TargetFrozenImage()->Entity() != b.TargetEntity();
    if (ka == TargetKind::Entity && kb == TargetKind::FrozenImage)
        return b.TargetFrozenImage()->Entity() != a.TargetEntity();
    if (ka != kb) return true;
    switch (ka) {
    case TargetKind::Entity: return a.TargetEntity() != b.TargetEntity();
    case TargetKind::FrozenImage: return a.TargetFrozenImage() != b.TargetFrozenImage();
    case TargetKind::Terrain: return a.CenterPosition() != b.CenterPosition();
    default: return false;
    }
}

void StackingAttackFlag::Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                                   const BarrelPose&) {
    OnAttack(source, target, mount.MountConfig().WeaponName);
}

void StackingAttackFlag::OnDisabled(SimEntity& entity) {
    TwoConditionComponent::OnDisabled(entity);
    // ReleaseAll is passed over here: a disabled component keeps no stack.
    Release(entity, true);
}

const TypeInfo& StackingAttackFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StackingAttackFlag>("StackingAttackFlag")
                                      .Base<TwoConditionComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<AttackNotice>();
    return info;
}

} // namespace Veltor::Common
