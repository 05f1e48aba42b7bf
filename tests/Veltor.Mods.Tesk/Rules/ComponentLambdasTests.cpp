#include "Veltor.Game/Map/CellResource.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Tesk/Rules/ComponentLambdas.h"
#include "Veltor.Mods.Tesk/Drawing/Palettes/PalettePattern.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourcePreviewCellTest.h"
#include "Veltor.Mods.Tesk/Rules/SingleValueSequence.h"

#include "TestSupport/Worlds/MapFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Veltor::Tesk {
namespace ComponentLambdasTests {

// Offers only IsDisabled, which is all the lambdas ask of a component.
struct Part {
    bool disabled;
    bool IsDisabled() const noexcept { return disabled; }
};

// An entity whose components of every kind are its parts.
struct Holder {
    std::vector<Part> parts;
    template <class T>
    const std::vector<Part>& All() const {
        return parts;
    }
};

TEST(ComponentLambdasTest, FiltersAndSelectors) {
    // White space goes from the middle as well as the ends: "x_x" and "_xx" close up to "x_x_xx".
    EXPECT_EQ(ComponentLambdas::KeepNonWhiteSpace(" x_x\n\t_xx \r\n"), "x_x_xx");
    EXPECT_EQ(ComponentLambdas::KeepNonWhiteSpace("x_x_xx"), "x_x_xx");
    EXPECT_EQ(ComponentLambdas::KeepNonWhiteSpace(" \v\f "), "");
    EXPECT_EQ(ComponentLambdas::UnitTypeKey("Heavy_Tank2"), "heavy_tank2");

    EXPECT_TRUE(ComponentLambdas::IsEnabled(Part{false}));
    EXPECT_FALSE(ComponentLambdas::IsEnabled(Part{true}));
    // One enabled part among disabled ones is enough; with no parts at all the answer is false.
    EXPECT_TRUE(ComponentLambdas::HasEnabledComponent<Part>(Holder{{Part{true}, Part{false}}}));
    EXPECT_FALSE(ComponentLambdas::HasEnabledComponent<Part>(Holder{{Part{true}}}));
    EXPECT_FALSE(ComponentLambdas::HasEnabledComponent<Part>(Holder{}));
    const std::string name = "same";
    // Compares addresses, so Identity has to hand back the very object it was given, not a copy.
    EXPECT_EQ(&ComponentLambdas::Identity(name), &name);
}

TEST(PalettePatternTest, RepeatsTheEightColoursAndRefusesNegativeIndexes) {
    PalettePattern pattern;
    for (uint32_t k = 0; k < 8; ++k) pattern.Pattern[k] = ArgbColor(0xFF000000u | k);
    for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(pattern(i), pattern.Pattern[static_cast<std::size_t>(i % 8)]) << i;
    EXPECT_EQ(pattern(8), pattern.Pattern[0]);
    // The remainder decides, not the sign: -8 % 8 is 0 and gives the first colour, while -1 leaves
    // -1 and -255 leaves -7, which are refused.
    EXPECT_EQ(pattern(-8), pattern.Pattern[0]);
    EXPECT_THROW(pattern(-1), IndexOutOfRangeError);
    EXPECT_THROW(pattern(-255), IndexOutOfRangeError);
}

TEST(ResourcePreviewCellTestTest, HostCellsAlwaysOtherCellsOnlyFlatWithTheResource) {
    Veltor::Testing::TestMapContent content;
    auto map = GridMap::CreateBlank(content, content.tileSet, 8, 8);
    const PackedCell host(1, 1), flatOre(2, 2), rampOre(3, 3), flatGems(4, 4), empty(5, 5), hostOnRamp(6, 6);
    map->Resources().Set(flatOre, CellResource(1, 5));
    map->Resources().Set(rampOre, CellResource(1, 5));
    map->Resources().Set(flatGems, CellResource(2, 5));
    map->Resources().Set(hostOnRamp, CellResource(2, 5));
    map->Ramps().Set(rampOre, 3);
    map->Ramps().Set(hostOnRamp, 2);
    // The last host lies outside the 8 by 8 map, to show that being a host doesn't make up for a
    // cell the map lacks.
    auto hosts = std::make_shared<const ResourcePreviewCellTest::CellSet>(
        ResourcePreviewCellTest::CellSet{host, hostOnRamp, PackedCell(40, 40)});
    // Looks for resource type 1, so the cell holding type 2 fails although it is flat.
    const ResourcePreviewCellTest test{map.get(), hosts, 1};
    const struct {
        PackedCell cell;
        bool counts;
    } cases[] = {
        {host, true},   {hostOnRamp, true},          {flatOre, true},           {rampOre, false}, {flatGems, false},
        {empty, false}, {PackedCell(40, 40), false}, {PackedCell(-1, 0), false}};
    for (const auto& c : cases) EXPECT_EQ(test(c.cell), c.counts) << c.cell.ToString();
    // A missing host set is taken as no hosts, and this cell has no resource to count by. A
    // missing map, below, throws.
    EXPECT_FALSE((ResourcePreviewCellTest{map.get(), nullptr, 1})(host));
    EXPECT_THROW(ResourcePreviewCellTest{}(host), NullReferenceError);
}

struct TestConfig {
    int32_t Facing = 0;
    std::string PaletteName;
};

TEST(SingleValueSequenceTest, EveryPassComputesItsOneValueAfresh) {
    auto config = std::make_shared<TestConfig>(TestConfig{64, "pattern-a"});
    SingleValueSequence<TestConfig, std::string> names(config, [](const TestConfig& c) { return c.PaletteName; });
    // Walks the sequence once and copies what it yields, so the size of the result also shows how
    // many values a pass gives.
    auto pass = [](auto& sequence) {
        std::vector<std::remove_cvref_t<decltype(*sequence.begin())>> values;
        for (const auto& value : sequence) values.push_back(value);
        return values;
    };
    EXPECT_EQ(pass(names), (std::vector<std::string>{"pattern-a"}));
    // The sequence shares the configuration and keeps no earlier result, so the next pass sees the
    // new name.
    config->PaletteName = "pattern-b";
    EXPECT_EQ(pass(names), (std::vector<std::string>{"pattern-b"}));
    std::vector<std::string> elsewhere;
    // The join comes before the result is read, so the other thread has finished writing it.
    std::thread([&] { elsewhere = pass(names); }).join();
    EXPECT_EQ(elsewhere, (std::vector<std::string>{"pattern-b"}));
    EXPECT_THROW(names.Reset(), NotSupportedError);

    using FacingPtr = std::shared_ptr<const Common::FacingInit>;
    SingleValueSequence<TestConfig, FacingPtr> facings(config, [](const TestConfig& c) -> FacingPtr {
        return std::make_shared<Common::FacingInit>(TurnAngle::FromFacing(c.Facing));
    });
    // Both results stay alive together, so different pointers prove two separate objects and not
    // one address used again.
    const auto first = pass(facings), second = pass(facings);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(first[0]->Value(), TurnAngle::FromFacing(64));

    // Building a sequence on a null configuration is accepted; the error comes only when a pass
    // computes the value.
    SingleValueSequence<TestConfig, std::string> orphan(nullptr, [](const TestConfig& c) { return c.PaletteName; });
    EXPECT_THROW(pass(orphan), NullReferenceError);
}

} // namespace ComponentLambdasTests
} // namespace Veltor::Tesk
