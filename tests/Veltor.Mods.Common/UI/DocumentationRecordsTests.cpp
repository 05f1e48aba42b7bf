/*
 * Checks the records that describe component configs for documentation, built from a type's
 * registered description and its default field values. Two small configs defined here supply the
 * markers and field options under test, and two real ones join them for the list. The first test
 * follows one type into its record; the second checks which types a list keeps and in what order.
 */
#include "Veltor.Mods.Common/UI/DocumentationRecords.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Components/PlacementProvider.h"
#include "Veltor.Mods.Common/Rendering/BodyFacingConfig.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace {

// A config made to exercise the record builder: it has two description texts, two required types,
// one of them itself, and a renamed, a plain and an unserialised field. The initial values matter,
// since the test expects them as default texts.
class ArmourPlateConfig final : public ComponentConfig {
public:
    int32_t Thickness = 4;
    std::vector<std::string> Kinds{"fire", "frost"};
    std::string Hidden = "internal";
    // The tests read the description of the type and never create the component, so a null result
    // is enough.
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        // The static is initialised once, on the first call. The chain names this very class as a
        // requirement, so that marker must not call StaticType while it is being built:
        // re-entering the initialisation of a local static is undefined behaviour.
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

// Carries the marker that keeps a type out of the documentation, so BuildAll has something to
// drop.
class ToolOnlyConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<ToolOnlyConfig>("ToolOnlyConfig")
                                          .Base<ComponentConfig>()
                                          .Marker(UndocumentedType{});
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(DocumentationRecordsTests, ATypeRecordHoldsItsKeyDescriptionRequirementsAndSettings) {
    const TypeRecord record = DocumentationRecords::BuildTypeRecord(ArmourPlateConfig::StaticType());
    EXPECT_EQ(record.Name, "ArmourPlateConfig");
    // The rules key is the class name without its Config ending.
    EXPECT_EQ(record.RulesKey, "ArmourPlate");
    // Several description markers are joined with a space, in the order they were added.
    EXPECT_EQ(record.Description, "Softens every hit. Stacks with shields.");
    // The names come out sorted: PlacementProviderConfig was registered first but is listed
    // second.
    EXPECT_EQ(record.RequiredKinds, (std::vector<std::string>{"ArmourPlateConfig", "PlacementProviderConfig"}));
    ASSERT_EQ(record.Settings.size(), 2u); // the unserialised field is left out
    const SettingRecord& plate = record.Settings[0];
    // The key is the name given to RequiredField, not the member name Thickness. The same option
    // is what adds the required note below.
    EXPECT_EQ(plate.Key, "Plate");
    EXPECT_EQ(plate.TypeName, "Integer");
    EXPECT_EQ(plate.DefaultValue, "4");
    EXPECT_EQ(plate.Notes, (std::vector<std::string>{std::string(DocumentationRecords::RequiredNote)}));
    const SettingRecord& kinds = record.Settings[1];
    EXPECT_EQ(kinds.Key, "Kinds");
    // A list is written as its elements separated by a comma and a space.
    EXPECT_EQ(kinds.DefaultValue, "fire, frost");
    EXPECT_TRUE(kinds.Notes.empty());
}

TEST(DocumentationRecordsTests, OnlyDocumentedClassesAreListedInNameOrder) {
    // Passed out of name order, so the sorting shows. Of these four, ToolOnlyConfig and
    // BodyFacingConfig are left out of the result.
    const TypeInfo* types[] = {&PlacementProviderConfig::StaticType(), &ToolOnlyConfig::StaticType(),
                               &BodyFacingConfig::StaticType(), &ArmourPlateConfig::StaticType()};
    const std::vector<TypeRecord> records = DocumentationRecords::BuildAll(types);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Name, "ArmourPlateConfig");
    EXPECT_EQ(records[1].RulesKey, "PlacementProvider");
    // Searches by key instead of position, so the test does not depend on how many settings
    // PlacementProviderConfig has or where Range stands among them.
    bool range = false;
    for (const SettingRecord& s : records[1].Settings) range = range || s.Key == "Range";
    EXPECT_TRUE(range);
}

} // namespace
} // namespace Veltor::Common
