/*
 * Checks the JSON documents that describe configuration, projectile, warhead and plain classes. A
 * small set of described types, with markers for texts, requirements and hidden classes, is
 * registered as a module; the fixture opens content over that module, runs a command into a string
 * stream and parses the single line it wrote. UseModule therefore has to come before Run. The
 * later tests skip registry and content and hand BuildDocument a list of type descriptions, the
 * last one with the rules library's own classes. Objects are parsed as ordered JSON, so the order
 * of keys is checked too.
 */
#include "Veltor.Mods.Common/Tooling/ComponentTypeDocJsonCommand.h"
#include "Veltor.Mods.Common/Tooling/CompositeTypeDocJsonCommand.h"
#include "Veltor.Mods.Common/Tooling/PlainTypeDocJsonCommand.h"

#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CurrentContent.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileDefinition.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Loaders/SpriteSequence.h"
#include "Veltor.Mods.Common/RegisterTypes.h"

#include "TestSupport/Content/MemoryPackage.h"
#include "UtilityTestContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace TypeDocFixture {

using namespace Veltor;
using Veltor::Common::DocumentationText;
using Veltor::Common::FieldDocumentationText;
using Veltor::Common::SequenceSetting;
using Veltor::Common::StaticDescriptorField;
using Veltor::Common::UndocumentedType;

// Used as a field type by several configurations and as a setting's type by StripReader, so that
// the documents have an enumeration to list. The values 0 and 1 appear in the expected output, so
// reordering the members breaks it.
enum class Stance : uint8_t { HoldFire, Defend };
// The parameter has no name because only its type matters: it picks this overload. The array is
// static since the returned span merely points at it.
inline std::span<const EnumMember> EnumMembers(Stance) {
    static constexpr EnumMember members[] = {{Stance::HoldFire, "HoldFire"}, {Stance::Defend, "Defend"}};
    return members;
}

// The configurations here are only described, so creating a component yields null. This class has
// no type description of its own, which is why the derived ones name ComponentConfig as their
// base.
class ConfigBase : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
};

namespace Beta {
// Shares its name with Alpha's class, so the two entries can be ordered only by namespace. It has
// no documentation marker.
class ShieldConfig final : public ConfigBase {
public:
    Stance Mode = Stance::HoldFire;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ShieldConfig>("ShieldConfig")
                                          .Base<ComponentConfig>()
                                          .Field("Mode", &ShieldConfig::Mode)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};
} // namespace Beta

namespace Alpha {
class ShieldConfig final : public ConfigBase {
public:
    Stance Mode = Stance::Defend;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ShieldConfig>("ShieldConfig")
                                          .Base<ComponentConfig>()
                                          .Marker(DocumentationText{"Blocks hits."})
                                          .Field("Mode", &ShieldConfig::Mode)
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Carries one of nearly everything an entry can show: two texts that are joined with a space, a
// field text, a requirement on another class and one on itself, a renamed required field, a list
// and an enumeration.
class ArmourPlateConfig final : public ConfigBase {
public:
    // The field text is tied to this member name, while the document shows the key "Plate" given
    // in the field's options.
    int32_t Thickness = 4;
    // A list's default is shown as its items joined with a comma and a space: "fire, frost".
    std::vector<std::string> Kinds{"fire", "frost"};
    Stance Mode = Stance::Defend;
    static const TypeInfo& StaticType() {
        // The order of the chain matters: FieldMarker belongs to the field described just before
        // it, so AllowEmptyEntries lands on Kinds and not on Mode.
        static const TypeInfo& info =
            TypeInfo::Describe<ArmourPlateConfig>("ArmourPlateConfig")
                .Base<ComponentConfig>()
                .Marker(DocumentationText{"Softens every hit."})
                .Marker(DocumentationText{"Stacks with shields."})
                .Marker(FieldDocumentationText{"Thickness", "Points taken off each hit."})
                .Marker(DependsOnConfig::Of<Beta::ShieldConfig>())
                .Marker(DependsOnConfig::Of<ArmourPlateConfig>())
                .Field("Thickness", &ArmourPlateConfig::Thickness, FieldOptions::RequiredField("Plate"))
                .Field("Kinds", &ArmourPlateConfig::Kinds)
                .FieldMarker<AllowEmptyEntries>()
                .Field("Mode", &ArmourPlateConfig::Mode)
                .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Keeps its full name: no configuration suffix.
class Plating final : public ConfigBase {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Plating>("Plating").Base<ComponentConfig>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Registered and creatable like its neighbours, so the UndocumentedType marker alone accounts for
// its absence from the document.
class HiddenConfig final : public ConfigBase {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<HiddenConfig>("HiddenConfig")
                                          .Base<ComponentConfig>()
                                          .Marker(UndocumentedType{})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Made only with values, so it has no default object to show.
class NeedsValuesConfig final : public ConfigBase {
public:
    // The count is dropped; the parameter exists so that the described constructor needs a value.
    // With Constructor in place of Creatable, the type cannot be made from nothing.
    static std::unique_ptr<NeedsValuesConfig> Make(int32_t) { return std::make_unique<NeedsValuesConfig>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<NeedsValuesConfig>("NeedsValuesConfig")
                                          .Base<ComponentConfig>()
                                          .Constructor({"count"}, &Make);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Registered after BlastWarhead and later in the alphabet, yet expected before it, which shows
// that projectiles come ahead of warheads whatever their names.
class DartProjectile final : public ProjectileDefinition {
public:
    std::unique_ptr<WorldEffect> Create(const ProjectileArgs&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<DartProjectile>("DartProjectile").Base<ProjectileDefinition>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

class BlastWarhead final : public WarheadDefinition {
public:
    void DoImpact(const CommandTarget&, const ImpactArgs&) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<BlastWarhead>("BlastWarhead").Base<WarheadDefinition>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A plain class with the setting descriptors it reads.
class StripReader final : public Object {
public:
    // Five members are marked below but three reach the document: PublicOne is flagged as public,
    // and NotADescriptor is a bare number instead of a setting.
    static const SequenceSetting<int32_t> Facings;
    static const SequenceSetting<Stance> ModeSetting;
    static const SequenceSetting<std::optional<int32_t>> Limit;
    static const SequenceSetting<int32_t> PublicOne;
    static const int32_t NotADescriptor;
    static const TypeInfo& StaticType() {
        // The third argument of Of, given as true for PublicOne alone, marks the member as public.
        static const TypeInfo& info = TypeInfo::Describe<StripReader>("StripReader")
                                          .Marker(StaticDescriptorField::Of("Facings", Facings))
                                          .Marker(StaticDescriptorField::Of("PublicOne", PublicOne, true))
                                          .Marker(StaticDescriptorField::Of("NotADescriptor", NotADescriptor))
                                          .Marker(StaticDescriptorField::Of("ModeSetting", ModeSetting))
                                          .Marker(StaticDescriptorField::Of("Limit", Limit))
                                          .Marker(FieldDocumentationText{"Facings", "Directions drawn."})
                                          .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};
const SequenceSetting<int32_t> StripReader::Facings{"Facings", 8};
// The setting's own name differs from the member's on purpose of the check: the document lists
// "Mode", not "ModeSetting".
const SequenceSetting<Stance> StripReader::ModeSetting{"Mode", Stance::Defend};
// An empty optional gives a JSON null as default, where the other settings give text such as "8".
const SequenceSetting<std::optional<int32_t>> StripReader::Limit{"Limit", std::nullopt};
const SequenceSetting<int32_t> StripReader::PublicOne{"Public", 1};
const int32_t StripReader::NotADescriptor = 3;
} // namespace Alpha

// One module serves both commands: the component document takes the configurations from it, the
// composite one the projectile and the warhead. Plating and StripReader are not registered; tests
// pass their descriptions directly.
void RegisterFixture(TypeRegistry& registry) {
    // Out of order on purpose: the commands sort.
    registry.Add<Beta::ShieldConfig>();
    registry.Add<Alpha::ShieldConfig>();
    registry.Add<Alpha::ArmourPlateConfig>();
    registry.Add<Alpha::HiddenConfig>();
    registry.Add<Alpha::BlastWarhead>();
    registry.Add<Alpha::DartProjectile>();
}
// Adds the one class without a default object, which is enough to make the whole component command
// fail.
void RegisterFailing(TypeRegistry& registry) {
    RegisterFixture(registry);
    registry.Add<Alpha::NeedsValuesConfig>();
}

} // namespace TypeDocFixture

namespace Veltor::Common {
namespace TypeDocJsonCommandTests {

using Json = nlohmann::ordered_json;

// The version 1.2 is what a command without a version argument reports. The code module listed
// here carries the name that UseModule registers, "Fixture.Mod", so the two have to change
// together.
class ModData : public Veltor::Testing::UtilityTestContent {
public:
    explicit ModData(const TypeRegistry& registry)
        : UtilityTestContent(registry, "Packages: Default\nContextObject: Rules\n"
                                       "Metadata:\n    Version: 1.2\n"
                                       "CodeModules: bin/Fixture.Mod.so\n") {}
};

// Gives the keys in the order they were written. This relies on ordered_json; the default json
// type would sort them by name and hide a wrong order.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Joins namespace and name, so two classes called Shield stay apart: "TypeDocFixture.Alpha.Shield"
// and "TypeDocFixture.Beta.Shield".
std::vector<std::string> Names(const Json& entries) {
    std::vector<std::string> names;
    for (const Json& entry : entries)
        names.push_back(entry["namespace"].get<std::string>() + "." + entry["name"].get<std::string>());
    return names;
}

struct TypeDocJsonCommandTest : ::testing::Test {
    // Replaces the registry and opens content over it. Run dereferences that content, so a test
    // has to call this first.
    void UseModule(void (*registerTypes)(TypeRegistry&)) {
        registry = std::make_unique<TypeRegistry>();
        registry->AddModule("Fixture.Mod", registerTypes);
        content = std::make_unique<ModData>(*registry);
    }
    // Reads the whole stream, not just what this run added, so the stream must be empty
    // beforehand. A command under test has to be built on the fixture's output.
    Json Run(UtilityCommand& command, std::vector<std::string> arguments) {
        UtilityContext context(*content);
        UtilityCommand* const commands[] = {&command};
        EXPECT_EQ(RunUtilityCommand(commands, context, arguments), 0);
        const std::string text = output.str();
        EXPECT_TRUE(text.ends_with('\n'));
        // The first line break must also be the last character: for "{}" and a line break the size
        // is 3 and the position 2. A break inside the document would be found earlier.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
        return Json::parse(text);
    }
    // Declared before the content, so it is destroyed after it; the content is built on this
    // registry.
    std::unique_ptr<TypeRegistry> registry;
    std::unique_ptr<ModData> content;
    std::ostringstream output;
};

TEST_F(TypeDocJsonCommandTest, TheVersionIsTheArgumentElseTheManifests) {
    UseModule(&TypeDocFixture::RegisterFixture);
    struct Case {
        std::vector<std::string> arguments;
        std::string version;
    };
    // The first argument is the command's own name and the second the version; a third one changes
    // nothing.
    const Case cases[] = {
        {{"--component-type-docs-json"}, "1.2"},
        {{"--component-type-docs-json", "dev-7"}, "dev-7"},
        {{"--component-type-docs-json", "dev-7", "extra"}, "dev-7"},
    };
    for (const Case& c : cases) {
        // Without this the second document would follow the first in the stream, and both the
        // one-line check and the parser would fail.
        output.str("");
        ComponentTypeDocJsonCommand command(&output);
        EXPECT_TRUE(command.ValidateArguments(c.arguments));
        const Json document = Run(command, c.arguments);
        EXPECT_EQ(Keys(document), (std::vector<std::string>{"version", "classes", "enums"}));
        EXPECT_EQ(document["version"], c.version);
    }
    // The content stays the current one after the runs, although each run's context is gone by
    // then.
    EXPECT_EQ(CurrentContent::Get(), content.get());
}

TEST_F(TypeDocJsonCommandTest, ComponentEntriesInNamespaceThenNameOrderWithEachEnumerationOnce) {
    UseModule(&TypeDocFixture::RegisterFixture);
    ComponentTypeDocJsonCommand command(&output);
    const Json document = Run(command, {"--component-type-docs-json"});
    // The undocumented class has no entry.
    EXPECT_EQ(Names(document["classes"]),
              (std::vector<std::string>{"TypeDocFixture.Alpha.ArmourPlate", "TypeDocFixture.Alpha.Shield",
                                        "TypeDocFixture.Beta.Shield"}));
    // Index 0 is ArmourPlate because Alpha comes before Beta and, within Alpha, ArmourPlate before
    // Shield.
    const Json& armour = document["classes"][0];
    EXPECT_EQ(Keys(armour),
              (std::vector<std::string>{"namespace", "name", "description", "required", "related", "fields"}));
    EXPECT_EQ(armour["description"], "Softens every hit. Stacks with shields.");
    // Its own requirement is left out; names lose the suffix.
    EXPECT_EQ(armour["required"], Json::array({"Shield"}));
    const Json& fields = armour["fields"];
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(Keys(fields[0]),
              (std::vector<std::string>{"key", "default", "type", "genericType", "description", "markers"}));
    EXPECT_EQ(fields[0]["key"], "Plate");
    EXPECT_EQ(fields[0]["default"], "4");
    EXPECT_EQ(fields[0]["type"], "Integer");
    EXPECT_EQ(fields[0]["description"], "Points taken off each hit.");
    // The key and description markers stand in the entry already.
    EXPECT_EQ(fields[0]["markers"], Json::parse(R"([{"name":"Required","values":[]}])"));
    EXPECT_EQ(fields[1]["default"], "fire, frost");
    EXPECT_EQ(fields[1]["markers"], Json::parse(R"([{"name":"AllowEmptyEntries","values":[]}])"));
    EXPECT_EQ(fields[2]["default"], "Defend");
    EXPECT_EQ(fields[2]["description"], "");
    // Three classes use the enumeration; it is listed once.
    const Json enums = Json::parse(R"([{"namespace":"TypeDocFixture","name":"Stance",
        "values":[{"name":"HoldFire","value":0},{"name":"Defend","value":1}]}])");
    // The comparison covers names, values and their order, so a second listing of Stance would
    // fail it as well.
    EXPECT_EQ(document["enums"], enums);
}

// Calls the command directly, since the fixture's Run expects success and a document to parse.
// ArmourPlate sorts before NeedsValues, so a command that wrote entry by entry would leave text
// behind; the empty stream rules that out.
TEST_F(TypeDocJsonCommandTest, AClassWithoutADefaultObjectFailsAndNothingIsWritten) {
    UseModule(&TypeDocFixture::RegisterFailing);
    ComponentTypeDocJsonCommand command(&output);
    UtilityContext context(*content);
    const std::vector<std::string> arguments{"--component-type-docs-json"};
    EXPECT_THROW(command.Run(context, arguments), InvalidOperationError);
    EXPECT_EQ(output.str(), "");
}

// The weapon definition heads the list although the fixture does not register it. Composite
// entries also have no "required" key, unlike component ones.
TEST_F(TypeDocJsonCommandTest, CompositeListsTheWeaponThenProjectilesThenWarheads) {
    UseModule(&TypeDocFixture::RegisterFixture);
    CompositeTypeDocJsonCommand command(&output);
    const Json document = Run(command, {"--composite-type-docs-json"});
    EXPECT_EQ(Names(document["classes"]),
              (std::vector<std::string>{"Veltor.WeaponDefinition", "TypeDocFixture.Alpha.DartProjectile",
                                        "TypeDocFixture.Alpha.BlastWarhead"}));
    const Json& weapon = document["classes"][0];
    EXPECT_EQ(Keys(weapon), (std::vector<std::string>{"namespace", "name", "description", "related", "fields"}));
    // The field is looked up by key, so its position does not matter. The flag stays false both
    // when the field is missing and when its default differs.
    bool validTargets = false;
    for (const Json& field : weapon["fields"])
        if (field["key"] == "ValidTargets") validTargets = field["default"] == "Ground, Water";
    EXPECT_TRUE(validTargets);
}

TEST(TypeDocJsonDocumentTest, FilteredClassesGetNoEntryEvenInFirstPlace) {
    using namespace TypeDocFixture::Alpha;
    // The hidden class stands first so that a separator written before every later class would
    // leave a stray comma at the start of the list, which the parser rejects. ShieldConfig is
    // Alpha's here.
    const TypeInfo* classes[] = {&HiddenConfig::StaticType(), &Plating::StaticType(), &ShieldConfig::StaticType()};
    const Json document = Json::parse(TypeDocJsonCommand::BuildDocument("v", classes, TypeDocKind::Composite));
    // Plating has no suffix to lose.
    EXPECT_EQ(document["classes"].size(), 2u);
    EXPECT_EQ(document["classes"][0]["name"], "Plating");
    EXPECT_EQ(document["classes"][1]["name"], "Shield");
}

TEST(TypeDocJsonDocumentTest, PlainEntriesListTheNonPublicSettingDescriptors) {
    const TypeInfo* classes[] = {&TypeDocFixture::Alpha::StripReader::StaticType()};
    const Json document = Json::parse(TypeDocJsonCommand::BuildDocument("v", classes, TypeDocKind::Plain));
    const Json& entry = document["classes"][0];
    EXPECT_EQ(Keys(entry), (std::vector<std::string>{"namespace", "name", "description", "related", "descriptors"}));
    // Defaults are text even for numbers, and the missing limit is a real null. Facings alone has
    // a field text; the others get an empty description, not a missing key.
    const Json descriptors = Json::parse(R"json([
        {"name":"Facings","default":"8","type":"Integer","genericType":"Int32","description":"Directions drawn."},
        {"name":"Mode","default":"Defend","type":"Stance (enumeration)","genericType":"Stance","description":""},
        {"name":"Limit","default":null,"type":"Integer (optional)","genericType":"Optional<Integer>","description":""}
    ])json");
    EXPECT_EQ(entry["descriptors"], descriptors);
    // An enumeration used only by a setting is listed too, not just those used by configuration
    // fields.
    ASSERT_EQ(document["enums"].size(), 1u);
    EXPECT_EQ(document["enums"][0]["name"], "Stance");
}

// The rules library's own configurations, projectiles and warheads all have
// a default to show.
TEST(TypeDocJsonDocumentTest, EveryClassOfTheRulesLibraryIsDocumented) {
    TypeRegistry registry;
    registry.AddModule("Veltor.Mods.Common", &Veltor::Common::RegisterTypes);
    const CodeModule* module = registry.FindModule("Veltor.Mods.Common");
    ASSERT_NE(module, nullptr);
    struct Case {
        const TypeInfo* kind;
        TypeDocKind documentKind;
    };
    const Case cases[] = {
        {&ComponentConfig::StaticType(), TypeDocKind::Component},
        {&ProjectileDefinition::StaticType(), TypeDocKind::Composite},
        {&WarheadDefinition::StaticType(), TypeDocKind::Composite},
    };
    for (const Case& c : cases) {
        std::vector<const TypeInfo*> classes;
        // The registry holds this one module, and only creatable types are taken, as an entry
        // needs a default object to show its values.
        for (const TypeInfo* type : module->Types())
            if (type->Is(*c.kind) && type->IsCreatable()) classes.push_back(type);
        // With no classes found, the count check below would compare zero with zero and pass
        // without having documented anything.
        ASSERT_FALSE(classes.empty()) << c.kind->Name();
        const Json document = Json::parse(TypeDocJsonCommand::BuildDocument("v", classes, c.documentKind));
        // Equal counts mean that no class was filtered out; one marked as undocumented would make
        // the document shorter than the list.
        EXPECT_EQ(document["classes"].size(), classes.size()) << c.kind->Name();
    }
}

} // namespace TypeDocJsonCommandTests
} // namespace Veltor::Common
