/*
 * Checks a component with two independent flag conditions: the first enables it, and the second
 * drives a separate met or lost state that also decides whether it is paused. A Sensor writes each
 * hook it receives to a log, so the tests can compare both which hooks ran and in what order. The
 * conditions are first evaluated with no flags to get the starting states, then creation in a
 * world runs the initial hooks, and later flag changes arrive through observers.
 */
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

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

namespace Veltor::Common {
namespace TwoConditionComponentTests {

using Log = std::vector<std::string>;

class SensorConfig final : public TwoConditionComponentConfig {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SensorConfig>("TwoConditionTestSensorConfig").Base<TwoConditionComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The log belongs to the test and must outlive the sensor, which keeps a plain pointer to it.
class Sensor final : public ConditionalComponentOf<SensorConfig, TwoConditionComponent> {
public:
    Sensor(const SensorConfig* config, Log* log) : ConditionalComponentOf(config), log_(log) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Sensor>("TwoConditionTestSensor").Base<TwoConditionComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity&) override { log_->push_back("enabled"); }
    void OnDisabled(SimEntity&) override { log_->push_back("disabled"); }
    // The hooks read the state as they run. A question mark in the log would mean that the hook
    // was called before the state had changed.
    void OnSecondConditionMet(SimEntity&) override { log_->push_back(SecondConditionMet() ? "met" : "met?"); }
    void OnSecondConditionLost(SimEntity&) override { log_->push_back(SecondConditionMet() ? "lost?" : "lost"); }

private:
    Log* log_;
};

// A null argument leaves that condition unset, which is not the same as a condition that is false.
// Evaluating here does by hand what loading the rules does for real configs, and the starting
// states depend on it.
std::shared_ptr<SensorConfig> SensorWith(const char* first, const char* second) {
    auto config = std::make_shared<SensorConfig>();
    if (first != nullptr) config->Condition = std::make_shared<FlagExpression>(first);
    if (second != nullptr) config->SecondFlagExpression = std::make_shared<FlagExpression>(second);
    // Through the base: the two-condition step overrides it.
    static_cast<ConditionalComponentConfig&>(*config).EvaluateDefaultCondition();
    return config;
}

// The entity owns the sensor, so the raw pointer is good only while the entity lives.
struct Built {
    std::unique_ptr<SimulationWorld> world = std::make_unique<SimulationWorld>();
    std::shared_ptr<SimEntity> entity;
    Sensor* sensor = nullptr;
};

Built Build(const SensorConfig& config, Log& log) {
    Built b;
    auto sensor = std::make_unique<Sensor>(&config, &log);
    // The pointer is taken before the sensor is moved into the parts, since the unique_ptr is
    // empty afterwards.
    b.sensor = sensor.get();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(sensor));
    b.entity = b.world->CreateEntityInWorld("unit", std::move(parts));
    return b;
}

// Here secondWithNoFlags is the value of the second condition when no flag is set, and observers
// counts the conditions that are present, as an absent one has nothing to watch.
struct StartCase {
    const char* first;
    const char* second;
    bool secondWithNoFlags;
    std::size_t observers;
    Log afterCreation;
};

TEST(TwoConditionComponent, StartsAsItsConditionsSay) {
    // An unset first condition means enabled, while an unset second one means not met and still
    // reports lost once at creation. A second condition that exists but is false, such as "busy",
    // starts silently.
    const std::vector<StartCase> cases = {
        {nullptr, nullptr, false, 0, {"enabled", "lost"}}, // lost after enabled
        {"on", nullptr, false, 1, {"lost"}},
        {nullptr, "!busy", true, 1, {"enabled"}}, // met from construction, no hook
        {"on", "busy", false, 2, {}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::string(c.first ? c.first : "-") + " / " + (c.second ? c.second : "-"));
        auto config = SensorWith(c.first, c.second);
        EXPECT_EQ(config->SecondValueWithNoFlags(), c.secondWithNoFlags);
        Log log;
        // The probe never joins a world, so it shows what construction alone settles. It shares
        // the log, so a hook run by the constructor would also upset the comparison below.
        Sensor probe(config.get(), &log);
        EXPECT_EQ(probe.SecondConditionMet(), c.secondWithNoFlags);
        EXPECT_EQ(probe.FlagObservers().size(), c.observers);
        Built b = Build(*config, log);
        EXPECT_EQ(log, c.afterCreation);
        EXPECT_EQ(b.sensor->IsPaused(), c.secondWithNoFlags);
    }
}

TEST(TwoConditionComponent, TheTwoStatesFollowTheirOwnConditions) {
    auto config = SensorWith("on", "busy");
    Log log;
    Built b = Build(*config, log);
    SimEntity& e = *b.entity;

    // The base's observer comes first.
    std::vector<FlagObserver> observers;
    for (const FlagObserver& o : b.sensor->GetFlagObservers()) observers.push_back(o);
    ASSERT_EQ(observers.size(), 2u);
    EXPECT_EQ(observers[0].FlagNames, std::vector<std::string>{"on"});
    EXPECT_EQ(observers[1].FlagNames, std::vector<std::string>{"busy"});
    // Both flags are raised in the table given to the first observer, yet only the first state may
    // change. The second waits for its own observer.
    StateFlagLevels levels;
    levels.Add("on", 1);
    levels.Add("busy", 1);
    (*observers[0].Notifier)(e, levels);
    EXPECT_EQ(log, (Log{"enabled"}));
    EXPECT_FALSE(b.sensor->SecondConditionMet());
    (*observers[1].Notifier)(e, levels);
    EXPECT_EQ(log, (Log{"enabled", "met"}));
    (*observers[0].Notifier)(e, StateFlagLevels());
    (*observers[1].Notifier)(e, StateFlagLevels());
    EXPECT_EQ(log, (Log{"enabled", "met", "disabled", "lost"}));
    log.clear();

    // Through the entity's flags: repeated outcomes run no hook.
    int32_t busy = e.GrantFlag("busy");
    e.GrantFlag("busy");
    e.RevokeFlag(busy);
    EXPECT_EQ(log, Log{"met"});
    EXPECT_TRUE(b.sensor->IsDisabled()); // the second state never touches the first
    e.GrantFlag("on");
    EXPECT_EQ(log, (Log{"met", "enabled"}));
    EXPECT_TRUE(b.sensor->SecondConditionMet());
}

TEST(TwoConditionComponent, TheRulesLoadedStepEvaluatesBothConditionsReadFromText) {
    auto config = std::make_shared<SensorConfig>();
    std::vector<TextEntry> entries =
        ParseTextString("Sensor:\n\tFlagExpression: powered\n\tSecondFlagExpression: !busy\n", "test", true);
    TypedObjectLoader::LoadFieldsFromTextNode(*config, entries.at(0).Node());
    // "!busy" is true without flags, but reading the text does not evaluate it. The value stays
    // false until the rules are loaded.
    EXPECT_FALSE(config->SecondValueWithNoFlags());
    auto table = std::make_shared<RuleSet::DescriptorTable>();
    table->Add("unit", EntityDescriptor::FromConfigs("unit", {config}));
    auto none = std::make_shared<const RuleSet::Table>();
    // The rule set itself is dropped. It is created because doing so runs the rules-loaded step on
    // the configs in the descriptor table, and the other tables can be empty for that.
    RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
    EXPECT_FALSE(config->EnabledWithNoFlags());
    EXPECT_TRUE(config->SecondValueWithNoFlags());
}

TEST(TwoConditionComponent, WithoutASecondConditionItsObserverIsAnError) {
    auto config = SensorWith(nullptr, nullptr);
    Log log;
    Built b = Build(*config, log);
    // With no second condition the sensor offers no observer, so this call has to be made directly
    // to reach the missing expression.
    EXPECT_THROW(b.sensor->OnSecondFlagsChanged(*b.entity, StateFlagLevels()), NullReferenceError);
    EXPECT_THROW(Sensor(nullptr, &log), NullReferenceError);
}

} // namespace TwoConditionComponentTests
} // namespace Veltor::Common
