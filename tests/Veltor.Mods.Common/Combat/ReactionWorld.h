#pragma once

// What the tests of the self-acting combat components share: a rules world
// whose units carry hit points, weapons whose one warhead logs every impact,
// a rule set built around a weapon table, and control over the rolls of the
// world's shared generator.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Health/HealthConfig.h"

#include "../Helpers/RulesWorld.h"
#include "ShotWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {

// Draws from the shared generator (the world's, seeded with 0) until its
// next Next(width) gives the wanted value; a twin generator replays the
// draws so far to look ahead. Fails the test when no such value comes soon.
inline void SkipToRoll(MtRandom& shared, int32_t wanted, int32_t width = 100) {
    MtRandom twin(0);
    for (int32_t i = 0; i < shared.TotalCount(); ++i) twin.Next();
    for (int32_t tries = 0; tries < 100000; ++tries) {
        if (twin.Next(width) == wanted) return;
        shared.Next();
    }
    ADD_FAILURE() << "the roll " << wanted << " never came";
}

// A weapon that logs its impacts.
struct LoggedWeapon {
    LoggedWeapon() {
        auto log = std::make_shared<ImpactLog>();
        Log = log.get();
        Weapon->warheads.push_back(std::move(log));
    }
    std::shared_ptr<WeaponDefinition> Weapon = std::make_shared<WeaponDefinition>();
    ImpactLog* Log = nullptr;
};

// A rule set with the weapons under their lower-case names and the
// descriptor of one configuration list, its loaded hooks run.
inline std::shared_ptr<const RuleSet>
RulesWithWeapons(const std::vector<std::pair<std::string, std::shared_ptr<WeaponDefinition>>>& weapons,
                 std::vector<std::shared_ptr<ComponentConfig>> configs) {
    auto table = std::make_shared<RuleSet::WeaponTable>();
    for (const auto& [name, weapon] : weapons) table->Add(name, weapon);
    auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
    descriptors->Add("unit", EntityDescriptor::FromConfigs("unit", std::move(configs)));
    auto none = std::make_shared<const RuleSet::Table>();
    return RuleSet::Create(descriptors, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>(),
                           std::move(table));
}

// A unit of the owner at the position: its hit points, then the parts.
inline SimEntity* HealthyUnit(RulesWorld& w, ParticipantObject* owner, Int3Position at, const HealthConfig& health,
                              std::vector<std::unique_ptr<Object>> parts = {}) {
    std::vector<std::unique_ptr<Object>> all;
    all.push_back(std::make_unique<Health>(&health, nullptr));
    for (auto& p : parts) all.push_back(std::move(p));
    return w.Unit(owner, at, std::move(all));
}

} // namespace Veltor::Common::Testing
