#pragma once

// A map world for the supply and storage tests: the participants "Multi1"
// and "Multi2" get entities of the "player" descriptor (a supply balance
// with spoken and written reminders, developer options with the debug
// commands allowed, and a resource account), and units that have their
// owner when they are created.

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"
#include "Veltor.Mods.Common/Accounts/DeveloperOptionsConfig.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Economy/SupplyBalanceComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Economy/SupplyPercentModifier.h"
#include "Veltor.Mods.Common/Economy/SupplyStateListener.h"

#include "../Flags/FlagFixture.h"
#include "../Helpers/NoticeLog.h"
#include "../Helpers/RulesWorld.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {

// A supply percent modifier whose answer the test sets.
class SetPercent final : public Object, public SupplyPercentModifier {
public:
    explicit SetPercent(int32_t percent) : percent(percent) {}
    int32_t Percentage() const override { return percent; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SetPercent>("SupplyTestPercent").Interface<SupplyPercentModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t percent;
};

// Counts the state notices its entity gets.
class StateCounter final : public Object, public SupplyStateListener {
public:
    void SupplyStateChanged(SimEntity&) override { ++Calls; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<StateCounter>("SupplyTestStateCounter").Interface<SupplyStateListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int Calls = 0;
};

struct SupplyWorld {
    SupplyWorld() {
        balanceConfig->SpeechNotification = "LowPower";
        balanceConfig->TextNotification = "Low power.";
        developerConfig->Enabled = true;
        rules.worldParts.push_back([] { return std::make_unique<NoticeLog>(); });
        rules.AddDescriptor("player", {balanceConfig, developerConfig, accountConfig});
        rules.Start();
        notices = rules.World().WorldEntity()->GetOrDefault<NoticeLog>();
        first = rules.ally;
        second = rules.enemy;
        first->BuildParticipantEntity();
        second->BuildParticipantEntity();
        for (ParticipantObject* p : {first, second}) SupplyBalanceComponent::Of(p)->SetClock(clock);
    }

    SimulationWorld& World() { return rules.World(); }
    SupplyBalanceComponent& Balance(ParticipantObject* p) { return *SupplyBalanceComponent::Of(p); }
    ResourceAccount& Account(ParticipantObject* p) { return *p->ParticipantEntity()->GetOrDefault<ResourceAccount>(); }
    DeveloperOptions& Developer(ParticipantObject* p) {
        return *p->ParticipantEntity()->GetOrDefault<DeveloperOptions>();
    }
    void TickBalance(ParticipantObject* p, int times = 1) {
        for (int i = 0; i < times; ++i) Balance(p).Tick(*p->ParticipantEntity());
    }

    // A contribution of the amount; its configuration lives as long as the
    // world.
    std::unique_ptr<SupplyContributionComponent> Contribution(int32_t amount, const char* condition = nullptr) {
        SupplyContributionComponentConfig& config = contributionConfigs.emplace_back();
        config.Amount = amount;
        if (condition != nullptr) SetCondition(config, condition);
        return std::make_unique<SupplyContributionComponent>(config);
    }

    // A unit in the world that has its owner from its creation on.
    SimEntity& Unit(ParticipantObject* owner, std::vector<std::unique_ptr<Object>> parts) {
        parts.insert(parts.begin(), std::make_unique<OwnerAtCreation>(owner));
        auto e = World().CreateEntityInWorld("unit", std::move(parts));
        rules.kept.push_back(e);
        return *e;
    }
    SimEntity& Contributor(ParticipantObject* owner, int32_t amount) {
        return Unit(owner, FlagParts(Contribution(amount)));
    }

    std::shared_ptr<SupplyBalanceComponentConfig> balanceConfig = std::make_shared<SupplyBalanceComponentConfig>();
    std::shared_ptr<DeveloperOptionsConfig> developerConfig = std::make_shared<DeveloperOptionsConfig>();
    std::shared_ptr<ResourceAccountConfig> accountConfig = std::make_shared<ResourceAccountConfig>();
    std::deque<SupplyContributionComponentConfig> contributionConfigs;
    ManualMillisecondClock clock{100000};
    RulesWorld rules;
    NoticeLog* notices = nullptr;
    ParticipantObject* first = nullptr;
    ParticipantObject* second = nullptr;
};

} // namespace Veltor::Common::Testing
