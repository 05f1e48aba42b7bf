#pragma once

// See TwoPhaseTransitionConfig. Mode 0 is the first mode (its flag held), 2
// the second (its flag held), 1 a switch under way with neither flag; the
// direction of a switch is not recorded. A creation mode of 3 runs a forced
// switch to the first mode and reads as running back until it completes.
// Without mode listeners a switch completes at once; with them it completes
// when a listener calls CompleteToSecond or CompleteToFirst.
//
// The entity's actions drive it through the stage view below: a command
// queues a ComponentAction, which turns the entity first when SetFacing asks
// for it and then begins (from the first mode) or completes (from the second)
// the switch. Other movers wrap their moves with WrapMove or ask ReadyToMove.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"
#include "Veltor.Mods.Common/Toggles/TwoPhaseTransitionConfig.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityAction;
}

namespace Veltor::Common {

class ModeListener;

class TwoPhaseTransition : public ConditionalComponentOf<TwoPhaseTransitionConfig, TwoConditionComponent>,
                           public CommandIssuer,
                           public CommandReceiver,
                           public ImmediateCommandSource {
public:
    enum Stage : int32_t { Idle = 0, Running = 1, Done = 2, RunningBack = 3 };
    static constexpr std::string_view CommandName = "TwoPhaseSwitch";

    TwoPhaseTransition(const TwoPhaseTransitionConfig& config, int32_t initialMode = 0);

    int32_t Mode() const noexcept { return mode_; }
    int32_t FirstModeToken() const noexcept { return firstToken_; }
    int32_t SecondModeToken() const noexcept { return secondToken_; }
    bool TerrainRestricted() const noexcept { return terrainRestricted_; }
    const std::vector<ModeListener*>& Listeners() const noexcept { return listeners_; }

    // The view the switch actions drive. Begin switches towards the second
    // mode, Complete back towards the first.
    virtual Stage CurrentStage() const;
    virtual void Begin(bool forced) { SwitchToSecond(forced); }
    virtual void Complete(bool forced) { SwitchToFirst(forced); }
    virtual bool TurnsFirst() const { return Config().SetFacing; }
    virtual TurnAngle TurnFacing() const { return Config().Facing; }

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    static CommandRecord MakeCommand(SimEntity& subject, bool queued);
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }
    bool MayIssueCommand(const SimEntity&, bool) const override { return CanSwitch(); }
    std::string CommandPointer(const SimEntity&, bool) const override { return CommandCursor(); }
    const std::string& CommandCursor() const;

    bool IsActive() const noexcept { return !IsDisabled() && !SecondConditionMet(); }
    // Switching back is always possible; into the second mode only where
    // CanSwitchAt allows it.
    bool CanSwitch() const;
    bool CanSwitchAt(PackedCell cell) const { return CellAllowed(cell) && CellNotBlocked(cell); }
    bool CellAllowed(PackedCell cell) const;
    bool CellNotBlocked(PackedCell cell) const;

    void RequestSecond() { SwitchToSecond(false); }
    void RequestFirst() { SwitchToFirst(false); }
    void CompleteToSecond() { EnterSecond(); }
    void CompleteToFirst() { EnterFirst(); }

    // With SwitchBackBeforeMove: a forced switch back with the move queued
    // behind it; otherwise the move itself.
    std::shared_ptr<EntityAction> WrapMove(std::shared_ptr<EntityAction> move);
    // Without SwitchBackOnQuery always true; with it true only in the first
    // mode or while disabled, and from the second mode it starts switching
    // back.
    bool ReadyToMove();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void SwitchToSecond(bool force);
    void SwitchToFirst(bool force);
    void EnterFirst();
    void EnterSecond();

    SimEntity* entity_ = nullptr;
    std::vector<ModeListener*> listeners_;
    bool terrainRestricted_;
    int32_t secondToken_ = NoFlagToken;
    int32_t firstToken_ = NoFlagToken;
    int32_t mode_;
};

} // namespace Veltor::Common
