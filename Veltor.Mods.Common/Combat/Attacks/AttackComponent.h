#pragma once

// The base of every attack component of an entity. It owns no weapon: it
// gathers the entity's weapon mounts of its weapon groups once, when the
// entity is created, and answers what targeting, commands and the attack
// actions ask: may the entity target this, with which weapons, from how
// near and how far, does it face the target. It takes the plain and the
// forced attack command and the stop command, offers the attack command to
// the pointer input through one AttackTargetRule, and turns an attack into
// the entity action its variant builds (GetAttackAction). Each tick it
// tells the attack listeners when the entity starts or stops attacking.
//
// Commands come from peers: ResolveCommand takes any name and any target
// and either acts or does nothing.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackRuleSequence.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor {
class CommandRecord;
class CommandTarget;
class EntityAction;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class AttackListener;
class AttackTargetRule;
class CommandTargetRule;
class FacingMover;
class WeaponMount;

// Where an attack comes from.
enum class AttackSource : int32_t {
    Command = 0,   // a player's command or a script
    Automatic = 1, // the entity's own targeting
    OnTheWay = 2,  // found by the targeting on the way of another order
};

class AttackComponent : public TwoConditionComponent,
                        public CommandIssuer,
                        public CommandReceiver,
                        public TickingComponent,
                        public SyncedComponent {
public:
    static constexpr std::string_view AttackCommand = "Attack";
    static constexpr std::string_view ForcedAttackCommand = "ForceAttack";
    // Shared with the movers, which stop on it too.
    static constexpr std::string_view StopCommand = "Stop";
    static constexpr int32_t RulePriority = 6;

    using WeaponsProvider = std::function<std::span<WeaponMount* const>()>;

    ~AttackComponent() override;

    const AttackComponentConfig& AttackConfig() const noexcept { return *config_; }
    const std::string& AttackCommandName() const noexcept { return attackCommandName_; }
    const std::string& ForcedAttackCommandName() const noexcept { return forcedAttackCommandName_; }
    SimEntity& Entity() const noexcept { return *entity_; }
    FacingMover* Facing() const noexcept { return facing_; }
    bool IsAttacking() const noexcept { return isAttacking_; }
    void SetIsAttacking(bool value) noexcept { isAttacking_ = value; }
    bool WasAttacking() const noexcept { return wasAttacking_; }

    // The weapon mounts, from the provider; none before the entity is created.
    std::span<WeaponMount* const> Weapons() const;

    bool IsFacingTarget(SimEntity& entity, const CommandTarget& target, TurnAngle tolerance) const;
    bool CanTarget(const CommandTarget& target, bool useAimsAtCenter, bool excludeReloading) const;
    WorldLength MinimumRange() const;
    WorldLength MaximumRange() const;
    WorldLength MinimumRangeVersus(const CommandTarget& target) const;
    WorldLength MaximumRangeVersus(const CommandTarget& target) const;
    // The mounts that may fire at the target, in mount order; paused ones
    // included.
    std::vector<WeaponMount*> ChooseWeaponsFor(const CommandTarget& target, bool forced) const;
    void AttackTarget(const CommandTarget& target, AttackSource source, bool queued, bool allowMove, bool forced,
                      std::optional<ArgbColor> lineColour);
    bool CanReachTarget(const CommandTarget& target, bool allowMove) const;
    // The normal relationship masks of the mounts that are not disabled.
    int32_t CombinedWeaponFlags() const;
    // Whether the entity's positioning may enter the cell of the target's
    // entity (a frozen image's entity while it lives); false without
    // positioning or without such an entity.
    bool CellEntryAllows(const CommandTarget& target) const;
    // One attack rule while the component is enabled and has weapons, as
    // asked when the sequence is first advanced.
    AttackRuleSequence CommandRules() { return AttackRuleSequence(*this); }
    // The command the rule has chosen, for an attack rule; none otherwise.
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) const;
    void ResolveCommand(SimEntity& entity, const CommandRecord& command);
    std::optional<std::string> CommandNotificationName(const CommandRecord& command) const;

    // CommandIssuer: the pointer input's way to CommandRules and IssueCommand.
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override {
        return std::as_const(*this).IssueCommand(entity, rule, target, queued);
    }
    std::optional<std::string> GetCommandFeedback(const SimEntity&, const CommandRecord& command) const override {
        return CommandNotificationName(command);
    }
    // Commands come in through ReceiveCommand alone.
    void OnCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }

    // CommandReceiver
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { ResolveCommand(entity, command); }

    // Variant hooks ------------------------------------------------------

    // False for a variant that is aimed by other rules: it then offers no
    // attack rule and ignores the attack commands (stop still applies).
    virtual bool AcceptsAttackCommands() const { return true; }

    virtual void OnAttackQueued(SimEntity& entity, const std::shared_ptr<EntityAction>& action,
                                const CommandTarget& target, bool queued, bool forced);
    virtual Int3Position GetTargetPosition(Int3Position origin, const CommandTarget& target) const;
    virtual std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, AttackSource source,
                                                          const CommandTarget& target, bool allowMove, bool forced,
                                                          std::optional<ArgbColor> lineColour) = 0;
    virtual void OnStopCommand(SimEntity& entity);
    virtual void FireWeapons(SimEntity& entity, const CommandTarget& target);
    virtual bool CanAttackNow(SimEntity& entity, const CommandTarget& target) const;
    // The base collects the entity's mounts of the weapon groups once.
    virtual WeaponsProvider CreateWeaponsProvider(SimEntity& entity);
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    AttackComponent(SimEntity& entity, const AttackComponentConfig& config);
    void OnCreated(SimEntity& entity) override;

private:
    const AttackComponentConfig* config_;
    std::string attackCommandName_;
    std::string forcedAttackCommandName_;
    FacingMover* facing_ = nullptr;
    std::function<bool(PackedCell)> positioning_;
    std::vector<AttackListener*> attackListeners_;
    WeaponsProvider weaponsProvider_;
    SimEntity* entity_;
    bool isAttacking_ = false;
    bool wasAttacking_ = false;
};

} // namespace Veltor::Common
