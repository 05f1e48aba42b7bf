/*
 * Runs an ability from a single counter that Tick moves up while off and down while on. A command
 * either toggles at once or queues a SelfChargingToggleAction; both paths ask CanToggle first,
 * since Toggle does not. The sound, the active flag and active_ change together in EnterActive and
 * LeaveActive, so a switch must go through them.
 */
#include "Veltor.Mods.Common/Toggles/SelfChargingToggle.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"
#include "Veltor.Mods.Common/Toggles/SelfChargingToggleAction.h"

namespace Veltor::Common {

namespace {

// value * multiplier / divisor in 64 bits: the product of two counts of up to
// 2^31 ticks does not fit 32 bits, and the quotient is at most the
// multiplier again (value never exceeds divisor).
int32_t Rescale(int32_t value, int32_t multiplier, int32_t divisor) {
    return static_cast<int32_t>(static_cast<int64_t>(value) * multiplier / divisor);
}

} // namespace

SelfChargingToggle::SelfChargingToggle(const SelfChargingToggleConfig& config) : ConditionalComponentOf(&config) {
    // Comes first because the threshold below divides by ChargeTicks; it also covers a config that
    // never went through RuleSetLoaded.
    config.CheckDurations();
    counter_ = InitialCounter();
    readyThresholdOff_ =
        config.ReadyAt >= 0 && config.ReadyAt <= config.ChargeTicks ? config.ReadyAt : config.ChargeTicks;
    // The same fill on the run's scale: ReadyAt 375 with ChargeTicks 750 and ActiveTicks 100 gives
    // 375 * 100 / 750 = 50. With ReadyAt at -1 it equals ActiveTicks, so the first counted tick of
    // a run falls below it.
    readyThresholdOn_ = Rescale(readyThresholdOff_, config.ActiveTicks, config.ChargeTicks);
}

int32_t SelfChargingToggle::InitialCounter() const {
    const SelfChargingToggleConfig& config = Config();
    // 0 is a valid start without charge; with ChargeTicks 750, both -1 and 900 give 750.
    return config.InitialCharge >= 0 && config.InitialCharge < config.ChargeTicks ? config.InitialCharge
                                                                                  : config.ChargeTicks;
}

Generator<std::shared_ptr<CommandTargetRule>> SelfChargingToggle::GetTargetRules(const SimEntity&) {
    if (IsDisabled()) co_return;
    std::shared_ptr<CommandTargetRule> rule =
        std::make_shared<ImmediateCommandRule>(*this, std::string(CommandName), ImmediateCommandRule::DefaultPriority);
    co_yield rule;
}

std::optional<CommandRecord> SelfChargingToggle::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                              const CommandTarget&, bool queued) {
    if (rule.CommandName() != CommandName) return std::nullopt;
    return MakeCommand(entity, queued);
}

CommandRecord SelfChargingToggle::MakeCommand(SimEntity& subject, bool queued) {
    return CommandRecord::CreateBasic(std::string(CommandName), subject.shared_from_this(), queued);
}

std::optional<std::string> SelfChargingToggle::GetCommandFeedback(const SimEntity&,
                                                                  const CommandRecord& command) const {
    if (command.Name() != CommandName) return std::nullopt;
    return Config().CommandFeedback;
}

const std::string& SelfChargingToggle::CommandCursor() const {
    return CanToggle() ? Config().ReadyCursor : Config().BlockedPointer;
}

void SelfChargingToggle::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != CommandName) return;
    // An immediate toggle leaves the entity's action queue alone and is dropped if the ability
    // cannot switch now; a queued one is tested only when its action is reached.
    if (!command.Queued() && !Config().AlwaysQueueAction) {
        if (CanToggle()) Toggle(entity);
        return;
    }
    entity.QueueAction(command.Queued(), std::make_shared<SelfChargingToggleAction>(*this));
}

bool SelfChargingToggle::CanToggle() const {
    if (IsDisabled() || SecondConditionMet()) return false;
    // While on, the charge threshold plays no part.
    if (active_) return Config().AllowEarlyStop;
    return counter_ >= readyThresholdOff_;
}

void SelfChargingToggle::Toggle(SimEntity& entity) {
    const SelfChargingToggleConfig& config = Config();
    if (active_) {
        // Stopping with 40 of 100 ticks left and ChargeTicks 750 gives 40 * 750 / 100 = 300, so
        // the unused share is kept. The division truncates.
        counter_ = Rescale(counter_, config.ChargeTicks, config.ActiveTicks);
        LeaveActive(entity);
    } else {
        counter_ = Rescale(counter_, config.ActiveTicks, config.ChargeTicks);
        EnterActive(entity);
    }
}

void SelfChargingToggle::EnterActive(SimEntity& entity) {
    PlayOneOf(entity, Config().ActivateSounds);
    ObtainFlag(entity, Config().ActiveFlag, activeToken_);
    active_ = true;
}

void SelfChargingToggle::LeaveActive(SimEntity& entity) {
    PlayOneOf(entity, Config().DeactivateSounds);
    GiveBackFlag(entity, activeToken_);
    active_ = false;
}

void SelfChargingToggle::Tick(SimEntity& entity) {
    // This leaves the ready flag as it stands too, not just the counter.
    if (IsDisabled() || SecondConditionMet()) return;
    if (active_) {
        // No rescale is needed, as 0 is empty on both scales; charging starts from there in the
        // next tick.
        if (counter_ < 1)
            LeaveActive(entity);
        else
            --counter_;
    } else if (counter_ < Config().ChargeTicks) {
        ++counter_;
    }
    if (!Config().ReadyFlag.has_value()) return;
    // Chosen after the step above, so a run that has just ended is measured against the charge
    // threshold.
    const int32_t threshold = active_ ? readyThresholdOn_ : readyThresholdOff_;
    if (counter_ < threshold)
        GiveBackFlag(entity, readyToken_);
    else
        ObtainFlag(entity, *Config().ReadyFlag, readyToken_);
}

void SelfChargingToggle::Reset(SimEntity& entity) {
    if (active_) LeaveActive(entity);
    counter_ = InitialCounter();
    // Tick returns early while disabled and would not withdraw the flag itself.
    GiveBackFlag(entity, readyToken_);
}

void SelfChargingToggle::OnDisabled(SimEntity& entity) {
    TwoConditionComponent::OnDisabled(entity);
    Reset(entity);
}

float SelfChargingToggle::Fraction() const {
    if (IsDisabled()) return 0;
    // CheckDurations keeps the divisor at 1 or more. 40 of 100 and the rescaled 300 of 750 both
    // show 0.4.
    const int32_t full = active_ ? Config().ActiveTicks : Config().ChargeTicks;
    return static_cast<float>(counter_) / static_cast<float>(full);
}

const TypeInfo& SelfChargingToggle::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SelfChargingToggle>("SelfChargingToggle")
                                      .Base<TwoConditionComponent>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<TickingComponent>()
                                      .Interface<ProgressDisplay>();
    return info;
}

} // namespace Veltor::Common
