#pragma once

// A rules world whose viewer carries a charge timer manager (with the
// prerequisite registry and developer options it reads), and "plant"
// entities that provide a toggled ability of ten ticks' charge draining 100
// a tick and granting "powered". The world's commands are kept.

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimerManager.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteRegistry.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledChargeTimer.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProvider.h"
#include "Veltor.Mods.Tesk/Rules/Abilities/ToggledPowerProviderConfig.h"

#include "Veltor.Mods.Common/Helpers/NoticeLog.h"
#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Tesk::Testing {

using Common::Testing::MadeBy;
using Common::Testing::NoticeLog;
using Common::Testing::RulesWorld;
using Common::Testing::Spot;

// Keeps every command the world issues.
class IssuedCommands final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord& command) override { Issued.push_back(command); }
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    std::vector<CommandRecord> Issued;
};

inline bool Holds(const SimEntity& entity, const std::string& flag) {
    const int32_t* level = entity.FlagLevels().Find(flag);
    return level != nullptr && *level > 0;
}

// The viewer's timer manager and "plant" entities that provide a toggled
// ability of ten ticks' charge draining 100 a tick and granting "powered".
struct ToggleWorld {
    ToggleWorld() {
        config->ChargeTicks = 10;
        config->DrainPerTick = 100;
        config->GrantedFlag = "powered";
        w.commands = &commands;
        w.worldParts.push_back([] { return std::make_unique<NoticeLog>(); });
        w.worldParts.push_back([] { return std::make_unique<Common::TimedHighlightList>(); });
        w.worldParts.push_back([] { return std::make_unique<Common::SelectionSet>(); });
        w.viewerParts.push_back([this] { return std::make_unique<Common::PrerequisiteRegistry>(w.World()); });
        w.viewerParts.push_back([] { return std::make_unique<Common::DeveloperOptions>(false); });
        w.viewerParts.push_back([this] { return std::make_unique<Common::ChargeTimerManager>(w.World()); });
    }
    void Start(std::shared_ptr<Common::ChargedAbilityConfig> other = nullptr) {
        config->EvaluateDefaultConditions();
        w.AddDescriptor("plant",
                        {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position{}); }), config});
        if (other != nullptr) {
            other->EvaluateDefaultConditions();
            w.AddDescriptor("other", {other});
        }
        w.Start();
        manager = &w.viewer->ParticipantEntity()->Get<Common::ChargeTimerManager>();
    }
    SimEntity& Make(const std::string& descriptor = "plant") {
        TypeIndexedSet inits;
        inits.Add(std::make_shared<OwnerInit>(*w.viewer));
        auto e = w.World().CreateEntity(true, descriptor, inits);
        w.kept.push_back(e);
        return *e;
    }
    ToggledChargeTimer& Timer() const {
        return dynamic_cast<ToggledChargeTimer&>(*manager->TimerFor(config->CommandName));
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) w.World().Tick();
    }
    // Charges fully (ten ticks) and one more tick to arm; whether the timer
    // is then armed with its full charge.
    bool ChargeUp() {
        for (int i = 0; i < 12 && !Timer().Armed(); ++i) Tick();
        return Timer().Armed() && Timer().Remaining() == 0;
    }
    CommandRecord Switch(uint32_t value) const {
        return ToggledChargeTimer::SwitchCommand(*w.viewer->ParticipantEntity(), config->CommandName, value);
    }
    void Deliver(uint32_t value) { w.viewer->ParticipantEntity()->DeliverCommand(Switch(value)); }

    IssuedCommands commands;
    std::shared_ptr<ToggledPowerProviderConfig> config = std::make_shared<ToggledPowerProviderConfig>();
    RulesWorld w;
    Common::ChargeTimerManager* manager = nullptr;
};

} // namespace Veltor::Tesk::Testing
