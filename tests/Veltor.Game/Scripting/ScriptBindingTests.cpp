/*
 * Describes a handful of C++ classes through TypeInfo, puts them in a registry and checks from Lua
 * what a ScriptContext makes of them. Some classes become global tables, others add members to
 * entities or participants, and a few are shaped so that building the context must fail. The
 * fixture owns the world, the registry, the script files and the printed lines; a test fills these
 * first, then calls MakeContext and runs chunks in the context's runtime. The last tests need no
 * context: they check the text made for described members and the lazy filter over objects.
 */
#include "Veltor.Game/Scripting/ScriptContext.h"

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Scripting/EntityScriptProperties.h"
#include "Veltor.Game/Scripting/ParticipantScriptProperties.h"
#include "Veltor.Game/Scripting/ScriptApiText.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptGlobalTable.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ranges>
#include <string>

namespace Veltor {
namespace ScriptBindingTests {

// A component and the configuration that makes it.
class ArmourComponent : public Object {
public:
    static const TypeInfo& StaticType() {
        // The static local makes the description run once, on the first call; later calls return
        // the same TypeInfo. The other classes here follow the same pattern.
        static const TypeInfo& info = TypeInfo::Describe<ArmourComponent>("ArmourComponent");
        return info;
    }
    // Being virtual, this gives code that holds only an Object the description of the actual
    // class.
    const TypeInfo& Type() const override { return StaticType(); }
};
class ArmourInfo : public ComponentConfig {
public:
    // Each call makes a new component that the caller owns; the init context is not needed.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<ArmourComponent>(); }
    static const TypeInfo& StaticType() {
        // RequiredComponentNames shows this type as "Armour", without the part before the dot and
        // without the Info ending, so a new name here changes what that test must expect.
        static const TypeInfo& info = TypeInfo::Describe<ArmourInfo>("Tests.ArmourInfo").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The table scripts know as Calc. Between them its members cover a default value, an optional
// parameter, a hidden method, a writable property and a read-only one.
class CalcTable : public ScriptGlobalTable {
public:
    explicit CalcTable(ScriptContext& context) : ScriptGlobalTable(context) {}
    // The address of a C++ constructor cannot be taken, so a static factory with the same
    // parameters is registered in its place.
    static std::unique_ptr<CalcTable> Make(ScriptContext& context) { return std::make_unique<CalcTable>(context); }
    int32_t Add(int32_t a, int32_t b) { return a + b; }
    std::string Repeat(std::string text, int32_t times, std::optional<int32_t> limit) {
        std::string out;
        // The empty limit is tested first, which keeps the dereference valid. With times 3 and
        // limit 2 the loop stops after two copies, "abab"; zero or negative times give an empty
        // string.
        for (int32_t i = 0; i < times && (!limit || i < *limit); ++i) out += text;
        return out;
    }
    // Has no effect of its own; it is there to be described and then kept from scripts by its
    // marker.
    void Hidden() {}
    int32_t Value() const { return value_; }
    // The parameter is an integer, so 41.9 from a script is stored as 41, and the test reads Value
    // + 1 as 42.
    void SetValue(int32_t v) { value_ = v; }
    int32_t Fixed() const { return 7; }
    static const TypeInfo& StaticType() {
        // The order of the calls matters. MethodMarker names no method and applies to the one
        // described just before it, here Hidden, and the API text test finds members by their
        // index in this order. Calc.Add(1) takes b from its default and gives 11, while times has
        // no default, so leaving it out is an error.
        static const TypeInfo& info =
            TypeInfo::Describe<CalcTable>("CalcTable")
                .Base<ScriptGlobalTable>()
                .Marker(ScriptGlobalNameMarker{"Calc"})
                .PublicConstructor(&CalcTable::Make)
                .Method("Add", &CalcTable::Add, {Param("a"), Param("b", 10)})
                .Method("Repeat", &CalcTable::Repeat,
                        {Param("text"), Param("times"), Param("limit", std::optional<int32_t>())})
                .Method("Hidden", &CalcTable::Hidden)
                .MethodMarker<ScriptHiddenMarker>()
                .Property("Value", &CalcTable::Value, &CalcTable::SetValue)
                .Property("Fixed", &CalcTable::Fixed);
        // Fixed is described with a getter alone, which is what makes assigning to it from a
        // script an error.
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Lives in the table object, so a value set by one chunk is still there for the next chunk in
    // the same context.
    int32_t value_ = 0;
};

// Two overloads of one name.
class OverloadTable : public ScriptGlobalTable {
public:
    explicit OverloadTable(ScriptContext& context) : ScriptGlobalTable(context) {}
    static std::unique_ptr<OverloadTable> Make(ScriptContext& c) { return std::make_unique<OverloadTable>(c); }
    int32_t One(int32_t a) { return a; }
    int32_t Two(int32_t a, int32_t b) { return a + b; }
    static const TypeInfo& StaticType() {
        // The C++ methods have different names, so their addresses need no cast; only the script
        // name "Do" is shared. Describing the type succeeds, and the clash is reported when a
        // context is built with it.
        static const TypeInfo& info = TypeInfo::Describe<OverloadTable>("OverloadTable")
                                          .Base<ScriptGlobalTable>()
                                          .Marker(ScriptGlobalNameMarker{"Over"})
                                          .PublicConstructor(&OverloadTable::Make)
                                          .Method("Do", &OverloadTable::One, {Param("a")})
                                          .Method("Do", &OverloadTable::Two, {Param("a"), Param("b")});
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// N picks the description: 0 has no global name, any other value has two. Each N is a type of its
// own with its own TypeInfo, so the two can be registered apart.
template <int N>
class NamelessTable : public ScriptGlobalTable {
public:
    explicit NamelessTable(ScriptContext& context) : ScriptGlobalTable(context) {}
    static std::unique_ptr<NamelessTable> Make(ScriptContext& c) { return std::make_unique<NamelessTable>(c); }
    static const TypeInfo& StaticType() {
        if constexpr (N == 0) {
            // The type of the builder depends on the template parameter, so the word template is
            // required before Base; without it the angle bracket would be read as a less-than
            // sign.
            static const TypeInfo& info = TypeInfo::Describe<NamelessTable>("NoNameTable")
                                              .template Base<ScriptGlobalTable>()
                                              .PublicConstructor(&NamelessTable::Make);
            return info;
        } else {
            static const TypeInfo& info = TypeInfo::Describe<NamelessTable>("TwoNamesTable")
                                              .template Base<ScriptGlobalTable>()
                                              .Marker(ScriptGlobalNameMarker{"A"})
                                              .Marker(ScriptGlobalNameMarker{"B"})
                                              .PublicConstructor(&NamelessTable::Make);
            return info;
        }
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Constructors that are not (ScriptContext&) alone: none of them builds the table.
template <int N>
class UnbuildableTable : public ScriptGlobalTable {
public:
    explicit UnbuildableTable(ScriptContext& context) : ScriptGlobalTable(context) {}
    // Only the parameter lists of the two factories matter: one asks for a number besides the
    // context, the other takes nothing. The null results are placeholders for a table.
    static std::unique_ptr<UnbuildableTable> MakeWithCount(ScriptContext&, int32_t) { return nullptr; }
    static std::unique_ptr<UnbuildableTable> MakeBare() { return nullptr; }
    static const TypeInfo& StaticType() {
        // Both variants carry exactly one global name, so the naming rule is met and the
        // constructor is what the context has to refuse.
        if constexpr (N == 0) {
            static const TypeInfo& info = TypeInfo::Describe<UnbuildableTable>("CountedTable")
                                              .template Base<ScriptGlobalTable>()
                                              .Marker(ScriptGlobalNameMarker{"Counted"})
                                              .PublicConstructor(&UnbuildableTable::MakeWithCount);
            return info;
        } else {
            static const TypeInfo& info = TypeInfo::Describe<UnbuildableTable>("BareTable")
                                              .template Base<ScriptGlobalTable>()
                                              .Marker(ScriptGlobalNameMarker{"Bare"})
                                              .PublicConstructor(&UnbuildableTable::MakeBare);
            return info;
        }
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Members for entities whose descriptor includes an ArmourInfo: the fixture's "tank" has one, its
// "player" does not. There is no marker for use after destruction, so a destroyed tank loses
// Armour.
class ArmourProperties : public EntityScriptProperties {
public:
    using EntityScriptProperties::EntityScriptProperties;
    static std::unique_ptr<ArmourProperties> Make(ScriptContext& c, SimEntity& e) {
        return std::make_unique<ArmourProperties>(c, e);
    }
    int32_t Armour() const { return 5; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ArmourProperties>("ArmourProperties")
                                          .Base<EntityScriptProperties>()
                                          .Marker(RequiresComponent<ArmourInfo>())
                                          .PublicConstructor(&ArmourProperties::Make)
                                          .Property("Armour", &ArmourProperties::Armour);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Requires no component, so every entity in these tests has its members, and the marker keeps them
// usable once the entity is destroyed.
class GeneralProperties : public EntityScriptProperties {
public:
    using EntityScriptProperties::EntityScriptProperties;
    static std::unique_ptr<GeneralProperties> Make(ScriptContext& c, SimEntity& e) {
        return std::make_unique<GeneralProperties>(c, e);
    }
    std::string Kind() const { return Self().DescriptorName(); }
    // Hands the entity itself back to the script, which lets tests compare a second route to it
    // with the registered global.
    SimEntity* Me() { return &Self(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<GeneralProperties>("GeneralProperties")
                                          .Base<EntityScriptProperties>()
                                          .Marker(UsableWhenDestroyedMarker{})
                                          .PublicConstructor(&GeneralProperties::Make)
                                          .Property("Kind", &GeneralProperties::Kind)
                                          .Method("Me", &GeneralProperties::Me);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The counterpart for participants: the factory takes a ParticipantObject in place of an entity,
// and no component is asked for.
class NameProperties : public ParticipantScriptProperties {
public:
    using ParticipantScriptProperties::ParticipantScriptProperties;
    static std::unique_ptr<NameProperties> Make(ScriptContext& c, ParticipantObject& p) {
        return std::make_unique<NameProperties>(c, p);
    }
    std::string Name() const { return Participant().InternalName(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NameProperties>("NameProperties")
                                          .Base<ParticipantScriptProperties>()
                                          .PublicConstructor(&NameProperties::Make)
                                          .Property("Name", &NameProperties::Name);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A plain described object for filters and listings.
class Unit : public Object {
public:
    Unit(std::string owner, int32_t level) : owner_(std::move(owner)), level_(level) {}
    std::string Owner() const { return owner_; }
    int32_t Level() const { return level_; }
    void Rename(std::string name) { owner_ = std::move(name); }
    static const TypeInfo& StaticType() {
        // Each text marker gives the words to show and then the place: "Level" is a property,
        // "Rename.name" a parameter of a method. The words replace only the type, so the parameter
        // reads "owner name name", with its own name last.
        static const TypeInfo& info = TypeInfo::Describe<Unit>("Unit")
                                          .Marker(ScriptTypeTextMarker("level number", "Level"))
                                          .Marker(ScriptParameterTextMarker("owner name", "Rename.name"))
                                          .Property("Owner", &Unit::Owner)
                                          .Property("Level", &Unit::Level)
                                          .Method("Rename", &Unit::Rename, {Param("name")});
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string owner_;
    int32_t level_;
};

// googletest builds a new fixture for each test, so types or files that one test adds do not reach
// the next.
class ScriptContextTest : public ::testing::Test {
protected:
    // The world is given a bare pointer to the lookup, so the fixture must keep the lookup itself.
    // "tank" and "player" differ only in the ArmourInfo, which is what decides whether Armour is
    // visible.
    ScriptContextTest() {
        table_.Set("tank", EntityDescriptor::FromConfigs("tank", {std::make_shared<ArmourInfo>()}));
        table_.Set("player", EntityDescriptor::FromConfigs("player", {}));
        lookup_ = std::make_unique<ReadOnlyLookup>(table_);
        world_.UseEntityDescriptors(lookup_.get());
        types_.Add<CalcTable>();
        types_.Add<ArmourProperties>();
        types_.Add<GeneralProperties>();
        types_.Add<NameProperties>();
    }

    // The named scripts are read from files_, so a test must put their text there before it calls
    // this; a name that is not in the map makes at() throw. The callbacks capture the fixture, so
    // a context must not outlive it.
    std::unique_ptr<ScriptContext> MakeContext(std::vector<std::string> files = {}) {
        ScriptContextOptions options;
        options.ReadFile = [this](std::string_view name) { return files_.at(std::string(name)); };
        // Log channels are accepted and ignored.
        options.OpenLogChannel = [](std::string_view, std::string_view) {};
        options.WriteOutput = [this](std::string_view line) { output_.emplace_back(line); };
        return std::make_unique<ScriptContext>(world_, nullptr, types_, std::move(files), std::move(options));
    }
    // Catches every standard exception, not only ScriptError, so an error thrown as another type
    // by a binding is also returned as text.
    std::string ErrorOf(ScriptContext& context, const std::string& code) {
        try {
            context.Runtime()->Run(code, "test");
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }

    // Members are destroyed in reverse order, so the world goes before the lookup it was given,
    // and the lookup before the table it was built from. Keep these three in this order.
    ReadOnlyLookup::Table table_;
    std::unique_ptr<ReadOnlyLookup> lookup_;
    SimulationWorld world_;
    TypeRegistry types_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> output_;
};

TEST_F(ScriptContextTest, GlobalTablesCallMethodsWithDefaultsAndProperties) {
    auto context = MakeContext();
    LuaRuntime& lua = *context->Runtime();
    EXPECT_EQ(lua.Run("return Calc.Add(1, 2)", "t")[0].AsNumber(), 3);
    EXPECT_EQ(lua.Run("return Calc.Add(1)", "t")[0].AsNumber(), 11);
    // Surplus arguments are ignored, even a string and a table that would fit no parameter.
    EXPECT_EQ(lua.Run("return Calc.Add(1, 2, 'extra', {})", "t")[0].AsNumber(), 3);
    EXPECT_EQ(lua.Run("return Calc.Repeat('ab', 3)", "t")[0].AsString(), "ababab");
    EXPECT_EQ(lua.Run("return Calc.Repeat('ab', 3, 2)", "t")[0].AsString(), "abab");
    EXPECT_NE(ErrorOf(*context, "Calc.Repeat('ab')").find("'times'"), std::string::npos);
    // The message counts arguments from 0, so this is the first one, a.
    EXPECT_NE(ErrorOf(*context, "Calc.Add('x')").find("Argument 0"), std::string::npos);
    lua.Run("Calc.Value = 41.9", "t");
    EXPECT_EQ(lua.Run("return Calc.Value + 1", "t")[0].AsNumber(), 42);
    EXPECT_NE(ErrorOf(*context, "Calc.Fixed = 1").find("read"), std::string::npos);
    EXPECT_NE(ErrorOf(*context, "Calc.Value = 'x'").find("ScriptString"), std::string::npos);
    // Value reads as a number, which cannot be called; the wording of the error is left open.
    EXPECT_NE(ErrorOf(*context, "Calc.Value()"), "(no error)");
    EXPECT_NE(ErrorOf(*context, "Calc.Hidden()").find("no member 'Hidden'"), std::string::npos);
    EXPECT_EQ(lua.Run("return tostring(Calc)", "t")[0].AsString(), "Table(Calc)");
}

TEST_F(ScriptContextTest, FilteredByScriptKeepsWhatThePredicateAcceptsInOrder) {
    auto context = MakeContext();
    LuaRuntime& lua = *context->Runtime();
    // The context owns its tables; this pointer is borrowed and good only while the context lives.
    CalcTable* calc = nullptr;
    for (const auto& table : context->GlobalTables())
        if (auto* c = dynamic_cast<CalcTable*>(table.get())) calc = c;
    ASSERT_NE(calc, nullptr);
    const std::vector<int32_t> values{5, 2, 8, 1, 3};
    // A null predicate means no filter, so the list comes back whole.
    EXPECT_EQ(calc->FilteredByScript(values, nullptr), values);
    struct Case {
        const char* Predicate;
        std::vector<int32_t> Kept;
    };
    // The result is judged by Lua's rules: 0 counts as true, and returning nothing counts as
    // false. So the second predicate drops only 8, for which it returns nothing. Of several
    // results the first decides, hence "false, true" keeps no element.
    for (const Case& c : {Case{"return function(v) return v > 2 end", {5, 8, 3}},
                          Case{"return function(v) if v ~= 8 then return 0 end end", {5, 2, 1, 3}},
                          Case{"return function(v) return false, true end", {}}, Case{"return function() end", {}}}) {
        // The values returned by Run are gone at the end of this statement, so the predicate takes
        // a reference of its own, which each round gives back with Dispose.
        ScriptFunction predicate = ScriptFunction::CopyReference(lua.Run(c.Predicate, "t")[0]);
        EXPECT_EQ(calc->FilteredByScript(values, &predicate), c.Kept) << c.Predicate;
        predicate.Dispose();
    }
    ScriptFunction failing =
        ScriptFunction::CopyReference(lua.Run("return function(v) error('bad ' .. v) end", "t")[0]);
    // An error raised inside the predicate comes out of the C++ filter as a ScriptError; it is not
    // taken for a refusal of the element.
    EXPECT_THROW(calc->FilteredByScript(values, &failing), ScriptError);
    failing.Dispose();
}

TEST_F(ScriptContextTest, SandboxKeepsOnlyTheListedGlobals) {
    auto context = MakeContext();
    LuaRuntime& lua = *context->Runtime();
    for (const char* name : {"io", "os", "package", "require", "debug", "dofile", "loadfile", "load", "collectgarbage",
                             "setmetatable", "getmetatable", "rawset", "_G", "coroutine"})
        EXPECT_TRUE(lua.GetGlobal(name).IsNil()) << name;
    // Methods on string values still work although some entries of the string table are removed.
    EXPECT_TRUE(
        lua.Run("return string.dump == nil and string.rep == nil and ('x'):upper() == 'X'", "t")[0].AsBoolean());
    EXPECT_EQ(lua.Run("return OneMillion", "t")[0].AsNumber(), 1000000);
    EXPECT_EQ(lua.Run("return EngineVersion", "t")[0].AsString(), "Veltor");
    // Each chunk uses a function the sandbox leaves out, so the attempt itself must raise an
    // error.
    for (const char* escape : {"os.execute('true')", "io.open('/etc/passwd')", "require('os')",
                               "return load('\\27Lua')", "return string.dump(print)", "dofile('/etc/passwd')"})
        EXPECT_NE(ErrorOf(*context, escape), "(no error)") << escape;
    lua.Run("print('hello', 3)", "t");
    // Stops the test on an empty list, since back() below needs at least one line.
    ASSERT_FALSE(output_.empty());
    EXPECT_EQ(output_.back(), "[lua] hello\t3");
    // Memory beyond the allowance fails; the context's state holds.
    EXPECT_THROW(
        lua.Run("local t = {} for i = 1, 200 do t[i] = ('x'):upper() .. string.format('%099999d', i) end", "big"),
        ScriptError);
}

TEST_F(ScriptContextTest, RegisterGlobalRefusesASecondValueOfOneName) {
    auto context = MakeContext();
    context->RegisterGlobal("Answer", ScriptValue::Integer(42));
    EXPECT_THROW(context->RegisterGlobal("Answer", ScriptValue::Integer(1)), ScriptError);
    // Global tables take their names while the context is built, so Calc is already in use here.
    EXPECT_THROW(context->RegisterGlobal("Calc", ScriptValue::Integer(1)), ScriptError);
    // A refused registration leaves the first value in place.
    EXPECT_EQ(context->Runtime()->GetGlobal("Answer").AsNumber(), 42);
}

TEST_F(ScriptContextTest, ScriptsRunWorldLoadedAndTickUntilAFatalError) {
    // Both files share one set of globals: the Tick of b.lua counts in the variable that a.lua
    // sets.
    files_["a.lua"] = "ticks = 0 loaded = false function WorldLoaded() loaded = true end";
    files_["b.lua"] = "function Tick() ticks = ticks + 1 if ticks == 2 then error('tick broke') end end";
    auto context = MakeContext({"a.lua", "b.lua"});
    LuaRuntime& lua = *context->Runtime();
    context->WorldLoaded();
    EXPECT_TRUE(lua.GetGlobal("loaded").AsBoolean());
    context->Tick();
    try {
        // The second tick raises ticks to 2 and then fails. Tick lets the error out, and it is the
        // caller who hands it to FatalError.
        context->Tick();
        FAIL() << "the tick error did not propagate";
    } catch (const ScriptError& e) {
        context->FatalError(e);
    }
    EXPECT_TRUE(context->FatalErrorOccurred());
    EXPECT_NE(context->FatalErrorText().find("tick broke"), std::string::npos);
    // After a fatal error the script function is no longer called, so ticks stays at 2.
    context->Tick();
    EXPECT_EQ(lua.GetGlobal("ticks").AsNumber(), 2);
    // Set back to false so that a second run of the script's WorldLoaded would show.
    lua.Run("loaded = false", "t");
    context->WorldLoaded();
    EXPECT_FALSE(lua.GetGlobal("loaded").AsBoolean());
    // The frame end ends the game: a world without a session fails to ask
    // for the pause that ending the game begins with, which shows the task ran.
    EXPECT_THROW(world_.Tick(), NullReferenceError);
    // A second Dispose must do no harm. The check after it still uses the runtime, so the object
    // has to outlive Dispose and only be marked as closed.
    context->Dispose();
    context->Dispose();
    EXPECT_TRUE(lua.IsDisposed());
}

TEST_F(ScriptContextTest, PassesEngineFunctionsToScriptsAndHasNoRendererWhenNoneIsShown) {
    auto context = MakeContext();
    EXPECT_EQ(context->Renderer(), nullptr);
    // An engine function gets its arguments as a span and returns its results as a list, so it can
    // return none or several.
    context->RegisterGlobal("Twice", context->CreateFunction([](LuaRuntime&, std::span<ScriptValue> args) {
        return std::vector<ScriptValue>{ScriptValue::Integer(static_cast<int64_t>(args[0].AsNumber()) * 2)};
    }));
    EXPECT_EQ(context->Runtime()->Run("return Twice(21)", "t")[0].AsNumber(), 42);
}

TEST_F(ScriptContextTest, ATickGlobalThatIsNoFunctionCountsAsNone) {
    files_["t.lua"] = "Tick = 5";
    auto context = MakeContext({"t.lua"});
    EXPECT_NO_THROW(context->Tick()); // a number is not called
    EXPECT_FALSE(context->FatalErrorOccurred());
    // The tick function is the one the scripts left after loading: none
    // here, so a function set later is not called either ...
    context->Runtime()->Run("Tick = function() ticked = true end", "later.lua");
    context->Tick();
    EXPECT_TRUE(context->Runtime()->GetGlobal("ticked").IsNil());
    // ... while one the scripts defined is.
    files_["f.lua"] = "function Tick() ticked = true end";
    auto ticking = MakeContext({"f.lua"});
    ticking->Tick();
    EXPECT_TRUE(ticking->Runtime()->GetGlobal("ticked").AsBoolean());
}

TEST_F(ScriptContextTest, GlobalTablesMustBeNamedOnceAndHaveOneMemberPerName) {
    // The type joins the fixture's own registry, so the next context built from it has to fail.
    types_.Add<OverloadTable>();
    try {
        MakeContext();
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("two members named 'Do'"), std::string::npos) << e.what();
    }
    // Registries with a single type each, so the error can come from no other table. Unlike the
    // doubled member name, a missing or second global name is an InvalidOperationError.
    TypeRegistry none;
    none.Add<NamelessTable<0>>();
    // No file names are passed to these contexts, so the options can do without a ReadFile
    // callback.
    ScriptContextOptions quiet;
    quiet.OpenLogChannel = [](std::string_view, std::string_view) {};
    EXPECT_THROW(ScriptContext(world_, nullptr, none, {}, quiet), InvalidOperationError);
    TypeRegistry two;
    two.Add<NamelessTable<1>>();
    EXPECT_THROW(ScriptContext(world_, nullptr, two, {}, quiet), InvalidOperationError);
}

TEST_F(ScriptContextTest, AGlobalTableNeedsAConstructorTakingOnlyTheContext) {
    ScriptContextOptions quiet;
    quiet.OpenLogChannel = [](std::string_view, std::string_view) {};
    TypeRegistry counted;
    counted.Add<UnbuildableTable<0>>();
    TypeRegistry bare;
    bare.Add<UnbuildableTable<1>>();
    // The pairs hold pointers, so the loop copies no registry.
    for (auto [registry, name] : {std::pair{&counted, "CountedTable"}, std::pair{&bare, "BareTable"}}) {
        try {
            ScriptContext(world_, nullptr, *registry, {}, quiet);
            ADD_FAILURE() << name;
        } catch (const InvalidOperationError& e) {
            // The message must give the name of the C++ type: the global name "Counted" alone
            // would not satisfy the search for "CountedTable".
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST_F(ScriptContextTest, EntitiesShowTheirBindingClassesAndLoseUnmarkedOnesWhenDestroyed) {
    auto context = MakeContext();
    TypeIndexedSet noInits;
    // The test holds the entities by shared_ptr, so the objects stay alive after Destroy and the
    // script global still has something to refer to.
    std::shared_ptr<SimEntity> tank = world_.CreateEntityInWorld("tank", noInits);
    std::shared_ptr<SimEntity> plain = world_.CreateEntityInWorld("player", noInits);
    context->RegisterGlobal("tank", tank.get());
    context->RegisterGlobal("plain", plain.get());
    LuaRuntime& lua = *context->Runtime();
    EXPECT_EQ(lua.Run("return tank.Armour", "t")[0].AsNumber(), 5);
    EXPECT_EQ(lua.Run("return tank.Kind", "t")[0].AsString(), "tank");
    EXPECT_TRUE(lua.Run("return tank.Me() == tank and tank ~= plain", "t")[0].AsBoolean());
    // "player" was described without components, so Armour is not among its members at all, which
    // is a different error from the one for a destroyed tank.
    EXPECT_NE(ErrorOf(*context, "return plain.Armour").find("no script member 'Armour'"), std::string::npos);
    EXPECT_EQ(ScriptContext::RequiredComponentNames(ArmourProperties::StaticType()),
              std::vector<std::string>{"Armour"});

    tank->Destroy();
    world_.Tick();
    std::string gone = ErrorOf(*context, "return tank.Armour");
    EXPECT_NE(gone.find("(dead)"), std::string::npos) << gone;
    // Kind comes from the class marked as usable after destruction, so the same global still
    // answers.
    EXPECT_EQ(lua.Run("return tank.Kind", "t")[0].AsString(), "tank");
}

TEST_F(ScriptContextTest, AnEntityHasOneWrapperSoTablesKeyedByItFindItAgain) {
    auto context = MakeContext();
    TypeIndexedSet noInits;
    std::shared_ptr<SimEntity> tank = world_.CreateEntityInWorld("tank", noInits);
    LuaRuntime& lua = *context->Runtime();
    context->RegisterGlobal("tank", tank.get());
    // Converts the same entity a second time by hand, apart from the conversion made when the
    // global was registered.
    ScriptValue again = ScriptValueConversions::ToScriptValue(tank.get(), lua, context.get());
    lua.SetGlobal("again", again);
    EXPECT_TRUE(again.SameAs(lua.GetGlobal("tank")));
    // Lua looks up table keys by raw identity and ignores __eq, so a second wrapper that merely
    // compared equal would miss the entry.
    EXPECT_TRUE(
        lua.Run("local seen = {[tank] = 1}; return seen[tank.Me()] == 1 and seen[again] == 1", "t")[0].AsBoolean());
}

TEST_F(ScriptContextTest, ParticipantsShowTheirBindingClasses) {
    ParticipantSetup setup;
    setup.InternalName = "Multi0";
    // Declared before the context and therefore destroyed after it, so the global p does not
    // outlast the participant.
    auto participant = std::make_unique<ParticipantObject>(world_, setup);
    auto context = MakeContext();
    context->RegisterGlobal("p", participant.get());
    EXPECT_EQ(context->Runtime()->Run("return p.Name", "t")[0].AsString(), "Multi0");
    EXPECT_NE(ErrorOf(*context, "return p.Missing").find("no script member 'Missing'"), std::string::npos);
}

TEST(ScriptApiTextTest, DescribesMembersCompactly) {
    const TypeInfo& t = CalcTable::StaticType();
    EXPECT_EQ(ScriptApiText::DescribeMember(t.Methods()[0]), "int Add(int a, int b = 10)");
    // An optional parameter shows as "int?", and its empty default as nil.
    EXPECT_EQ(ScriptApiText::DescribeMember(t.Methods()[1]), "string Repeat(string text, int times, int? limit = nil)");
    // The marker hides the method from scripts, yet its text can still be made from the
    // description.
    EXPECT_EQ(ScriptApiText::DescribeMember(t.Methods()[2]), "void Hidden()");
    EXPECT_EQ(ScriptApiText::DescribeMember(t.Properties()[0]), "int Value { get; set; }");
    EXPECT_EQ(ScriptApiText::DescribeMember(t.Properties()[1]), "int Fixed { get; }");
    // Marked members show the marked type texts.
    const TypeInfo& u = Unit::StaticType();
    EXPECT_EQ(ScriptApiText::DescribeMember(u.Properties()[0]), "string Owner { get; }");
    EXPECT_EQ(ScriptApiText::DescribeMember(u.Properties()[1]), "level number Level { get; }");
    EXPECT_EQ(ScriptApiText::DescribeMember(u.Methods()[0]), "void Rename(owner name name)");
}

TEST(ScriptBindingFilterTest, FilterWhenKeepsElementsWhosePropertyReadsAsTheValue) {
    std::vector<std::shared_ptr<Unit>> units = {std::make_shared<Unit>("red", 1), std::make_shared<Unit>("blue", 2),
                                                std::make_shared<Unit>("red", 2)};
    // The key is optional: with none the filter keeps all elements, and with a name the elements
    // lack it keeps none.
    auto levelsOf = [&](std::string value, std::optional<std::string> key) {
        std::vector<int32_t> levels;
        for (const std::shared_ptr<Unit>& u : ScriptBinding::FilterWhen(units, value, key))
            levels.push_back(u->Level());
        return levels;
    };
    struct Case {
        const char* Value;
        std::optional<std::string> Key;
        std::vector<int32_t> Levels;
    };
    // The property is compared as text, so "2" matches the integer Level of the second and third
    // unit.
    for (const Case& c : std::vector<Case>{{"red", "Owner", {1, 2}},
                                           {"2", "Level", {2, 2}},
                                           {"red", "Missing", {}},
                                           {"anything", std::nullopt, {1, 2, 2}}})
        EXPECT_EQ(levelsOf(c.Value, c.Key), c.Levels) << c.Value;

    // Lazily: an element is tested when the walk reaches it.
    int tested = 0;
    // A counting walk of its own (clang 14 cannot build libstdc++'s transform view).
    auto walk = [&]() -> Generator<std::shared_ptr<Unit>> {
        // The coroutine reaches units and tested through the lambda's captures, so the lambda must
        // live as long as the walk; a temporary lambda would leave it with dangling references.
        for (const std::shared_ptr<Unit>& u : units) {
            ++tested;
            co_yield u;
        }
    };
    auto filtered = ScriptBinding::FilterWhen(walk(), "blue", std::optional<std::string>("Owner"));
    // Building the filter does not start the walk.
    EXPECT_EQ(tested, 0);
    auto it = filtered.begin();
    EXPECT_EQ((*it)->Owner(), "blue");
    // begin() goes on to the first match: "red" is tested and dropped, "blue" is kept, and the
    // third unit has not been reached.
    EXPECT_EQ(tested, 2);
}

} // namespace ScriptBindingTests
} // namespace Veltor
