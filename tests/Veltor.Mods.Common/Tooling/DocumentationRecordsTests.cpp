/*
 * Checks the records from which type documentation is made: a type's key, description,
 * requirements, settings and related names. The configs below declare their metadata through
 * TypeInfo, and the tests compare what DocumentationRecords and the collecting functions derive
 * from it. ProbeConfig inherits from ArmourPlateConfig, so a change to the markers of the base can
 * also change the results expected for the derived class.
 */
#include "Veltor.Mods.Common/Tooling/DocumentationRecords.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Geometry/BodyFacingConfig.h"
#include "Veltor.Mods.Common/Placement/PlacementProvider.h"
#include "Veltor.Mods.Common/Tooling/TypeDocJsonNames.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace DocumentationRecordsTests {

class ArmourPlateConfig : public ComponentConfig {
public:
    // The initial values are part of the expected results: they come back as the default texts "4"
    // and "fire, frost".
    int32_t Thickness = 4;
    std::vector<std::string> Kinds{"fire", "frost"};
    std::string Hidden = "internal";
    // Needed to make the class concrete; no test here calls it, so null will do.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        // Built once, on the first call. The two descriptions are joined with a space in the order
        // declared here, so swapping them changes the expected text. The requirements are sorted
        // by name instead: PlacementProviderConfig is declared first but comes out second. The
        // requirement of the class itself is there for the inheritance test on ProbeConfig.
        static const TypeInfo& info =
            TypeInfo::Describe<ArmourPlateConfig>("ArmourPlateConfig")
                .Base<ComponentConfig>()
                .Marker(DocumentationText{"Softens every hit."})
                .Marker(DocumentationText{"Stacks with shields."})
                .Marker(DependsOnConfig::Of<PlacementProviderConfig>())
                .Marker(DependsOnConfig::Of<ArmourPlateConfig>())
                .Field("Thickness", &ArmourPlateConfig::Thickness, FieldOptions::RequiredField("Plate"))
                .Field("Kinds", &ArmourPlateConfig::Kinds)
                .Field("Hidden", &ArmourPlateConfig::Hidden, FieldOptions::NotSerialized())
                .Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Carries the UndocumentedType marker, and the BuildAll test expects no record for it.
class ToolOnlyConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ToolOnlyConfig>("ToolOnlyConfig").Base<ComponentConfig>().Marker(UndocumentedType{});
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(DocumentationRecordsTests, ATypeRecordHoldsItsKeyDescriptionRequirementsAndSettings) {
    const TypeRecord record = DocumentationRecords::BuildTypeRecord(ArmourPlateConfig::StaticType());
    EXPECT_EQ(record.Name, "ArmourPlateConfig");
    // The rules key is the type name without its "Config" ending.
    EXPECT_EQ(record.RulesKey, "ArmourPlate");
    EXPECT_EQ(record.Description, "Softens every hit. Stacks with shields.");
    EXPECT_EQ(record.RequiredKinds, (std::vector<std::string>{"ArmourPlateConfig", "PlacementProviderConfig"}));
    ASSERT_EQ(record.Settings.size(), 2u); // the unserialised field is left out
    const SettingRecord& plate = record.Settings[0];
    // The name given to RequiredField replaces the field's own name, so the key is "Plate" and not
    // "Thickness". The same option adds the required note.
    EXPECT_EQ(plate.Key, "Plate");
    EXPECT_EQ(plate.TypeName, "Integer");
    EXPECT_EQ(plate.DefaultValue, "4");
    EXPECT_EQ(plate.Notes, (std::vector<std::string>{std::string(DocumentationRecords::RequiredNote)}));
    const SettingRecord& kinds = record.Settings[1];
    EXPECT_EQ(kinds.Key, "Kinds");
    EXPECT_EQ(kinds.DefaultValue, "fire, frost");
    EXPECT_TRUE(kinds.Notes.empty());
}

TEST(DocumentationRecordsTests, OnlyDocumentedClassesAreListedInNameOrder) {
    // Deliberately not in name order, so the test would notice if the records merely followed the
    // input. Two of the four types get a record.
    const TypeInfo* types[] = {&PlacementProviderConfig::StaticType(), &ToolOnlyConfig::StaticType(),
                               &BodyFacingConfig::StaticType(), &ArmourPlateConfig::StaticType()};
    const std::vector<TypeRecord> records = DocumentationRecords::BuildAll(types);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Name, "ArmourPlateConfig");
    EXPECT_EQ(records[1].RulesKey, "PlacementProvider");
    bool range = false;
    // Looks the setting up by key, so other settings of PlacementProviderConfig may be added or
    // moved without breaking the test.
    for (const SettingRecord& s : records[1].Settings) range = range || s.Key == "Range";
    EXPECT_TRUE(range);
}

struct ProbeKind {
    virtual ~ProbeKind() = default;
};
// Each number makes a distinct type, which lets one class inherit from several of these interfaces
// at once.
template <int N>
struct NamedKind : ProbeKind {
    static const TypeInfo& StaticType();
};
// The template argument is the index into this array, so reordering the names changes which
// interface each number describes. The array has to be declared before the function body below
// that uses it.
const char* const KindNames[] = {"Probe", "ProbeConfig", "RuleSetLoadedHook", "PreviewSpriteSource", "Sensor"};
template <int N>
const TypeInfo& NamedKind<N>::StaticType() {
    static const TypeInfo& info = TypeInfo::DescribeInterface<NamedKind<N>>(KindNames[N]);
    return info;
}

// Implements interfaces named like itself, like the two left-out names and
// one other; its base declares a description and a requirement.
class ProbeConfig final : public ArmourPlateConfig,
                          public NamedKind<0>,
                          public NamedKind<1>,
                          public NamedKind<2>,
                          public NamedKind<3>,
                          public NamedKind<4> {
public:
    static const TypeInfo& StaticType() {
        // The order of the interfaces matters: the related names are expected in this order and
        // are not sorted, as "Probe" before "PreviewSpriteSource" shows.
        static const TypeInfo& info = TypeInfo::Describe<ProbeConfig>("ProbeConfig")
                                          .Base<ArmourPlateConfig>()
                                          .Interface<NamedKind<0>>()
                                          .Interface<NamedKind<1>>()
                                          .Interface<NamedKind<2>>()
                                          .Interface<NamedKind<3>>()
                                          .Interface<NamedKind<4>>()
                                          .Marker(DocumentationText{"Looks around."})
                                          .Marker(DependsOnConfig::Of<BodyFacingConfig>())
                                          .Creatable();
        return info;
    }
    // Without this override an instance would report the type of ArmourPlateConfig.
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(DocumentationRecordsTests, RelatedNamesLeaveOutTheClassAndTheNamesItsKindHides) {
    struct Case {
        TypeDocKind kind;
        std::vector<std::string> names;
    };
    // "ProbeConfig", the class's own name, and "RuleSetLoadedHook" are left out for all three
    // kinds. A component or composite also loses "Probe", its name without the ending, and a
    // component loses "PreviewSpriteSource" as well. "Sensor" stays in each list.
    const Case cases[] = {
        {TypeDocKind::Plain, {"Probe", "PreviewSpriteSource", "Sensor"}},
        {TypeDocKind::Component, {"Sensor"}},
        {TypeDocKind::Composite, {"PreviewSpriteSource", "Sensor"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentationRecords::RelatedNames(ProbeConfig::StaticType(), c.kind), c.names)
            << static_cast<int>(c.kind);
}

TEST(DocumentationRecordsTests, OnlyTheClassOwnDescriptionCountsButRequirementsAreInherited) {
    // The two descriptions of ArmourPlateConfig do not appear, although ProbeConfig derives from
    // it.
    EXPECT_EQ(DocumentationRecords::ClassDescription(ProbeConfig::StaticType()), "Looks around.");
    // The base's requirement of itself is met by the class; each name once.
    EXPECT_EQ(CollectRequiredClassNames(ProbeConfig::StaticType()),
              (std::vector<std::string>{"BodyFacingConfig", "PlacementProviderConfig"}));
    // The first function filters and the second gives the name: "cc" is dropped for its length,
    // and the remaining "b", "a", "c" come out sorted.
    const std::vector<std::string> words{"b", "a", "cc", "c"};
    EXPECT_EQ(CollectSortedNames(
                  words, [](const std::string& w) { return w.size() == 1; }, [](const std::string& w) { return w; }),
              (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace DocumentationRecordsTests
} // namespace Veltor::Common
