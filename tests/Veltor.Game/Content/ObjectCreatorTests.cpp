/*
 * Checks how ObjectCreator turns class names from content into objects. A registry maps module
 * names to registration functions, and a manifest built in memory lists which modules a creator
 * may search besides the engine's. Several test classes share the name Thing in different
 * namespaces, so the class that is found shows the search order. The missing-type handler and the
 * resolver hook are static state of ObjectCreator, which is why the fixture clears them around
 * each test.
 */
#include "Veltor.Game/Content/ObjectCreator.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Support/Types/CodeModule.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "TestSupport/Content/MemoryPackage.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Classes of three "modules": the engine's (namespace CreatorTest), a rules
// module with two namespaces (CreatorTest.Rules, CreatorTest.Extra) and a
// module the manifest does not list.
namespace Veltor::CreatorTest {

class ILoader {
public:
    virtual ~ILoader() = default;
    virtual std::string Kind() const = 0;
    // The function-local static runs the description once, on the first call, and later calls
    // return the same object. The tests rely on that when they compare types by address.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ILoader>("ILoader");
        return info;
    }
};

class Thing : public Object {
public:
    // The Rules and Extra classes of the same name overwrite this in their constructors, so a test
    // can tell which Thing was created.
    std::string Origin = "engine";
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Thing>("Thing").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class ZipLoader : public Object, public ILoader {
public:
    std::string Kind() const override { return "zip"; }
    static const TypeInfo& StaticType() {
        // The interface is named in the description as well as in the C++ base list; the tests
        // look this class up through ILoader.
        static const TypeInfo& info = TypeInfo::Describe<ZipLoader>("ZipLoader").Interface<ILoader>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Described and creatable, but never registered.
class Unlisted : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Unlisted>("Unlisted").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::CreatorTest

namespace Veltor::CreatorTest::Rules {

class Thing : public CreatorTest::Thing {
public:
    Thing() { Origin = "rules"; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Thing>("Thing").Base<CreatorTest::Thing>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Pair : public CreatorTest::Thing {
public:
    Pair(int32_t a, std::string b) : A(a), B(std::move(b)) {}
    static std::unique_ptr<Pair> Make(int32_t a, std::string b) { return std::make_unique<Pair>(a, std::move(b)); }
    int32_t A;
    std::string B;
    static const TypeInfo& StaticType() {
        // The names pair up by position with the parameters of Make, so they must be kept in step
        // with its signature. There is no Creatable() here, so the type cannot be made without
        // arguments.
        static const TypeInfo& info =
            TypeInfo::Describe<Pair>("Pair").Base<CreatorTest::Thing>().Constructor({"a", "b"}, &Pair::Make);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Not an ILoader, although its name ends like one.
class FolderLoader : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FolderLoader>("FolderLoader").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::CreatorTest::Rules

namespace Veltor::CreatorTest::Extra {

class Thing : public CreatorTest::Thing {
public:
    Thing() { Origin = "extra"; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Thing>("Thing").Base<CreatorTest::Thing>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class Gadget : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Gadget>("Gadget").Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::CreatorTest::Extra

namespace Veltor {
namespace ObjectCreatorTests {

using namespace CreatorTest;

// Each std::any keeps the exact type the caller wrote: int32_t{2} and 2.0 arrive as different
// types, and the cast test depends on it.
CreationArguments Args(std::initializer_list<std::pair<std::string, std::any>> values) {
    CreationArguments arguments;
    for (const auto& [name, value] : values) arguments.Add(name, value);
    return arguments;
}

void RegisterEngine(TypeRegistry& r) {
    r.Add<CreatorTest::Thing>();
    r.Add<ZipLoader>();
}
// The order of these calls is part of the tests. The first type of each namespace fixes the
// namespace order (Extra, then Rules), while type listings keep the order of the calls themselves.
void RegisterRules(TypeRegistry& r) {
    r.Add<Extra::Gadget>(); // Extra is the module's first namespace
    r.Add<Rules::Thing>();
    r.Add<Rules::Pair>();
    r.Add<Rules::FolderLoader>();
    r.Add<Extra::Thing>();
}
// No manifest in these tests lists this module; it is registered so that the creator has something
// to leave out.
void RegisterOther(TypeRegistry&) {}

struct ObjectCreatorTest : ::testing::Test {
    ObjectCreatorTest() {
        registry.AddModule(TypeRegistry::EngineModuleName, &RegisterEngine);
        registry.AddModule("Test.Rules", &RegisterRules);
        registry.AddModule("Test.Other", &RegisterOther);
        // Both settings belong to the class, not to a creator, so a value left by one test would
        // reach the next. They are cleared on the way in and on the way out.
        ObjectCreator::SetMissingTypeHandler(nullptr);
        ObjectCreator::SetTypeResolverHook(nullptr);
    }
    ~ObjectCreatorTest() override {
        ObjectCreator::SetMissingTypeHandler(nullptr);
        ObjectCreator::SetTypeResolverHook(nullptr);
    }
    // Takes the comma-separated module list as the manifest would spell it. An empty list leaves
    // out the CodeModules line altogether, so only the engine's module is searched.
    std::unique_ptr<ContentManifest> Manifest(std::string_view modules) {
        std::string text = "Packages: Default\nContextObject: Rules\n";
        if (!modules.empty()) text += fmt::format("CodeModules: {}\n", modules);
        return std::make_unique<ContentManifest>("p", Testing::Package("pkg", {{"manifest.yaml", text}}),
                                                 "manifest.yaml");
    }
    TypeRegistry registry;
};

TEST_F(ObjectCreatorTest, SearchesTheEngineThenTheListedModulesInNamespaceOrder) {
    std::unique_ptr<ContentManifest> manifest = Manifest("Test.Rules.so");
    ObjectCreator creator(*manifest, registry);
    std::vector<std::string> pairs;
    // The engine's module comes first although the manifest does not name it, and "Test.Rules.so"
    // is matched to the module registered as "Test.Rules".
    for (const auto& [module, ns] : creator.ModuleNamespaces()) pairs.push_back(module->Name() + ":" + ns);
    EXPECT_EQ(pairs, (std::vector<std::string>{"Veltor.Game:Veltor.CreatorTest", "Test.Rules:Veltor.CreatorTest.Extra",
                                               "Test.Rules:Veltor.CreatorTest.Rules"}));

    // The engine's Thing comes first; Gadget only Extra has.
    EXPECT_EQ(creator.FindType("Thing"), &CreatorTest::Thing::StaticType());
    EXPECT_EQ(creator.FindType("Gadget"), &Extra::Gadget::StaticType());
    // Without the engine's class, Extra (the module's first namespace) wins over Rules.
    TypeRegistry noEngineThing;
    // This registry has no engine module at all, and the creator must accept that; only modules
    // the manifest lists are required.
    noEngineThing.AddModule("Test.Rules", &RegisterRules);
    ObjectCreator second(*manifest, noEngineThing);
    EXPECT_EQ(second.CreateObject<CreatorTest::Thing>("Thing")->Origin, "extra");

    // A name is looked up under each namespace within its own module only:
    // a fully qualified name, a class of the engine's namespace that only
    // another module has, an unregistered class are all not found.
    EXPECT_EQ(creator.FindType("Rules.Thing"), nullptr);
    EXPECT_EQ(creator.FindType("Veltor.CreatorTest.Thing"), nullptr);
    EXPECT_EQ(creator.FindType("Unlisted"), nullptr);
    // For the same unknown name FindType returns null, while CreateObject throws as long as no
    // missing-type handler is set.
    EXPECT_THROW(creator.CreateObject<Object>("Unlisted"), InvalidOperationError);
}

// A registered module can also be missed through its spelling. In "Test.Rules" without ".so", the
// part ".Rules" is cut off as the extension, which leaves "Test", and no module has that name.
TEST_F(ObjectCreatorTest, AListedModuleMustBePartOfTheProgram) {
    std::unique_ptr<ContentManifest> manifest = Manifest("Test.Rules.so, plugins/Test.Missing.dll");
    try {
        ObjectCreator creator(*manifest, registry);
        ADD_FAILURE() << "a missing module was accepted";
    } catch (const FileNotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find("Test.Missing"), std::string::npos) << error.what();
        // The error keeps the folder and extension as the manifest wrote them, so the entry at
        // fault can be found there.
        EXPECT_TRUE(error.FileName().ends_with("plugins/Test.Missing.dll")) << error.FileName();
    }
    // The extension goes, the rest of the name stays.
    EXPECT_THROW(ObjectCreator(*Manifest("Test.Rules"), registry), FileNotFoundError);
}

TEST_F(ObjectCreatorTest, CreateObjectUsesTheCreationConstructorByParameterName) {
    std::unique_ptr<ContentManifest> manifest = Manifest("Test.Rules.so");
    ObjectCreator creator(*manifest, registry);
    // The arguments are given out of order and with an extra "c": they are matched by name, and a
    // name the constructor does not know is ignored.
    std::unique_ptr<Rules::Pair> pair =
        creator.CreateObject<Rules::Pair>("Pair", Args({{"b", std::string("two")}, {"a", int32_t{2}}, {"c", 0}}));
    EXPECT_EQ(pair->A, 2);
    EXPECT_EQ(pair->B, "two");

    try {
        creator.CreateObject<Rules::Pair>("Pair", Args({{"a", int32_t{2}}}));
        ADD_FAILURE() << "a missing argument was accepted";
    } catch (const InvalidOperationError& error) {
        // The message must quote the parameter that was not given, here b.
        EXPECT_NE(std::string(error.what()).find("'b'"), std::string::npos) << error.what();
    }
    // An argument of the wrong type is not converted: a double for the int32_t parameter is an
    // error even though 2.0 is a whole number.
    EXPECT_THROW(creator.CreateObject<Rules::Pair>("Pair", Args({{"a", 2.0}, {"b", std::string()}})), InvalidCastError);
    // "Thing" resolves to the engine's class, which is not a Pair, so the lookup succeeds and the
    // cast to the requested type fails.
    EXPECT_THROW(creator.CreateObject<Rules::Pair>("Thing"), InvalidCastError);
    EXPECT_THROW(creator.CreateObject<ILoader>("Gadget"), InvalidCastError);
    EXPECT_EQ(creator.CreateObject<ILoader>("ZipLoader")->Kind(), "zip");
}

TEST_F(ObjectCreatorTest, MissingTypeHandlerTakesUnknownNames) {
    std::unique_ptr<ContentManifest> manifest = Manifest("");
    ObjectCreator creator(*manifest, registry);
    std::string text;
    try {
        // Without a handler an unknown name is an error whose message quotes the name.
        creator.CreateObject<Object>("Nothing");
    } catch (const InvalidOperationError& error) {
        text = error.what();
    }
    EXPECT_NE(text.find("'Nothing'"), std::string::npos) << text;

    std::vector<std::string> told;
    // The handler refers to a local vector but is kept in static state; the fixture's destructor
    // removes it before another test can call it.
    ObjectCreator::SetMissingTypeHandler([&](std::string_view name) { told.emplace_back(name); });
    EXPECT_EQ(creator.CreateObject<Object>("Nothing"), nullptr);
    // The second request must reach the handler again, so a miss may not be remembered. With a
    // handler set, the result is null instead of an exception.
    EXPECT_EQ(creator.CreateObject<Object>("Nothing"), nullptr);
    EXPECT_EQ(told, (std::vector<std::string>{"Nothing", "Nothing"}));
}

TEST_F(ObjectCreatorTest, AssignableTypesAndAllTypes) {
    // The module is listed twice on purpose; its types must still be counted once.
    std::unique_ptr<ContentManifest> manifest = Manifest("Test.Rules.so, Test.Rules.so");
    ObjectCreator creator(*manifest, registry);
    // Two types come from the engine and five from the rules module.
    EXPECT_EQ(creator.AllTypes().size(), 7u); // each module once
    std::vector<std::string> names;
    // The base class itself is left out of the result. Here Rules comes before Extra, because
    // listings follow registration order and not the namespace order used for lookups.
    for (const TypeInfo* type : creator.GetTypesAssignableTo<CreatorTest::Thing>())
        names.push_back(CodeModule::QualifiedName(*type));
    EXPECT_EQ(names, (std::vector<std::string>{"Veltor.CreatorTest.Rules.Thing", "Veltor.CreatorTest.Rules.Pair",
                                               "Veltor.CreatorTest.Extra.Thing"}));
    // FolderLoader is missing because the interface decides, not the name.
    EXPECT_EQ(creator.GetTypesAssignableTo<ILoader>(), (std::vector<const TypeInfo*>{&ZipLoader::StaticType()}));
}

TEST_F(ObjectCreatorTest, CreateByKindAddsTheLoaderSuffix) {
    std::unique_ptr<ContentManifest> manifest = Manifest("Test.Rules.so");
    ObjectCreator creator(*manifest, registry);
    EXPECT_EQ(creator.CreateByKind<ILoader>("Zip", "package")->Kind(), "zip");
    // Three ways to fail: "Folder" leads to FolderLoader, which is not an ILoader; "Nothing" has
    // no class; "ZipLoader" gets the suffix again and becomes "ZipLoaderLoader".
    for (const char* bad : {"Folder", "Nothing", "ZipLoader"}) {
        try {
            creator.CreateByKind<ILoader>(bad, "package");
            ADD_FAILURE() << bad;
        } catch (const ContentError& error) {
            std::string text = error.what();
            // The second argument of CreateByKind describes what was being made and has to show up
            // in the message next to the kind.
            EXPECT_NE(text.find("package"), std::string::npos) << text;
            EXPECT_NE(text.find(bad), std::string::npos) << text;
        }
    }
    const std::vector<std::string> names = {"Zip", "Zip"};
    // Equal names are not merged; each entry gets its own object.
    EXPECT_EQ(creator.CreateAll<ILoader>(names, "package").size(), 2u);
    const std::vector<std::string> failing = {"Zip", "Folder"};
    // One bad name fails the whole call, even after a good one, so the caller does not get a
    // partial list.
    EXPECT_THROW(creator.CreateAll<ILoader>(failing, "package"), ContentError);

    // The resolver hook answers first; names it declines go to the modules.
    ObjectCreator::SetTypeResolverHook([](std::string_view name) -> std::unique_ptr<Object> {
        if (name == "Folder") return std::make_unique<ZipLoader>();
        return nullptr;
    });
    // The hook is asked with the kind as written, without the suffix. Its answer replaces
    // FolderLoader, which made this same kind fail above.
    EXPECT_EQ(creator.CreateByKind<ILoader>("Folder", "package")->Kind(), "zip");
    EXPECT_EQ(creator.CreateByKind<ILoader>("Zip", "package")->Kind(), "zip");
    ObjectCreator::SetTypeResolverHook(
        [](std::string_view) -> std::unique_ptr<Object> { return std::make_unique<Extra::Gadget>(); });
    // A hook result of the wrong type is an error; the creator does not fall back to the module's
    // ZipLoader, which would have fitted.
    EXPECT_THROW(creator.CreateByKind<ILoader>("Zip", "package"), InvalidCastError);
}

TEST_F(ObjectCreatorTest, CreateDefaultNeedsAFactory) {
    EXPECT_EQ(ObjectCreator::CreateDefault(Extra::Gadget::StaticType())->Type().Name(), "Gadget");
    // Pair describes only a constructor with named arguments, so there is nothing to call without
    // them.
    EXPECT_THROW(ObjectCreator::CreateDefault(Rules::Pair::StaticType()), InvalidOperationError);
}

} // namespace ObjectCreatorTests
} // namespace Veltor
