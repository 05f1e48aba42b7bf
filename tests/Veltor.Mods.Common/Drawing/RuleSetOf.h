#pragma once

// A rule set of the given kinds (name and configurations) and nothing else,
// for the tests of the checks that run when rules load. Building it runs
// those checks.

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common::Testing {

using KindList = std::vector<std::pair<std::string, std::vector<std::shared_ptr<ComponentConfig>>>>;

inline std::shared_ptr<const RuleSet> RuleSetOf(KindList kinds, std::shared_ptr<const MapTileSet> tileSet = nullptr) {
    auto descriptors = std::make_shared<RuleSet::DescriptorTable>();
    for (auto& [name, configs] : kinds) descriptors->Add(name, EntityDescriptor::FromConfigs(name, std::move(configs)));
    auto none = std::make_shared<const RuleSet::Table>();
    return RuleSet::Create(descriptors, none, none, none, none, std::move(tileSet),
                           std::make_shared<const RuleSet::RawTable>(), std::make_shared<RuleSet::WeaponTable>());
}

} // namespace Veltor::Common::Testing
