/*
 * Checks components that are switched on and off by a condition over their entity's flags. The
 * configuration holds the condition and the answer it gives with no flags; the component then
 * follows the flag levels its entity reports and runs a hook when its state changes. A gate that
 * logs its hooks makes the order of these events visible. Further cases cover the evaluation of
 * conditions read from text and the fields that hold a granted flag's token.
 */
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace ConditionalComponentBaseTests {

using Log = std::vector<std::string>;

class GateConfig final : public ConditionalComponentConfig {
public:
    int32_t Strength = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<GateConfig>("BaseTestGateConfig")
                                          .Base<ConditionalComponentConfig>()
                                          .Field("Strength", &GateConfig::Strength);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Logs its hooks with the IsDisabled they see.
class Gate final : public ConditionalComponentOf<GateConfig> {
public:
    // The log pointer is borrowed, and the tests pass the configuration as a raw pointer too. They
    // declare both before the gate's owner, so both are destroyed after the gate.
    Gate(const GateConfig* config, Log* log) : ConditionalComponentOf(config), log_(log) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Gate>("BaseTestGate").Base<ConditionalComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& e) override {
        // Logged before the base call, so any hook the base sets off comes after this entry.
        log_->push_back("created");
        ConditionalComponent::OnCreated(e);
    }
    // The state is read inside the hook to show that it changed before the hook ran; the other
    // text would give away the wrong order.
    void OnEnabled(SimEntity&) override { log_->push_back(IsDisabled() ? "enabled(still off)" : "enabled"); }
    void OnDisabled(SimEntity&) override { log_->push_back(IsDisabled() ? "disabled" : "disabled(still on)"); }

private:
    Log* log_;
};

std::shared_ptr<GateConfig> GateWith(const char* condition) {
    auto config = std::make_shared<GateConfig>();
    if (condition != nullptr) config->Condition = std::make_shared<FlagExpression>(condition);
    // Setting a condition does not update the stored answer for no flags, so it is worked out
    // here, before a gate is built from the configuration.
    config->EvaluateDefaultCondition();
    return config;
}

struct StartCase {
    const char* condition;
    bool enabledWithNoFlags;
    bool disabledAtConstruction;
    std::size_t observers;
    Log afterCreation;
};

TEST(ConditionalBase, StartsAsItsConditionSays) {
    // Without a condition the gate is on from construction and observes nothing. The other two
    // start disabled with one observer each, even where the condition already holds.
    const std::vector<StartCase> cases = {
        {nullptr, true, false, 0, {"created", "enabled"}},
        // True with no flags, yet only the first report of the levels enables it.
        {"!cloaked", true, true, 1, {"created", "enabled"}},
        {"cloaked", false, true, 1, {"created"}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.condition == nullptr ? "none" : c.condition);
        auto config = GateWith(c.condition);
        EXPECT_EQ(config->EnabledWithNoFlags(), c.enabledWithNoFlags);
        Log log;
        auto gate = std::make_unique<Gate>(config.get(), &log);
        // The raw pointer stays usable after the gate is moved into the list and on to the entity:
        // ownership changes hands, but the object stays where it is.
        Gate* g = gate.get();
        EXPECT_EQ(g->IsDisabled(), c.disabledAtConstruction);
        EXPECT_EQ(g->FlagObservers().size(), c.observers);

        SimulationWorld world;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::move(gate));
        auto e = world.CreateEntityInWorld("unit", std::move(parts));
        EXPECT_EQ(log, c.afterCreation);
        EXPECT_EQ(g->IsDisabled(), !c.enabledWithNoFlags);
    }
}

TEST(ConditionalBase, RunsOneHookPerChangeAfterTheStateChanged) {
    auto config = GateWith("powered && !jammed");
    Log log;
    SimulationWorld world;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Gate>(config.get(), &log));
    auto e = world.CreateEntityInWorld("unit", std::move(parts));
    auto& gate = static_cast<Gate&>(*e->Components()[0]);
    log.clear();

    int32_t power = e->GrantFlag("powered");
    e->GrantFlag("powered"); // same outcome: no second hook
    int32_t jam = e->GrantFlag("jammed");
    e->RevokeFlag(jam);
    gate.OnFlagsChanged(*e, e->FlagLevels()); // a repeated report changes nothing
    // The flag powered was granted twice, so giving back one token leaves its level at 1, and the
    // gate stays on with no further hook.
    e->RevokeFlag(power);
    EXPECT_EQ(log, (Log{"enabled", "disabled", "enabled"}));
    EXPECT_FALSE(gate.IsDisabled());
    EXPECT_EQ(gate.Config().Strength, 0); // the typed configuration, no cast
}

TEST(ConditionalBase, ObserverSequenceIsFreshOnEveryCall) {
    auto config = GateWith("a || b > 1");
    Log log;
    Gate gate(config.get(), &log);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<FlagObserver> seen;
        for (const FlagObserver& o : gate.GetFlagObservers()) seen.push_back(o);
        ASSERT_EQ(seen.size(), 1u);
        // A single observer covers both names of the condition, in the order in which they stand
        // in it.
        EXPECT_EQ(seen[0].FlagNames, (std::vector<std::string>{"a", "b"}));
        ASSERT_NE(seen[0].Notifier, nullptr);
    }
    EXPECT_THROW(Gate(nullptr, &log), NullReferenceError);
}

TEST(ConditionalBase, TheRulesLoadedStepEvaluatesTheConditionReadFromText) {
    auto config = std::make_shared<GateConfig>();
    std::vector<TextEntry> entries =
        ParseTextString("Gate:\n\tFlagExpression: !deployed\n\tStrength: 3\n", "test", true);
    TypedObjectLoader::LoadFieldsFromTextNode(*config, entries.at(0).Node());
    ASSERT_NE(config->Condition, nullptr);
    EXPECT_EQ(config->Condition->Text(), "!deployed");
    auto forced = std::make_shared<GateConfig>();
    forced->Condition = std::make_shared<FlagExpression>("deployed");

    // Until the step runs the value is that of no condition.
    EXPECT_TRUE(forced->EnabledWithNoFlags());
    auto table = std::make_shared<RuleSet::DescriptorTable>();
    table->Add("unit", EntityDescriptor::FromConfigs("unit", {config, forced}));
    auto none = std::make_shared<const RuleSet::Table>();
    // The returned rules are not needed: creating them runs the evaluation on both configurations
    // of the unit.
    RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    // With no flags !deployed is true, the same as the starting value, so this line alone would
    // not show that the step ran. The forced configuration does, since its answer turns from true
    // to false.
    EXPECT_TRUE(config->EnabledWithNoFlags());
    EXPECT_FALSE(forced->EnabledWithNoFlags());
}

TEST(ConditionalBase, TokenFieldsHoldOneTokenAndEndAtNoToken) {
    SimulationWorld world;
    auto e = world.CreateEntityInWorld("unit", std::vector<std::unique_ptr<Object>>{});
    // The field also records whether a flag is held: ObtainFlag grants while it is NoFlagToken and
    // otherwise returns the token already there. It therefore has to start at NoFlagToken.
    int32_t field = NoFlagToken;
    int32_t first = ConditionalComponent::ObtainFlag(*e, "deployed", field);
    EXPECT_NE(first, NoFlagToken);
    EXPECT_EQ(ConditionalComponent::ObtainFlag(*e, "deployed", field), first); // never a second token
    EXPECT_EQ(*e->FlagLevels().Find("deployed"), 1);
    ConditionalComponent::GiveBackFlag(*e, field);
    EXPECT_EQ(field, NoFlagToken);
    // The flag's name is still found after the last token is gone, with a level of 0, so test the
    // level and not just whether Find has an entry.
    EXPECT_EQ(*e->FlagLevels().Find("deployed"), 0);
    ConditionalComponent::GiveBackFlag(*e, field); // nothing held: nothing given back

    // A token the entity no longer holds is dropped without a give-back.
    field = e->GrantFlag("deployed");
    e->RevokeFlag(field);
    EXPECT_NO_THROW(ConditionalComponent::GiveBackFlag(*e, field));
    EXPECT_EQ(field, NoFlagToken);
}

} // namespace ConditionalComponentBaseTests
} // namespace Veltor
