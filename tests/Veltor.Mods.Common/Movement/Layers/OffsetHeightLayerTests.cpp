/*
 * Checks a movement layer whose height is the averaged terrain height plus an offset, together
 * with the movement classes that may use it. LayerWorld loads rules text into a world, and the
 * tests then ask the layer for heights and for entry and exit costs per class. Costs depend on the
 * class's terrain list, its layer cost and whether the cell is a ramp. The last tests cover the
 * defaults of those classes and how the subsurface flag reaches a depth through a mover's class
 * name.
 */
#include "Veltor.Mods.Common/Movement/Layers/OffsetHeightLayer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Layers/LayerFlags.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetHeightLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetLayerMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/OffsetLayerMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include "../LayerWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {
namespace OffsetHeightLayerTests {

using Testing::LayerWorld;

// Three classes for the cost tests: digger may change layer only on Rock, at cost 30; plain names
// no terrain and so takes the defaults; wheeled is an ordinary terrain class that the layer must
// turn away.
constexpr std::string_view MoverRules = "    OffsetHeightLayer:\n"
                                        "    OffsetLayerMover@digger:\n"
                                        "        Name: digger\n"
                                        "        TerrainSpeeds:\n"
                                        "            Clear: 100\n"
                                        "        LayerTerrainTypes: Rock\n"
                                        "        LayerCost: 30\n"
                                        "        DepthThreshold: -300\n"
                                        "    OffsetLayerMover@plain:\n"
                                        "        Name: plain\n"
                                        "        TerrainSpeeds:\n"
                                        "            Clear: 100\n"
                                        "    TerrainMovementRules@wheeled:\n"
                                        "        Name: wheeled\n"
                                        "        TerrainSpeeds:\n"
                                        "            Clear: 80\n";

::Veltor::Testing::CellData HeightsBy(std::function<uint8_t(int32_t, int32_t)> heightOf) {
    ::Veltor::Testing::CellData cells;
    cells.heightOf = std::move(heightOf);
    return cells;
}

// Returns the rules object owned by the world entity, so the reference is good only while the
// LayerWorld lives. An unknown name throws, which keeps a misspelt name from passing as a wrong
// result.
TerrainMovementRules& RulesNamed(const LayerWorld& w, std::string_view name) {
    for (TerrainMovementRules& rules : w.world->WorldEntity()->All<TerrainMovementRules>())
        if (rules.Config().Name == name) return rules;
    throw KeyNotFoundError(std::string(name));
}

TEST(OffsetHeightLayer, HeightsAverageTheSquareAroundACellWithinTheMap) {
    // One hill of height 9 in the corner of an 8 x 8 map, radius 2.
    LayerWorld w("    OffsetHeightLayer:\n", 8, HeightsBy([](int32_t u, int32_t v) { return u + v == 0 ? 9 : 0; }));
    auto& layer = w.Get<OffsetHeightLayer>();
    struct Case {
        PackedCell cell;
        int32_t height;
    };
    // The sum is divided by the cells that lie inside the map, not by the full 25. At (0, 2) the
    // square spans X 0 to 2 and Y 0 to 4, 15 cells, so 4608 / 15 truncates to 307 and the height
    // is 307 - 2048 = -1741. At (2, 2) it is 184 - 2048 = -1864, and at (0, 0) it is 512 - 2048 =
    // -1536.
    const Case cases[] = {
        {PackedCell(0, 0), 9 * 512 / 9 - 2048},  // 9 of 25 cells in the map
        {PackedCell(0, 2), 9 * 512 / 15 - 2048}, // 15 cells
        {PackedCell(2, 2), 9 * 512 / 25 - 2048}, // 25 cells, truncated
        {PackedCell(3, 0), -2048},               // the hill is out of reach
        {PackedCell(7, 7), -2048},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layer.LayerHeight(c.cell), c.height) << c.cell.ToString();
        const Int3Position centre = w.world->Map()->CellCentre(c.cell);
        // The layer keeps the ground centre's X and Y and replaces only Z.
        EXPECT_EQ(layer.CellCentre(PackedCell(c.cell.X(), c.cell.Y(), 2)), Int3Position(centre.X, centre.Y, c.height));
    }
}

TEST(OffsetHeightLayer, FlatTerrainGivesItsHeightPlusTheOffsetOnEitherGrid) {
    for (std::string_view shape : {"MaximumTerrainHeight: 16\n", "Type: Diamond\nMaximumTerrainHeight: 16\n"}) {
        LayerWorld w("    OffsetHeightLayer:\n        HeightOffset: -1000\n        SmoothingRadius: 3\n", 8,
                     HeightsBy([](int32_t, int32_t) { return 5; }), shape);
        auto& layer = w.Get<OffsetHeightLayer>();
        // Every cell must give 2560 - 1000 = 1560, border cells included. Dividing by the full
        // square there would pull the average down and fail.
        for (PackedCell cell : w.world->Map()->AllCells()) {
            ASSERT_EQ(layer.LayerHeight(cell), 5 * 512 - 1000) << shape << cell.ToString();
        }
    }
}

TEST(OffsetHeightLayer, ANegativeRadiusIsRefused) {
    // Through the rules a negative radius is refused as a content error. A config built in code
    // skips that check, so below the layer's own constructor meets it and throws when it divides
    // by an empty square.
    EXPECT_THROW(LayerWorld("    OffsetHeightLayer:\n        SmoothingRadius: -1\n"), ContentError);
    LayerWorld w("    OffsetHeightLayer:\n", 8);
    OffsetHeightLayerConfig config;
    config.SmoothingRadius = -1;
    EXPECT_THROW(OffsetHeightLayer(*w.world->Map(), config), DivideByZeroError);
}

TEST(OffsetHeightLayer, ServesOnlyOffsetLayerClassesAtTheirTerrainRampAndCost) {
    // Rock at X = 3; ramps under (3, 4) and (5, 5).
    ::Veltor::Testing::CellData cells;
    // The tile function ignores the row, so the whole column X = 3 gets the second tile, Rock.
    cells.tileOf = [](int32_t u, int32_t) { return TerrainTileRef(u == 3 ? 2 : 1, 0); };
    LayerWorld w(MoverRules, 8, cells);
    // One ramp lies on rock and one on clear ground, so the cases can show that a ramp blocks both
    // classes whatever its terrain.
    w.world->Map()->Ramps().Set(PackedCell(3, 4), uint8_t{1});
    w.world->Map()->Ramps().Set(PackedCell(5, 5), uint8_t{1});
    auto& layer = w.Get<OffsetHeightLayer>();
    const auto& digger = RulesNamed(w, "digger").Config();
    const auto& plain = RulesNamed(w, "plain").Config();
    const auto& wheeled = RulesNamed(w, "wheeled").Config();
    EXPECT_TRUE(layer.IsEnabledFor(digger));
    EXPECT_TRUE(layer.IsEnabledFor(plain));
    EXPECT_FALSE(layer.IsEnabledFor(wheeled));
    // The costs cast the class to OffsetLayerMoverConfig, so callers must ask IsEnabledFor first.
    // A plain terrain class throws here and gets no NoPassage answer.
    EXPECT_THROW((void)layer.EntryCost(wheeled, PackedCell(3, 3, 2)), InvalidCastError);
    EXPECT_THROW((void)layer.ExitCost(wheeled, PackedCell(3, 3)), InvalidCastError);
    EXPECT_EQ(layer.TerrainIndex(PackedCell(6, 6, 2)), 4) << "Tunnel, whatever the cell";

    constexpr int16_t No = CustomMovementLayer::NoPassage;
    struct Case {
        PackedCell cell;
        int16_t digger, plain;
    };
    // An empty terrain list means no limit, so plain passes on both rock and clear ground at cost
    // 0. The digger lists Rock alone and pays 30 there.
    const Case cases[] = {
        {PackedCell(3, 3), 30, 0},  // rock
        {PackedCell(3, 4), No, No}, // rock on a ramp
        {PackedCell(1, 1), No, 0},  // clear: not listed for the digger
        {PackedCell(5, 5), No, No}, // clear on a ramp
    };
    for (const Case& c : cases) {
        // Entry is asked with the cell on layer 2 and exit with the ground cell. Both must judge
        // the ground terrain beneath and agree.
        const PackedCell up(c.cell.X(), c.cell.Y(), 2);
        EXPECT_EQ(layer.EntryCost(digger, up), c.digger) << c.cell.ToString();
        EXPECT_EQ(layer.ExitCost(digger, c.cell), c.digger) << c.cell.ToString();
        EXPECT_EQ(layer.EntryCost(plain, up), c.plain) << c.cell.ToString();
    }
    // A cost beyond the impassable one would read as a negative step cost.
    OffsetLayerMoverConfig dear;
    // 40000 does not fit in int16_t and would wrap to 40000 - 65536 = -25536, so the layer has to
    // answer NoPassage. The cell itself is clear and open to this class, which leaves the cost as
    // the only cause.
    dear.LayerCost = 40000;
    EXPECT_EQ(layer.EntryCost(dear, PackedCell(1, 1, 2)), No);

    // Classes asked about later leave the answers for the earlier ones.
    std::vector<std::unique_ptr<OffsetLayerMoverConfig>> later;
    // Each config stays alive at its own address in the vector, so the layer meets eight distinct
    // classes. The digger is asked again after each one, which would show an answer lost or mixed
    // up as more classes become known.
    for (int32_t i = 0; i < 8; ++i) {
        later.push_back(std::make_unique<OffsetLayerMoverConfig>());
        later.back()->LayerTerrainTypes = {"Clear"};
        EXPECT_TRUE(layer.CanUseCell(PackedCell(1, 1), *later.back()));
        EXPECT_EQ(layer.EntryCost(digger, PackedCell(3, 3, 2)), 30);
    }
}

TEST(OffsetLayerMoverConfig, IsATerrainMovementClassWithItsOwnDefaults) {
    LayerWorld w(MoverRules, 8);
    w.world->LoadComplete();
    auto& plainRules = RulesNamed(w, "plain");
    // The rules object's own type must differ, not just its config: plain has the derived rules,
    // while wheeled keeps the base.
    EXPECT_NE(dynamic_cast<OffsetLayerMovementRules*>(&plainRules), nullptr);
    EXPECT_EQ(dynamic_cast<OffsetLayerMovementRules*>(&RulesNamed(w, "wheeled")), nullptr);
    const auto& plain = dynamic_cast<const OffsetLayerMoverConfig&>(plainRules.Config());
    EXPECT_TRUE(plain.LayerTerrainTypes.empty());
    EXPECT_EQ(plain.LayerCost, 0);
    EXPECT_FALSE(plain.LayerRampsAllowed);
    EXPECT_EQ(plain.DepthThreshold.Length, -1024);
    EXPECT_EQ(plain.WaitTicks, 40) << "the base defaults";
    EXPECT_EQ(plainRules.MovementCost(PackedCell(2, 2)), 100);

    const auto& digger = dynamic_cast<const OffsetLayerMoverConfig&>(RulesNamed(w, "digger").Config());
    EXPECT_EQ(digger.LayerTerrainTypes, (std::set<std::string>{"Rock"}));
    EXPECT_EQ(digger.LayerCost, 30);
    // The depth a subsurface flag reads is the class's DepthThreshold, here the -300 from the
    // rules text.
    EXPECT_EQ(digger.SubsurfaceDepth(), -300);
}

TEST(OffsetLayerMoverConfig, TheSubsurfaceFlagFindsTheDepthOfItsMoversClass) {
    LayerWorld w(MoverRules, 8);
    SubsurfaceLayerFlagConfig flag;
    // A mover config holds just the name of its movement class, so the depth can't be found on the
    // unit's descriptor alone.
    auto moverOf = [](std::string movementClass) {
        auto mover = std::make_shared<GroundMoverConfig>();
        mover->MovementClass = std::move(movementClass);
        return mover;
    };
    const auto diver = EntityDescriptor::FromConfigs("diver", {moverOf("digger")});
    const auto driver = EntityDescriptor::FromConfigs("driver", {moverOf("wheeled")});
    // The world definition is passed so that the name can be resolved. "digger" leads to a class
    // with a depth and passes; "wheeled" exists too but has no depth, so the check throws.
    EXPECT_NO_THROW(flag.CheckRules(diver.get(), "diver", &w.Definition()));
    EXPECT_THROW(flag.CheckRules(driver.get(), "driver", &w.Definition()), ContentError);
}

} // namespace OffsetHeightLayerTests
} // namespace Veltor::Common
