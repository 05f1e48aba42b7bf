#pragma once

// What the AI module tests build on: the rules helpers' small world with a
// command manager that keeps what is issued, a session whose bot record
// names the controlling client, and a participant descriptor carrying bot
// controllers and a module that decides on its countdown and queues one
// command per decision.

#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/AiModuleComponent.h"
#include "Veltor.Mods.Common/AI/BotController.h"
#include "Veltor.Mods.Common/AI/BotControllerConfig.h"
#include "Veltor.Mods.Common/AI/OwnedEntityIndex.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "../Helpers/RulesWorld.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

class IssuedCommands final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord& command) override { Issued.push_back(command); }
    bool IsReplay() const override { return Replay; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    std::optional<int32_t> LocalClientIndex() const override { return Local; }
    const SessionInfo* Session() const override { return &Setup; }

    std::vector<CommandRecord> Issued;
    bool Replay = false;
    std::optional<int32_t> Local = 7;
    SessionInfo Setup;
};

class CountingModuleConfig final : public ConditionalComponentConfig {
public:
    int32_t Interval = 0;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CountingModuleConfig>("CountingModuleConfig")
                                          .Base<ConditionalComponentConfig>()
                                          .Field("Interval", &CountingModuleConfig::Interval)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Decides when its countdown runs out: queues one command naming the
// world's frame.
class CountingModule final : public AiModuleComponent {
public:
    // The index follows the world until the world releases the module.
    CountingModule(SimEntity& entity, const CountingModuleConfig& config)
        : AiModuleComponent(entity, config), config_(&config) {
        if (entity.Owner() != nullptr)
            Homes =
                std::make_unique<OwnedEntityIndex>(entity.World(), std::vector<std::string>{"home"}, *entity.Owner());
    }
    void BotAttached(BotController& bot) override { Attached.push_back(&bot); }
    void Tick(BotController& bot) override {
        ++Ticks;
        if (!CountdownElapsed(config_->Interval)) return;
        Decisions.push_back(Ticks);
        bot.QueueCommand(
            CommandRecord::CreateBasic("Decide", Participant().ParticipantEntity()->shared_from_this(), false));
    }
    void OnAttacked(BotController&, SimEntity& victim, const DamageEvent& damage) override {
        Attacks.push_back({&victim, damage.Damage.Amount()});
    }
    using AiModuleComponent::MutableCountdown;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CountingModule>("CountingModule").Base<AiModuleComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::unique_ptr<OwnedEntityIndex> Homes;
    std::vector<BotController*> Attached;
    int32_t Ticks = 0;
    std::vector<int32_t> Decisions;
    std::vector<std::pair<SimEntity*, int32_t>> Attacks;

protected:
    int32_t FirstCountdownInterval() const override { return config_->Interval; }

private:
    const CountingModuleConfig* config_;
};

inline std::unique_ptr<Object> CountingModuleConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CountingModule>(context.Entity(), *this);
}

inline std::shared_ptr<BotControllerConfig> ControllerOf(std::string type) {
    auto config = std::make_shared<BotControllerConfig>();
    config->BotType = std::move(type);
    return config;
}

inline std::shared_ptr<CountingModuleConfig> ModuleEvery(int32_t interval, const std::string& enabledBy = "") {
    auto config = std::make_shared<CountingModuleConfig>();
    config->Interval = interval;
    if (!enabledBy.empty()) config->Condition = std::make_shared<FlagExpression>(enabledBy);
    config->EvaluateDefaultCondition();
    return config;
}

// The rules world's enemy is the bot ("normal", client index 0); the
// session's record of it names client 7 as its controller, and this machine
// is client 7 unless a test says otherwise. The participant descriptor is
// "player" with the configurations given; Start builds the bot's entity
// from it (and the ally's, a human's, when asked); describe adds further
// descriptors before the world starts.
// The session's record of the bot: client 0, "normal", in slot "Multi2"
// (the rules world's enemy), controlled by client 7.
inline void AddBotClient(IssuedCommands& commands) {
    SessionClient bot;
    bot.Index = 0;
    bot.Bot = "normal";
    bot.Slot = "Multi2";
    bot.BotControllerIndex = 7;
    commands.Setup.Clients.push_back(bot);
}

// The active bot controller of a participant's entity.
inline BotController& ActiveBotOn(SimEntity& entity) {
    for (BotController& c : entity.All<BotController>())
        if (c.IsActive()) return c;
    throw InvalidOperationError("The entity has no active bot controller.");
}

struct BotWorld {
    explicit BotWorld(std::vector<std::shared_ptr<ComponentConfig>> playerConfigs, bool allyEntity = false,
                      const std::function<void(RulesWorld&)>& describe = {}) {
        AddBotClient(commands);
        w.commands = &commands;
        w.AddDescriptor("player", std::move(playerConfigs));
        if (describe) describe(w);
        w.Start();
        w.World().SeedLocalRandom(11);
        botEntity = &w.enemy->BuildParticipantEntity();
        if (allyEntity) w.ally->BuildParticipantEntity();
    }
    // The issued records hold their subjects, which must go before the world.
    ~BotWorld() { commands.Issued.clear(); }
    SimulationWorld& World() { return w.World(); }
    BotController* Active() const {
        for (BotController& c : botEntity->All<BotController>())
            if (c.IsActive()) return &c;
        return nullptr;
    }

    IssuedCommands commands;
    RulesWorld w;
    SimEntity* botEntity = nullptr;
};

} // namespace Veltor::Common::Testing
