#pragma once

// Real objects for calls whose argument the code under test does not look
// at: a reference must still name an object. Dereferenced like the pointer
// a test would otherwise have bound (`*rules`, `*entity`).

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include "RulesWorld.h"

#include <memory>

namespace Veltor::Common::Testing {

// A rule set with empty tables.
class AnyRuleSet {
public:
    AnyRuleSet() {
        auto none = std::make_shared<const RuleSet::Table>();
        rules_ = RuleSet::Create(std::make_shared<const RuleSet::DescriptorTable>(), none, none, none, none, nullptr,
                                 std::make_shared<const RuleSet::RawTable>());
    }
    const RuleSet& operator*() const { return *rules_; }

private:
    std::shared_ptr<const RuleSet> rules_;
};

// The world entity of a small started world.
class AnyEntity {
public:
    AnyEntity() { world_.Start(); }
    SimEntity& operator*() { return *world_.World().WorldEntity(); }

private:
    RulesWorld world_;
};

} // namespace Veltor::Common::Testing
