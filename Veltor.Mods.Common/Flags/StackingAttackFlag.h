#pragma once

// Counts the attacks its entity makes with listed weapons and adds one token
// of a flag (a stack) per completed count, up to MaxStacks. Stacks fall away
// after QuietTicks ticks without a counted attack (one, or all with
// ReleaseAll), optionally when the target changes, and all of them when the
// component is disabled. Counts only while enabled and while the second
// condition is not met.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class StackingAttackFlagConfig final : public TwoConditionComponentConfig {
public:
    // The weapon name counted when the rules list none.
    static constexpr std::string_view DefaultWeapon = "primary";

    std::string FlagName;
    std::set<std::string> AcceptedWeapons{std::string(DefaultWeapon)};
    std::vector<int32_t> HitsPerStack{1};
    int32_t MaxStacks = 1;
    bool CycleStacks = false;
    int32_t QuietTicks = 15;
    bool ResetOnNewTarget = false;
    bool ReleaseAll = false;

    // ContentError for an empty HitsPerStack: the count for the next stack
    // would be undefined.
    void Check() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class StackingAttackFlag final : public ConditionalComponentOf<StackingAttackFlagConfig, TwoConditionComponent>,
                                 public TickingComponent,
                                 public AttackNotice {
public:
    explicit StackingAttackFlag(const StackingAttackFlagConfig* config) : ConditionalComponentOf(config) {}

    const std::vector<int32_t>& Stacks() const noexcept { return stacks_; }
    int32_t AttackCounter() const noexcept { return attackCounter_; }

    void OnAttack(SimEntity& entity, const CommandTarget& target, std::string_view weaponName);
    void Tick(SimEntity& entity) override;
    void Release(SimEntity& entity, bool all);
    void GrantStack(SimEntity& entity, const std::string& flagName);
    // Whether the two targets denote different things; an entity and a
    // frozen image of it are the same.
    static bool TargetChanged(const CommandTarget& a, const CommandTarget& b);

    void PreparingAttack(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) override {}
    void Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                   const BarrelPose& barrel) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnDisabled(SimEntity& entity) override;

private:
    // Last in, first out.
    std::vector<int32_t> stacks_;
    CommandTarget lastTarget_;
    int32_t quietCountdown_ = 0;
    int32_t attackCounter_ = 0;
};

} // namespace Veltor::Common
