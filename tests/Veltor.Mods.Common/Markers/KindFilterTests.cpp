/*
 * Checks how the kind filters on one entity combine into a yes or no for a kind, and how a notice
 * to a filter can cancel the entity's actions. Each case builds its own world, puts the filters on
 * a descriptor and asks about an entity made from it. Disabled filters must have no say in the
 * answer.
 */
#include "Veltor.Mods.Common/Markers/KindFilter.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace KindFilterTests {

using Testing::RulesWorld;

// Builds a filter configuration; with enabled false it gets a condition whose default is evaluated
// here, before any component is made from it.
std::shared_ptr<KindFilterConfig> Filter(std::set<std::string> allowed, std::set<std::string> refused,
                                         bool enabled = true) {
    auto config = std::make_shared<KindFilterConfig>();
    config->AllowedKinds = std::move(allowed);
    config->RefusedKinds = std::move(refused);
    if (!enabled) {
        config->Condition = std::make_shared<FlagExpression>("never");
        config->EvaluateDefaultCondition();
    }
    return config;
}

TEST(KindFilterTests, EnabledFiltersCombineIntoOneAnswer) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<KindFilterConfig>> filters;
        bool a, b, c;
    };
    // Enabled filters are judged together. A kind allowed by one of them passes, even if another
    // refuses it. A kind on neither list passes when there are refusals, as "c" does beside
    // refused "a" and "b", but fails when there are only allowances, as "c" does beside allowed
    // "a". With no enabled filter, all three kinds pass.
    const std::vector<Case> cases = {
        {"allow a", {Filter({"a"}, {})}, true, false, false},
        {"refuse b", {Filter({}, {"b"})}, true, false, true},
        {"all disabled", {Filter({"a"}, {}, false), Filter({}, {"a", "b", "c"}, false)}, true, true, true},
        {"none", {}, true, true, true},
        // An allow anywhere beats a refusal elsewhere.
        {"allow beats refuse", {Filter({}, {"a", "b"}), Filter({"a"}, {})}, true, false, true},
        {"disabled refusal ignored", {Filter({"a"}, {}), Filter({}, {"c"}, false)}, true, false, false},
    };
    for (const Case& c : cases) {
        RulesWorld w;
        // Copies the pointers into a list of the base type that descriptors take; the
        // configurations themselves stay shared with the case.
        std::vector<std::shared_ptr<ComponentConfig>> configs(c.filters.begin(), c.filters.end());
        w.AddDescriptor("gate", std::move(configs));
        w.Start();
        const SimEntity* gate = w.Described("gate", w.viewer);
        EXPECT_EQ(KindFilter::Allows(*gate, "a"), c.a) << c.name;
        EXPECT_EQ(KindFilter::Allows(*gate, "b"), c.b) << c.name;
        EXPECT_EQ(KindFilter::Allows(*gate, "c"), c.c) << c.name;
    }
}

// Does no work of its own; it gives the notice something to cancel.
class Errand final : public EntityAction {
protected:
    bool Tick(SimEntity&) override { return false; }
};

TEST(KindFilterTests, TheNoticeCancelsTheActionsOnlyWhenConfigured) {
    for (bool cancel : {false, true}) {
        RulesWorld w;
        auto config = Filter({"a"}, {"b"});
        config->CancelOnNotice = cancel;
        w.AddDescriptor("gate", {config});
        w.Start();
        SimEntity* gate = w.Described("gate", w.viewer);
        KindFilter& filter = gate->Get<KindFilter>();
        EXPECT_EQ(filter.AllowedKinds(), std::set<std::string>{"a"});
        EXPECT_EQ(filter.RefusedKinds(), std::set<std::string>{"b"});
        auto errand = std::make_shared<Errand>();
        gate->QueueAction(false, errand);
        filter.Notice(*gate);
        // A cancelled action may already have left the entity or may still be there, marked as
        // canceling, and either counts. Without the setting, an action must still be current and
        // the errand not canceling.
        EXPECT_EQ(gate->CurrentAction() == nullptr || errand->IsCanceling(), cancel) << cancel;
    }
}

} // namespace KindFilterTests
} // namespace Veltor::Common
