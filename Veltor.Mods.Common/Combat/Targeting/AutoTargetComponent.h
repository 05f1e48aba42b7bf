#pragma once

// Lets an armed entity pick its own targets. While idle (and in stance 2 or
// above) it scans a circle around itself at random short intervals and
// attacks the best target its attack components may hit: the highest
// priority of its TargetPriorityRule components, then the nearest. When it
// is damaged it may strike back at the attacker (stance 1 and above). The
// stance is changed by a command, by an owner change and by ChangeStance;
// each stance may hold a state flag on the entity.
//
// The attack components and the priority rules are gathered once, when the
// entity is created; which of them count is decided at the time of each
// scan (disabled ones are left out). Scan pauses draw from the world's
// shared random generator, and candidates are walked in the world's order.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Movement/Actions/OnTheWayTargeting.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class AttackComponent;
class StanceChangeListener;
class StartStanceValue;
class TargetOverrideSource;
class TargetPriorityRule;
class TargetPriorityRuleConfig;

class AutoTargetComponent final : public ConditionalComponent,
                                  public CommandReceiver,
                                  public TickingComponent,
                                  public IdleTickListener,
                                  public OwnerChangedListener,
                                  public DamageListener,
                                  public SyncedComponent,
                                  public OnTheWayTargeting {
public:
    // Without a start value the stance is the initial one for the owner the
    // entity is built for (null for none yet).
    AutoTargetComponent(const AutoTargetConfig& config, const ParticipantObject* owner, const StartStanceValue* start);
    ~AutoTargetComponent() override;

    const AutoTargetConfig& TargetingConfig() const noexcept { return *config_; }
    int32_t Stance() const noexcept { return stance_; }
    // Sets both copies of the stance and nothing else (no flag, no notice).
    void SetStance(int32_t stance) noexcept { stance_ = predictedStance_ = stance; }
    int32_t PredictedStance() const noexcept { return predictedStance_; }
    int32_t ScanDelay() const noexcept { return scanDelay_; }
    SimEntity* LastAggressor() const noexcept { return lastAggressor_.lock().get(); }
    bool MayMove() const noexcept { return mayMove_; }
    bool MayMoveNow() const noexcept override { return mayMove_ && stance_ > 2; }

    // The stance the owner starts its entities in: the human one for a
    // playing participant that is not a bot, else the computer one.
    int32_t InitialStanceFor(const ParticipantObject* owner) const noexcept;
    // Swaps the stance flag and tells the stance listeners, then every
    // action of the current chain that listens; nothing when unchanged.
    void ChangeStance(SimEntity& entity, int32_t stance);
    CommandTarget ScanForTarget(SimEntity& entity, bool allowMove, bool allowTurn, bool ignoreDelay) override;
    // The on-the-way attack of every active attack component on the target.
    std::vector<std::shared_ptr<EntityAction>> AttacksOnTheWay(SimEntity& entity, const CommandTarget& target,
                                                               bool pursue) override;
    // Some enabled priority accepts targets of the owner and the types;
    // false for no owner and below stance 2.
    bool AnyPriorityAccepts(const SimEntity& entity, const ParticipantObject* owner, TargetTypeSet types) const;
    // A component of the target refuses automatic targeting by the attacker.
    static bool IsTargetingRefused(const SimEntity& attacker, const SimEntity& target);

    // The attack components that are not disabled now, in entity order.
    std::vector<AttackComponent*> ActiveAttackComponents() const;
    // The priority rules' configurations that are enabled now, highest first
    // (equal priorities in component order).
    std::vector<const TargetPriorityRuleConfig*> ActivePriorities() const;

    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;
    void Tick(SimEntity& entity) override;
    void IdleTick(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void ApplyStanceFlag(SimEntity& entity);
    CommandTarget OverrideTarget(SimEntity& entity) const;
    CommandTarget ChooseTarget(SimEntity& entity, AttackComponent& attack, int32_t relations, int32_t range,
                               bool allowMove, bool allowTurn) const;
    void Attack(const CommandTarget& target, bool allowMove) const;

    const AutoTargetConfig* config_;
    std::vector<AttackComponent*> attackComponents_;
    std::weak_ptr<SimEntity> lastAggressor_;
    std::vector<TargetOverrideSource*> targetOverrides_;
    std::vector<StanceChangeListener*> stanceListeners_;
    std::vector<TargetPriorityRule*> priorities_;
    bool mayMove_ = false;
    int32_t scanDelay_ = 0;
    int32_t stance_ = 0;
    int32_t predictedStance_ = 0;
    int32_t flagToken_;
};

} // namespace Veltor::Common
