#pragma once

// What the squad tests build on: the bot world (the bot plays "Multi2",
// whose enemies are the viewer and the ally), a squad manager that answers
// with the bot's targeting context, and stand-in idle states that write
// what happens to them into one log. The stand-ins are registered for the
// test's life and removed after it.

#include "Veltor.Mods.Common/AI/Squads/AiSquadManagerConfig.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"
#include "Veltor.Mods.Common/AI/Squads/BotSquadManager.h"
#include "Veltor.Mods.Common/AI/Squads/SquadState.h"
#include "Veltor.Mods.Common/AI/Squads/SquadStateMachine.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"

#include "../Combat/AttackWorld.h"

#include "BotWorld.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Marks a kind as moving freely, so that it reaches every approach.
class SquadFreeMover final : public MadeBy, public ReachabilityExempt {
public:
    SquadFreeMover() : MadeBy([] { return std::make_unique<AttackRecorder>(); }) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SquadFreeMover>("SquadFreeMover").Base<MadeBy>().Interface<ReachabilityExempt>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class ContextManager final : public BotSquadManager {
public:
    const AiSquadManagerConfig& SquadConfig() const override { return Config; }
    const AiTargetingContext& TargetingContext() const override { return Context; }
    PackedCell RandomBaseCell() override { return BaseCell; }
    void ReleaseSquadUnits(BotSquad& squad) override { squad.ClearMembers(); }
    AiSquadManagerConfig Config;
    AiTargetingContext Context;
    PackedCell BaseCell;
};

// Logs "<name> enter", "<name> tick", "<name> leave" and "<name> gone";
// OnTick runs inside Tick after its line.
class LoggingState final : public SquadState {
public:
    LoggingState(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(&log) {}
    ~LoggingState() override { log_->push_back(name_ + " gone"); }
    void Enter(BotSquad& squad) override {
        log_->push_back(fmt::format("{} enter {}", name_, squad.MemberCount()));
        if (OnEnter) OnEnter(squad);
    }
    void Tick(BotSquad& squad) override {
        log_->push_back(name_ + " tick");
        if (OnTick) OnTick(squad);
    }
    void Leave(BotSquad& squad) override {
        log_->push_back(name_ + " leave");
        if (OnLeave) OnLeave(squad);
    }
    // Writes a line naming the state, to show it is still alive.
    void Note(const std::string& what) { log_->push_back(name_ + " " + what); }

    std::function<void(BotSquad&)> OnEnter, OnTick, OnLeave;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

struct BotSquadWorld {
    explicit BotSquadWorld(const std::function<void(RulesWorld&)>& describe = {})
        : bot({ControllerOf("normal")}, false, describe) {
        manager.Context = {bot.w.enemy, &bot.World(), {}};
        using Idle = SquadStateMachine::IdleState;
        for (auto [state, name] : {std::pair{Idle::Ground, "ground"}, {Idle::Air, "air"}, {Idle::Guard, "guard"}}) {
            std::string label = name;
            SquadStateMachine::SetIdleStateFactory(
                state, [this, label] { return std::make_unique<LoggingState>(label, log); });
        }
    }
    ~BotSquadWorld() {
        for (auto state : {SquadStateMachine::IdleState::Ground, SquadStateMachine::IdleState::Air,
                           SquadStateMachine::IdleState::Guard})
            SquadStateMachine::SetIdleStateFactory(state, {});
    }
    BotController& Bot() { return *bot.Active(); }
    RulesWorld& W() { return bot.w; }
    std::unique_ptr<BotSquad> Squad(SquadKind kind, EntityOffsetPair target = {}) {
        return std::make_unique<BotSquad>(Bot(), manager, kind, target);
    }

    BotWorld bot;
    ContextManager manager;
    std::vector<std::string> log;
};

} // namespace Veltor::Common::Testing
