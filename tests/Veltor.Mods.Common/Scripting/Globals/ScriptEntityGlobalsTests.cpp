/*
 * Exercises the Entity script table: how it turns Lua values into entity inits, how Create hands
 * them to the world, and what it reports about build times, costs and names. The fixture describes
 * a few entity types, puts init classes in the map's type registry and the table class in a
 * registry of its own, then opens a script context with some globals for scripts to use.
 * Conversion tests call CreateInitValue on the C++ table directly, while the others run Lua.
 * Entity types must be described before the rules start, and the context must be disposed before
 * the world goes.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptEntityGlobals.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/FieldsInit.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Data/SlotInit.h"
#include "Veltor.Mods.Common/Data/SpawnValues.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"
#include "Veltor.Mods.Common/Production/PriceConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"

#include "../../Helpers/RulesWorld.h"

#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptEntityGlobalsTests {

// A fields init scripts fill from a table.
class CargoSpecInit final : public FieldsInit {
public:
    // The field names given to the type description are the keys a script table uses, so { Count =
    // 3 } lands in Count; a key with no such field raises.
    int32_t Count = 0;
    std::string Label;
    static std::unique_ptr<Object> CreateEmpty() { return std::make_unique<CargoSpecInit>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CargoSpecInit>("CargoSpecInit")
                                          .Base<FieldsInit>()
                                          .Field("Count", &CargoSpecInit::Count)
                                          .Field("Label", &CargoSpecInit::Label)
                                          .Factory(&CargoSpecInit::CreateEmpty);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Registered under an init's name, but no init: never made.
class DecoyInit final : public Object {
public:
    static std::unique_ptr<Object> CreateEmpty() { return std::make_unique<DecoyInit>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DecoyInit>("DecoyInit").Factory(&DecoyInit::CreateEmpty);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Lua passes plain numbers for this type, 2 for Deep, so changing the values changes what those
// scripts mean.
enum class DrillDepth : uint8_t { Surface = 0, Shallow = 1, Deep = 2 };

// An init with several one-value initialise operations; each notes that it
// ran, so a test sees which one made the init and that no other was tried.
class DrillSpecInit final : public EntityInit {
public:
    std::vector<std::string> Ran;
    std::string Text;
    int32_t Count = 0;
    DrillDepth Depth = DrillDepth::Surface;

    void InitializeText(const std::string& text) {
        Ran.push_back("text");
        Text = text;
    }
    void InitializeCount(int32_t count) {
        Ran.push_back("count");
        Count = count;
    }
    void InitializeCountAgain(int32_t count) {
        Ran.push_back("count again");
        Count = count;
    }
    void InitializeDepth(DrillDepth depth) {
        Ran.push_back("depth");
        Depth = depth;
    }
    TextNode Save() const override { return TextNode(); }
    static std::unique_ptr<Object> CreateEmpty() { return std::make_unique<DrillSpecInit>(); }
    static const TypeInfo& StaticType() {
        using T = DrillSpecInit;
        // The order of these entries is the order in which they are tried. Text comes first and
        // refuses a number, then count takes it, so 7 never reaches count again or depth.
        // InitializeLater shares its function with count but has another name, so it must not be
        // picked up. The entries registered as non-public are tried like the public ones.
        static const TypeInfo& info = TypeInfo::Describe<T>("DrillSpecInit")
                                          .Base<EntityInit>()
                                          .NonPublicMethod("Initialize", &T::InitializeText, {Param("text")})
                                          .Method("Initialize", &T::InitializeCount, {Param("count")})
                                          .Method("Initialize", &T::InitializeCountAgain, {Param("count")})
                                          .Method("InitializeLater", &T::InitializeCount, {Param("count")})
                                          .NonPublicMethod("Initialize", &T::InitializeDepth, {Param("depth")})
                                          .Factory(&T::CreateEmpty);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A duration of -1 asks for the build time to be worked out from the price. percent scales that
// time, and queues names the queue kinds that may build the type.
std::shared_ptr<ProducibleConfig> Buildable(int32_t duration, int32_t percent, std::set<std::string> queues) {
    auto config = std::make_shared<ProducibleConfig>();
    config->BuildDuration = duration;
    config->BuildDurationPercent = percent;
    config->QueueTypes = std::move(queues);
    return config;
}

std::shared_ptr<PriceConfig> Price(int32_t cost) {
    auto config = std::make_shared<PriceConfig>();
    config->Cost = cost;
    return config;
}

std::shared_ptr<ProductionQueueConfig> Queue(std::string kind, int32_t percent) {
    auto config = std::make_shared<ProductionQueueConfig>();
    config->QueueKind = std::move(kind);
    config->QueueTimePercent = percent;
    return config;
}

// A 16 x 16 world with a few entity types and the table published as
// Entity; the map's inits plus the two test classes.
class ScriptEntityGlobalsTest : public ::testing::Test {
protected:
    ScriptEntityGlobalsTest() {
        rules.mapSize = 16;
        rules.bounds = "1,1,14,14";
        rules.AddDescriptor("plain", {});
        auto name = std::make_shared<ViewerNameComponentConfig>();
        name->Name = "unit-scout";
        // Each type serves a case of BuildTime: scout takes its time from its price, tank has its
        // own time and two queue kinds, unqueued names a kind that no queue offers, and free has
        // neither a time nor a price.
        rules.AddDescriptor("scout", {Buildable(-1, 100, {"vehicle"}), Price(500), name});
        rules.AddDescriptor("tank", {Buildable(300, 150, {"vehicle", "armour"})});
        rules.AddDescriptor("unqueued", {Buildable(300, 100, {"nowhere"})});
        rules.AddDescriptor("free", {Buildable(-1, 100, {"vehicle"})});
        // Armour is listed before vehicle, and that order decides which queue a tank uses when the
        // script names none.
        rules.AddDescriptor("factory", {Queue("armour", 80), Queue("vehicle", 50)});
        rules.Start();
        // The map gives out its registry as const, so the cast is needed to add the inits that
        // CreateInitValue looks up by name. The script table goes into the separate registry
        // below, which the context is given.
        auto& initTypes = const_cast<TypeRegistry&>(rules.World().Map()->Content().ObjectTypes());
        initTypes.Add<LocationInit>();
        initTypes.Add<CenterPositionInit>();
        initTypes.Add<CargoSpecInit>();
        initTypes.Add<DecoyInit>();
        initTypes.Add<DrillSpecInit>();
        initTypes.Add<HealthInit>();
        initTypes.Add<FacingInit>();
        initTypes.Add<SlotInit>();
        types.Add<ScriptEntityGlobals>();
        ScriptContextOptions options;
        // These hooks do nothing, so the tests read no files and write no log or output.
        options.ReadFile = [](std::string_view) { return std::string(); };
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [](std::string_view) {};
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  std::move(options));
        context->RegisterGlobal("ally", rules.ally);
        // Lua has no literals for cells, angles or participants, so the typed values that inits
        // need are published as globals.
        context->RegisterGlobal("cell", PackedCell(3, 4));
        context->RegisterGlobal("facing", TurnAngle(384));
        // Only one table class was registered, so it is the first entry. The pointer does not own
        // the table and must not be used once the context is gone.
        table = dynamic_cast<ScriptEntityGlobals*>(context->GlobalTables().at(0).get());
    }
    // Runs before the members are destroyed, so the context is shut down while the world it was
    // built over still exists.
    ~ScriptEntityGlobalsTest() override { context->Dispose(); }

    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    std::string ErrorOf(const std::string& code) {
        try {
            Run(code);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }
    // Skips Entity.Create and converts a single value, so no entity is made and a ScriptError
    // reaches the test as it was thrown.
    std::shared_ptr<EntityInit> InitOf(const std::string& key, const std::string& valueCode) {
        return table->CreateInitValue(key, Run("return " + valueCode).at(0));
    }
    // Leaves the pointer null and records a failure when the first result is no entity; callers
    // assert on null before they use it.
    SimEntity* EntityOf(const std::string& code) {
        ScriptValue value = Run(code).at(0);
        SimEntity* entity = nullptr;
        EXPECT_TRUE(ScriptValueConversions::TryGetHostValueAs(value, entity)) << code;
        return entity;
    }

    Testing::RulesWorld rules;
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
    ScriptEntityGlobals* table = nullptr;
};

TEST_F(ScriptEntityGlobalsTest, InitValuesAreMadeByTheirConstructorsOrFromTables) {
    // A qualified key makes the same class and keeps the qualifier; the
    // constructors are tried in listed order (participant, then name).
    auto owner = std::dynamic_pointer_cast<OwnerInit>(InitOf("Owner", "ally"));
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->Owner(), rules.ally);
    EXPECT_EQ(owner->InstanceName, "");
    // Only the part between the first and the second @ is kept: Owner@left@x gives left, and x is
    // dropped.
    auto qualified = std::dynamic_pointer_cast<OwnerInit>(InitOf("Owner@left@x", "ally"));
    ASSERT_NE(qualified, nullptr);
    EXPECT_EQ(qualified->InstanceName, "left");
    // A string is no participant, so the first constructor does not fit and the second takes it as
    // a name; the owner itself stays null.
    auto named = std::dynamic_pointer_cast<OwnerInit>(InitOf("Owner", "'Multi2'"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->Owner(), nullptr);
    EXPECT_EQ(named->InternalName, "Multi2");
    auto location = std::dynamic_pointer_cast<LocationInit>(InitOf("Location", "cell"));
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->Value(), PackedCell(3, 4));

    auto cargo = std::dynamic_pointer_cast<CargoSpecInit>(InitOf("CargoSpec@hold", "{ Count = 3, Label = 'ore' }"));
    ASSERT_NE(cargo, nullptr);
    EXPECT_EQ(cargo->Count, 3);
    EXPECT_EQ(cargo->Label, "ore");
    EXPECT_EQ(cargo->InstanceName, "hold");

    // The expected text is a piece of the error: the key or field at fault, the type that would
    // have been accepted, or the refused number. 2147483648 is one past the largest int32 and
    // wraps to -2147483648, so the error shows the wrapped number.
    const struct {
        const char* key;
        const char* value;
        const char* expected;
    } failures[] = {
        {"Nonsense", "1", "'Nonsense'"},
        {"Decoy", "1", "'Decoy'"}, // registered, but not an init class
        {"CargoSpec", "{ Weight = 3 }", "'Weight'"},
        {"CargoSpec", "{ Count = 'many' }", "Count"},
        {"Location", "'here'", "PackedCell"},
        {"Owner", "nil", "ParticipantObject"},
        // A value the init's own operation refuses: out of the slot range,
        // also where the number wraps to the smallest int32.
        {"Slot", "256", "256"},
        {"Slot", "2147483648", "-2147483648"},
    };
    for (const auto& failure : failures) {
        try {
            InitOf(failure.key, failure.value);
            ADD_FAILURE() << failure.key << " " << failure.value;
        } catch (const ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(failure.expected), std::string::npos) << error.what();
        }
    }
}

TEST_F(ScriptEntityGlobalsTest, InitValuesTakeTheFirstInitialiseOperationTheValueConvertsTo) {
    // Listed order: text, count, count again, depth; a number is no text,
    // and of the two count operations only the first runs.
    const struct {
        const char* value;
        std::vector<std::string> ran;
        int32_t count;
        DrillDepth depth;
    } cases[] = {
        {"7", {"count"}, 7, DrillDepth::Surface},
        {"'deep'", {"text"}, 0, DrillDepth::Surface},
    };
    // The string 'deep' leaves Depth at Surface: the text operation is listed first and takes it,
    // so it is never tried as a depth.
    for (const auto& c : cases) {
        auto drill = std::dynamic_pointer_cast<DrillSpecInit>(InitOf("DrillSpec@bit", c.value));
        ASSERT_NE(drill, nullptr) << c.value;
        EXPECT_EQ(drill->Ran, c.ran) << c.value;
        EXPECT_EQ(drill->Count, c.count) << c.value;
        EXPECT_EQ(drill->Depth, c.depth) << c.value;
        EXPECT_EQ(drill->InstanceName, "bit") << c.value;
    }
    // No operation takes a boolean: the error lists every accepted type.
    try {
        InitOf("DrillSpec", "true");
        ADD_FAILURE() << "a boolean made a drill spec";
    } catch (const ScriptError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("ScriptBoolean"), std::string::npos) << text;
        EXPECT_NE(text.find("DrillDepth"), std::string::npos) << text;
        EXPECT_NE(text.find("String"), std::string::npos) << text;
    }

    // The value inits of the rules are made through their own operation.
    auto health = std::dynamic_pointer_cast<HealthInit>(InitOf("Health", "50"));
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->Percent(), 50);
    EXPECT_EQ(health->Value(), 50); // the class's own override ran
    auto facing = std::dynamic_pointer_cast<FacingInit>(InitOf("Facing", "facing"));
    ASSERT_NE(facing, nullptr);
    EXPECT_EQ(facing->Value(), TurnAngle(384));
}

// An enumeration argument takes a number through its underlying type.
class EnumOnlyInit final : public EntityInit {
public:
    DrillDepth Depth = DrillDepth::Surface;
    // Declaring this overload hides the base class's Initialize, and the using line makes it
    // visible again. The cast in the type description then has to say which overload is meant.
    void Initialize(DrillDepth depth) { Depth = depth; }
    using EntityInit::Initialize;
    TextNode Save() const override { return TextNode(); }
    static std::unique_ptr<Object> CreateEmpty() { return std::make_unique<EnumOnlyInit>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<EnumOnlyInit>("EnumOnlyInit")
                .Base<EntityInit>()
                .NonPublicMethod("Initialize",
                                 static_cast<void (EnumOnlyInit::*)(DrillDepth)>(&EnumOnlyInit::Initialize),
                                 {Param("depth")})
                .Factory(&EnumOnlyInit::CreateEmpty);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST_F(ScriptEntityGlobalsTest, EnumerationInitsTakeNumbers) {
    // Added only now, after the world and the context were made, so the lookup has to read the
    // registry at the time of the call.
    const_cast<TypeRegistry&>(rules.World().Map()->Content().ObjectTypes()).Add<EnumOnlyInit>();
    auto deep = std::dynamic_pointer_cast<EnumOnlyInit>(InitOf("EnumOnly", "2"));
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->Depth, DrillDepth::Deep);
    // With no text operation to take it, the string fails: names of enumerators are not looked up.
    EXPECT_THROW(InitOf("EnumOnly", "'deep'"), ScriptError);
}

TEST_F(ScriptEntityGlobalsTest, CreateBuildsEveryInitBeforeTheWorldIsAsked) {
    // Asking for the next ID uses one up, so the second call at the end expects before + 1. One
    // entity made by the failing calls would push it to before + 2.
    const uint32_t before = rules.World().NextEntityId();
    EXPECT_NE(ErrorOf("Entity.Create('plain', true, { Location = cell })").find("Owner"), std::string::npos);
    EXPECT_NE(ErrorOf("Entity.Create('plain', true, { Owner = ally, Location = 'x' })").find("Location"),
              std::string::npos);
    // An empty qualifier counts as none, so Owner and Owner@ are the same key twice, and the error
    // names both.
    const std::string twice = ErrorOf("Entity.Create('plain', true, { Owner = ally, ['Owner@'] = ally })");
    EXPECT_NE(twice.find("'Owner'"), std::string::npos) << twice;
    EXPECT_NE(twice.find("'Owner@'"), std::string::npos) << twice;
    // The keys are walked in the order every peer shares, whatever order
    // the table was built in.
    EXPECT_EQ(ErrorOf("local t = {} t['Owner@'] = ally t.Owner = ally Entity.Create('plain', true, t)"), twice);
    // Two instances of one init class: the world takes one of each.
    EXPECT_EQ(ErrorOf("Entity.Create('plain', true, { Owner = ally, ['Owner@a'] = ally })"),
              "The init keys 'Owner' and 'Owner@a' give two inits of the kind 'OwnerInit'.");
    EXPECT_EQ(ErrorOf("Entity.Create('nothing', true, { Owner = ally })"), "Unknown entity type 'nothing'.");
    EXPECT_EQ(rules.World().NextEntityId(), before + 1); // no entity took an ID
}

TEST_F(ScriptEntityGlobalsTest, CreateAddsToTheWorldAfterTheFrameWhenAsked) {
    // With false the entity exists and has its owner but stays out of the world, even after a
    // tick. With true it goes in during the next Tick and not inside the call, so both are outside
    // at first.
    SimEntity* kept = EntityOf("kept = Entity.Create('plain', false, { Owner = ally, Location = cell }) return kept");
    SimEntity* added = EntityOf("added = Entity.Create('plain', true, { Location = cell, Owner = ally }) return added");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(kept->Owner(), rules.ally);
    EXPECT_FALSE(kept->InWorld());
    EXPECT_FALSE(added->InWorld());
    rules.World().Tick();
    EXPECT_FALSE(kept->InWorld());
    EXPECT_TRUE(added->InWorld());
}

TEST_F(ScriptEntityGlobalsTest, TypeFactsComeFromTheRules) {
    // For a tank 300 x 150% makes 450; armour's 80% of that is 360 and vehicle's 50% is 225. A
    // type that is not buildable, or has neither a time nor a price, gives 0 rather than an error.
    const struct {
        const char* call;
        int32_t expected;
    } times[] = {
        {"Entity.BuildTime('plain')", 0},             // not buildable
        {"Entity.BuildTime('scout')", 250},           // cost 500 x 100% x 50%
        {"Entity.BuildTime('free')", 0},              // -1 and no price
        {"Entity.BuildTime('tank')", 360},            // first queue of the rules that builds it: armour
        {"Entity.BuildTime('tank', 'vehicle')", 225}, // 300 x 150% x 50%
        {"Entity.Cost('scout')", 500},
        // Looked up as Create looks a type up: the name in any letter case.
        {"Entity.BuildTime('Scout')", 250},
        {"Entity.Cost('SCOUT')", 500},
    };
    for (const auto& time : times) EXPECT_EQ(Run("return " + std::string(time.call)).at(0).AsNumber(), time.expected);
    EXPECT_EQ(Run("return Entity.DescribingValue('scout')").at(0).AsString(), "unit-scout");
    EXPECT_EQ(Run("return Entity.DescribingValue('Scout')").at(0).AsString(), "unit-scout");
    EXPECT_TRUE(Run("return Entity.DescribingValue('tank')").at(0).IsNil());

    // The three functions share one message for an unknown type, so the later two are compared
    // with the first in full.
    const std::string unknown = ErrorOf("Entity.Cost('nothing')");
    EXPECT_NE(unknown.find("'nothing'"), std::string::npos);
    EXPECT_EQ(ErrorOf("Entity.BuildTime('nothing')"), unknown);
    EXPECT_EQ(ErrorOf("Entity.DescribingValue('nothing')"), unknown);
    // A missing price is an error when the cost itself is asked for, whereas BuildTime turns it
    // into 0 for the type free.
    EXPECT_NE(ErrorOf("Entity.Cost('tank')").find("'tank'"), std::string::npos);
    // A build time needs a queue that fits: no queue is of the kind nowhere, and navy is not among
    // the tank's kinds, so both raise and name what did not match.
    EXPECT_NE(ErrorOf("Entity.BuildTime('unqueued')").find("'unqueued'"), std::string::npos);
    EXPECT_NE(ErrorOf("Entity.BuildTime('tank', 'navy')").find("'navy'"), std::string::npos);
}

} // namespace ScriptEntityGlobalsTests
} // namespace Veltor::Common
