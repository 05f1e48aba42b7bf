#pragma once

// See TimedDeployConfig. The states run
//
//     cooling (0) -> ready (1) -> deploying (3) -> deployed (2) -> undeploying (4) -> cooling
//
// Cooling and deployed count the timer down by one a tick while the
// component is neither disabled nor paused; a timer of N goes below 0 in the
// (N + 1)-th tick, which ends the phase. The deploy command is carried out
// only in the ready state; a queued one waits behind the current orders and
// cancels nothing. The progress bar shows the cooldown and what is left of
// the deployed time.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/DeployCommandSource.h"
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"
#include "Veltor.Mods.Yarv2/Deploy/TimedDeployConfig.h"

#include <cstdint>
#include <string_view>

namespace Veltor::Common {
class BodySequencePlayer;
}

namespace Veltor::Yarv2 {

class TimedDeploy final : public ConditionalComponentOf<TimedDeployConfig, Common::TwoConditionComponent>,
                          public Common::CommandIssuer,
                          public CommandReceiver,
                          public Common::ImmediateCommandSource,
                          public Common::DeployCommandSource,
                          public Common::DeployStateSource,
                          public TickingComponent,
                          public Common::ProgressDisplay,
                          public SyncedComponent {
public:
    static constexpr std::string_view DeployCommandName = "TimedDeploy";
    static constexpr int32_t TargeterPriority = 5;

    enum State : int32_t { Cooling = 0, Ready = 1, DeployedState = 2, Deploying = 3, Undeploying = 4 };

    // The body and whether the entity can turn are looked up at creation.
    explicit TimedDeploy(const TimedDeployConfig& config);

    int32_t CurrentState() const noexcept { return state_; }
    int32_t Timer() const noexcept { return timer_; }
    int32_t DeployedToken() const noexcept { return deployedToken_; }
    int32_t TransitionToken() const noexcept { return transitionToken_; }
    Common::BodySequencePlayer* Body() const noexcept { return body_; }
    bool CanTurn() const noexcept { return canTurn_; }
    bool IsNotReady() const noexcept { return state_ != Ready; }
    // The body is one of BodyNames.
    bool IsMatchingBody(const Common::BodySequencePlayer& body) const;

    // Commands.
    Generator<std::shared_ptr<Common::CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const Common::CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }
    bool MayIssueCommand(const SimEntity&, bool) const override { return !IsDisabled() && !IsPaused(); }
    std::string CommandPointer(const SimEntity&, bool) const override { return CursorFor(); }
    const std::string& CursorFor() const;
    bool CanDeploy(const SimEntity& entity, bool queued) const override { return MayIssueCommand(entity, queued); }
    std::optional<CommandRecord> DeployCommand(SimEntity& entity, bool queued) const override;
    int32_t CurrentDeployState() const override;

    // The phases.
    void Deploy(SimEntity& entity);
    void DeployComplete(SimEntity& entity);
    void Undeploy(SimEntity& entity);
    void UndeployComplete(SimEntity& entity);
    void Tick(SimEntity& entity) override;

    // The progress bar.
    float ProgressValue() const;
    bool ProgressVisible() const noexcept { return !IsDisabled() && Config().ShowProgress; }
    float ProgressFraction() const override { return ProgressValue(); }
    ArgbColor ProgressColour() const override;
    float ProgressSecondValue() const override { return 0; }
    bool ProgressFlag() const override { return ProgressVisible(); }

    // State, timer and both tokens mixed.
    int32_t DeploySyncValue() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void PlaySound(const SimEntity& entity, const std::optional<std::string>& sound) const;

    Common::BodySequencePlayer* body_ = nullptr;
    bool canTurn_;
    int32_t deployedToken_ = NoFlagToken;
    int32_t transitionToken_ = NoFlagToken;
    int32_t state_ = Cooling;
    int32_t timer_ = 0;
};

} // namespace Veltor::Yarv2
