/*
 * Checks the script properties that queue and cancel an entity's actions, edit its tags, set its
 * targeting level and give its display name. The fixture describes a fitted unit kind, starts the
 * world, builds a script context and publishes one bare and one fitted unit as Lua globals. The
 * tests issue orders through Lua and tick the units by hand, so the effect of each tick can be
 * seen. Running the same properties on both units shows what happens when the component or
 * configuration behind them is absent.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/EntityActionQueueGroup.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/DisplayNameSource.h"
#include "Veltor.Mods.Common/Markers/EntityTagsComponent.h"

#include "TestSupport/Content/MemoryFileSystem.h"

#include "Veltor.Mods.Common/Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace EntityActionQueueGroupTests {

// What the name configuration makes: nothing the tests look at.
class NameMark final : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NameMark>("QueueTestNameMark");
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A configuration that names its entity kind.
class Named final : public ComponentConfig, public DisplayNameSource {
public:
    explicit Named(std::string key) : key_(std::move(key)) {}
    // Returns a reference into this object, which is valid only while the configuration lives.
    const std::string& DisplayNameKey() const override { return key_; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<NameMark>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Named>("QueueTestNamed").Base<ComponentConfig>().Interface<DisplayNameSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string key_;
};

// A bare unit, and one with tags, a name and automatic targeting.
class EntityActionQueueGroupTest : public ::testing::Test {
protected:
    EntityActionQueueGroupTest() {
        // The configuration is built in code, so the fixture calls FinishLoading itself before
        // handing it to the world.
        auto targeting = std::make_shared<AutoTargetConfig>();
        targeting->FinishLoading();
        rules.AddDescriptor("fitted", {std::make_shared<EntityTagsComponentConfig>(),
                                       std::make_shared<Named>("name-of-fitted"), targeting});
        rules.Start();
        types.Add<EntityActionQueueGroup>();
        ScriptContextOptions options;
        // Channel and output callbacks do nothing, which keeps script output away from the test
        // run.
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  std::move(options));
        bare = rules.Unit(rules.viewer, Int3Position(3584, 2560, 0));
        fitted = rules.Described("fitted", rules.viewer);
        context->RegisterGlobal("bare", bare);
        context->RegisterGlobal("fitted", fitted);
    }
    ~EntityActionQueueGroupTest() override { context->Dispose(); }

    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    // Wraps the text in a return statement, so it must be a single Lua expression, not a
    // statement.
    bool Is(const std::string& code) { return Run("return " + code).at(0).AsBoolean(); }

    Testing::RulesWorld rules;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    SimEntity* bare = nullptr;
    SimEntity* fitted = nullptr;
};

TEST_F(EntityActionQueueGroupTest, AWaitEndsOnTheTickAfterItsCount) {
    struct Case {
        int32_t ticks;
        int32_t idleAfter; // 0: never by itself
    };
    for (const Case& c : {Case{0, 1}, Case{3, 4}, Case{-1, 0}}) {
        SCOPED_TRACE(c.ticks);
        Run("bare.QueueWait(" + std::to_string(c.ticks) + ")");
        // Even a wait of 0 keeps the unit busy until its next tick.
        EXPECT_FALSE(bare->IsIdle());
        for (int32_t tick = 1; tick <= 8; ++tick) {
            bare->Tick();
            // A wait of 3 is still running after ticks 1 to 3 and is over at tick 4; a wait of 0
            // is over at tick 1. With -1 the unit must stay busy for all eight ticks.
            EXPECT_EQ(bare->IsIdle(), c.idleAfter != 0 && tick >= c.idleAfter) << tick;
        }
        // The negative wait has to be cancelled to end. The unit is shared by the cases, so each
        // must leave it idle for the next, and that is checked after one more tick.
        Run("bare.CancelActions()");
        bare->Tick();
        EXPECT_TRUE(bare->IsIdle());
    }
}

TEST_F(EntityActionQueueGroupTest, OrdersRunInTheOrderTheyWereGiven) {
    // The adjacent literals join into one chunk, and the space at the end of each piece keeps the
    // Lua statements apart. The table is global, so later runs can read it.
    Run("calls = {} "
        "bare.QueueScriptCall(function() calls[#calls + 1] = 'first' end) "
        "bare.QueueWait(0) "
        "bare.QueueScriptCall(function() calls[#calls + 1] = 'second' end) "
        "bare.QueueDestroySelf()");
    // Queuing calls nothing yet; the functions run only when the unit is ticked.
    EXPECT_TRUE(Is("#calls == 0"));
    for (int32_t tick = 0; tick < 4; ++tick) bare->Tick();
    EXPECT_TRUE(Is("calls[1] == 'first' and calls[2] == 'second' and #calls == 2"));
    EXPECT_FALSE(bare->InWorld());
    EXPECT_FALSE(context->FatalErrorOccurred());

    // A number in place of a function raises an error, and the idle check after it shows that
    // nothing was queued.
    EXPECT_FALSE(Is("pcall(function() fitted.QueueScriptCall(3) end)"));
    EXPECT_TRUE(fitted->IsIdle());
}

TEST_F(EntityActionQueueGroupTest, DestroyingItselfIsCancelledWithTheChain) {
    // All three orders are given before any tick, so the cancel reaches the destruction while it
    // still waits its turn.
    Run("bare.QueueWait(2) bare.QueueDestroySelf() bare.CancelActions()");
    // A wait of 2 would be over at tick 3 by the rule tested above, so four ticks go past the
    // point where it would have held the chain back.
    for (int32_t tick = 0; tick < 4; ++tick) bare->Tick();
    EXPECT_TRUE(bare->InWorld());
}

TEST_F(EntityActionQueueGroupTest, TagsChangeOnlyWhereThereIsATagSet) {
    struct Case {
        // The call text is appended to both unit names. The cases depend on their order: the first
        // adds the tag, a repeat is refused, and removal works once. A different capital letter
        // does not match, and the bare unit answers false each time without an error.
        const char* call;
        bool fitted;
        bool bare;
    };
    EXPECT_TRUE(Is("fitted.HasTagSet and not bare.HasTagSet"));
    for (const Case& c : {Case{"AddTag('scout')", true, false}, Case{"AddTag('scout')", false, false},
                          Case{"HasTag('scout')", true, false}, Case{"HasTag('Scout')", false, false},
                          Case{"RemoveTag('scout')", true, false}, Case{"RemoveTag('scout')", false, false},
                          Case{"HasTag('scout')", false, false}}) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(Is(std::string("fitted.") + c.call), c.fitted);
        EXPECT_EQ(Is(std::string("bare.") + c.call), c.bare);
    }
}

TEST_F(EntityActionQueueGroupTest, TheTargetingLevelIsReadAndSetByName) {
    EXPECT_TRUE(Is("bare.AutoTargetLevelName == nil"));
    // Without a targeting component the assignment is ignored, even for an unknown name; on the
    // fitted unit an unknown name is an error.
    Run("bare.AutoTargetLevelName = 'no such level'");
    EXPECT_TRUE(Is("bare.AutoTargetLevelName == nil"));

    AutoTargetComponent& targeting = fitted->Get<AutoTargetComponent>();
    targeting.SetStance(1);
    EXPECT_EQ(Run("return fitted.AutoTargetLevelName").at(0).AsString(), "Retaliate");
    // Names are matched without regard to case, while reading gives the standard spelling:
    // 'aGGressive' sets stance 3 and comes back as "Aggressive".
    Run("fitted.AutoTargetLevelName = 'aGGressive'");
    EXPECT_EQ(targeting.Stance(), 3);
    EXPECT_EQ(Run("return fitted.AutoTargetLevelName").at(0).AsString(), "Aggressive");

    // The doubled backslash reaches Lua as an escape, so the name really ends in a line break. The
    // message must contain the name but not the break, and the stance must stay at 3.
    const std::vector<ScriptValue> failed =
        Run("local ok, e = pcall(function() fitted.AutoTargetLevelName = 'Calm\\n' end) return ok, tostring(e)");
    EXPECT_FALSE(failed.at(0).AsBoolean());
    const std::string message = failed.at(1).AsString();
    EXPECT_NE(message.find("Calm"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(targeting.Stance(), 3);
}

TEST_F(EntityActionQueueGroupTest, TheDisplayNameComesFromTheFirstNameConfiguration) {
    const std::vector<std::string> translations = {"names.ftl"};
    Veltor::Testing::MemoryFileSystem texts{{"names.ftl", "name-of-fitted = Scout Car\n"}};
    // The texts are loaded after the fixture has made the units, so the name has to be looked up
    // when the property is read, not when the unit is created.
    Localization::Shared().Initialize("en", translations, texts);
    EXPECT_TRUE(Is("bare.DisplayName == nil"));
    EXPECT_EQ(Run("return fitted.DisplayName").at(0).AsString(), "Scout Car");
}

} // namespace EntityActionQueueGroupTests
} // namespace Veltor::Common
