/*
 * Runs a timed cycle of deploying and undeploying, driven by commands, ticks and the callbacks of
 * body sequences. A command queues an optional turn and then the deploy; Tick ends the cooldown
 * and the deployed time, while the two transitions end through DeployComplete and
 * UndeployComplete. All of these share state_ and timer_, and the two tokens record which flags
 * are held.
 */
#include "Veltor.Mods.Yarv2/Deploy/TimedDeploy.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Interfaces/BodySequencePlayer.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Movement/Actions/CallbackAction.h"
#include "Veltor.Mods.Common/Movement/Actions/TurnAction.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"

#include <algorithm>

namespace Veltor::Yarv2 {

TimedDeploy::TimedDeploy(const TimedDeployConfig& config) : ConditionalComponentOf(&config), canTurn_(false) {}

bool TimedDeploy::IsMatchingBody(const Common::BodySequencePlayer& body) const {
    const std::vector<std::string>& names = Config().BodyNames;
    return std::find(names.begin(), names.end(), body.BodyName()) != names.end();
}

void TimedDeploy::OnCreated(SimEntity& entity) {
    ConditionalComponentOf::OnCreated(entity);
    body_ = nullptr;
    // The first match in the entity's own order of bodies wins; the order of BodyNames plays no
    // part. With no match body_ stays null and both transitions finish at once.
    for (Common::BodySequencePlayer& body : entity.All<Common::BodySequencePlayer>())
        if (IsMatchingBody(body)) {
            body_ = &body;
            break;
        }
    canTurn_ = entity.GetOrDefault<Common::FacingMover>() != nullptr;
    if (Config().StartReady) {
        state_ = Ready;
        // The ready state doesn't count down, so the timer already holds the length of the
        // deployed phase to come. Deploy relies on this and never sets the timer itself.
        timer_ = Config().DeployedTicks;
    } else {
        state_ = Cooling;
        timer_ = Config().CooldownTicks;
    }
}

Generator<std::shared_ptr<Common::CommandTargetRule>> TimedDeploy::GetTargetRules(const SimEntity&) {
    // A disabled component yields no rule at all; a paused one still yields its rule, and
    // MayIssueCommand turns it down.
    if (IsDisabled()) co_return;
    std::shared_ptr<Common::CommandTargetRule> rule =
        std::make_shared<Common::ImmediateCommandRule>(*this, std::string(DeployCommandName), TargeterPriority);
    co_yield rule;
}

std::optional<CommandRecord> TimedDeploy::IssueCommand(SimEntity& entity, const Common::CommandTargetRule& rule,
                                                       const CommandTarget&, bool queued) {
    if (rule.CommandName() != DeployCommandName) return std::nullopt;
    return CommandRecord::CreateBasic(std::string(DeployCommandName), entity.shared_from_this(), queued);
}

std::optional<CommandRecord> TimedDeploy::DeployCommand(SimEntity& entity, bool queued) const {
    return CommandRecord::CreateBasic(std::string(DeployCommandName), entity.shared_from_this(), queued);
}

std::optional<std::string> TimedDeploy::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    // The voice answers only a command that can be carried out now, so an order during the
    // cooldown stays silent.
    if (command.Name() != DeployCommandName || state_ != Ready) return std::nullopt;
    return Config().DeployVoice;
}

const std::string& TimedDeploy::CursorFor() const {
    return state_ == Ready ? Config().DeployCursor : Config().DeployBlockedCursor;
}

int32_t TimedDeploy::CurrentDeployState() const {
    switch (state_) {
    case Cooling:
    case Ready: return Common::DeployStateSource::Undeployed;
    case DeployedState: return Common::DeployStateSource::Deployed;
    // Deploying and Undeploying both land here, so a caller can't tell the two transitions apart
    // by this value.
    default: return 1;
    }
}

void TimedDeploy::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != DeployCommandName || state_ != Ready) return;
    // The cancel must come before the appends, or it would hit the new actions too. The turn goes
    // in ahead of the callback, so the entity faces the right way before it deploys.
    if (!command.Queued()) entity.CancelCurrentAction();
    if (Config().DeployFacing.has_value() && canTurn_)
        entity.AppendAction(std::make_shared<Common::TurnAction>(*Config().DeployFacing));
    entity.AppendAction(std::make_shared<Common::CallbackAction>([this](SimEntity& self) { Deploy(self); }));
}

void TimedDeploy::PlaySound(const SimEntity& entity, const std::optional<std::string>& sound) const {
    if (!sound.has_value() || sound->empty()) return;
    if (SoundPlayer* player = SoundPlayer::Current()) player->PlayAt(false, *sound, entity.CenterPosition());
}

void TimedDeploy::Deploy(SimEntity& entity) {
    // The state is checked again because the callback runs later than the command. If two queued
    // commands were both accepted while ready, the first deploys and the second finds another
    // state and does nothing.
    if (state_ != Ready) return;
    state_ = Deploying;
    Common::MatchActivity::Note(entity, Common::MatchActivity::Deploy);
    PlaySound(entity, Config().DeploySound);
    if (Config().DeploySequence.has_value() && body_ != nullptr) {
        if (Config().TransitionFlag.has_value()) ObtainFlag(entity, *Config().TransitionFlag, transitionToken_);
        // Tick passes over the Deploying state, so it is this callback that moves the cycle on. It
        // holds the component and the entity by address, and both must still exist when the
        // sequence ends.
        body_->PlayOnceThen(entity, *Config().DeploySequence, [this, &entity] { DeployComplete(entity); });
    } else {
        DeployComplete(entity);
    }
}

void TimedDeploy::DeployComplete(SimEntity& entity) {
    // The deployed flag is taken before the transition flag is given back, so with both configured
    // there is no moment without either.
    if (Config().DeployedFlag.has_value()) ObtainFlag(entity, *Config().DeployedFlag, deployedToken_);
    GiveBackFlag(entity, transitionToken_);
    state_ = DeployedState;
}

// Does not check the state itself; Tick calls it only from the deployed state, once the timer has
// run out.
void TimedDeploy::Undeploy(SimEntity& entity) {
    state_ = Undeploying;
    PlaySound(entity, Config().UndeploySound);
    if (Config().UndeploySequence.has_value() && body_ != nullptr) {
        if (Config().TransitionFlag.has_value()) ObtainFlag(entity, *Config().TransitionFlag, transitionToken_);
        body_->PlayOnceThen(entity, *Config().UndeploySequence, [this, &entity] { UndeployComplete(entity); });
    } else {
        UndeployComplete(entity);
    }
}

void TimedDeploy::UndeployComplete(SimEntity& entity) {
    // The transition flag goes last, so it still covers the moment in which the deployed flag is
    // dropped.
    GiveBackFlag(entity, deployedToken_);
    GiveBackFlag(entity, transitionToken_);
    state_ = Cooling;
    timer_ = Config().CooldownTicks;
}

void TimedDeploy::Tick(SimEntity& entity) {
    if (IsDisabled() || IsPaused()) return;
    if (state_ != Cooling && state_ != DeployedState) return;
    timer_ -= 1;
    // Even a phase of length 0 lasts one tick: the timer goes from 0 to -1 and only then does the
    // phase end.
    if (timer_ >= 0) return;
    if (state_ == DeployedState) {
        Undeploy(entity);
    } else {
        state_ = Ready;
        timer_ = Config().DeployedTicks;
    }
}

// The bar fills during the cooldown and drains while deployed. With CooldownTicks 500 and 125 left
// it shows (500 - 125) / 500 = 0.75; with DeployedTicks 250 and 50 left it shows 0.2. Ready and
// Deploying show a full bar.
float TimedDeploy::ProgressValue() const {
    if (IsDisabled() || !Config().ShowProgress) return 0.0f;
    switch (state_) {
    case Cooling: {
        // A phase of no length is always full: no division by zero.
        const int32_t full = Config().CooldownTicks;
        if (full <= 0) return 1.0f;
        return static_cast<float>(full - timer_) / static_cast<float>(full);
    }
    case DeployedState: {
        const int32_t full = Config().DeployedTicks;
        if (full <= 0) return 1.0f;
        return static_cast<float>(timer_) / static_cast<float>(full);
    }
    case Undeploying: return 0.0f;
    default: return 1.0f;
    }
}

ArgbColor TimedDeploy::ProgressColour() const {
    return state_ == Cooling ? Config().CooldownColour : Config().ActiveColour;
}

int32_t TimedDeploy::DeploySyncValue() const noexcept {
    // Multiplying by 31 between the parts makes their order count. State 1, timer 2 and tokens 3
    // and 4 give 33, then 1026, then 31810.
    return ((state_ * 31 + timer_) * 31 + deployedToken_) * 31 + transitionToken_;
}

const TypeInfo& TimedDeploy::StaticType() {
    using C = TimedDeploy;
    static const TypeInfo& info = TypeInfo::Describe<C>("TimedDeploy")
                                      .Base<Common::TwoConditionComponent>()
                                      .Interface<Common::CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<Common::DeployCommandSource>()
                                      .Interface<Common::DeployStateSource>()
                                      .Interface<TickingComponent>()
                                      .Interface<Common::ProgressDisplay>()
                                      .Interface<SyncedComponent>()
                                      .Property("DeploySyncValue", &C::DeploySyncValue)
                                      .Synced();
    return info;
}

} // namespace Veltor::Yarv2
