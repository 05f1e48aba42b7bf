/*
 * Tests the light that the registry computes from its sources and the events it sends when that
 * light changes. LightWorld starts a small map with uneven heights, and the tests then ask for
 * colours at positions or collect the cells reported as relit. A colour is a tint multiplied by a
 * level, both built from the ambient settings and from each source in range. The lookup through
 * bins is compared with a plain scan, and the relit cells with a circle worked out in the test.
 */
#include "Veltor.Mods.Common/Terrain/AreaSourceRegistry.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace AreaSourceRegistryTests {

using Testing::RulesWorld;

// A 16x16 map with heights (cell (u, v) has height (u + v) % 5) whose world
// entity keeps a registry of the given configuration.
struct LightWorld : RulesWorld {
    // Everything is set before Start, which builds the map and the world entity from it. Each call
    // without arguments gets a configuration of its own, so a test's changes do not leak into
    // another world.
    explicit LightWorld(std::shared_ptr<AreaSourceRegistryConfig> lights = std::make_shared<AreaSourceRegistryConfig>(),
                        std::string shape = "MaximumTerrainHeight: 8\n")
        : config(std::move(lights)) {
        mapSize = 16;
        bounds = "1,1,14,14";
        shapeRules = std::move(shape);
        cells.heightOf = [](int32_t u, int32_t v) { return static_cast<uint8_t>((u + v) % 5); };
        worldRuleConfigs.push_back(config);
        Start();
        registry = AreaSourceRegistry::Of(World());
    }
    AreaSourceRegistry& R() { return *registry; }
    std::shared_ptr<AreaSourceRegistryConfig> config;
    AreaSourceRegistry* registry = nullptr;
};

Int3Position CentreOf(int32_t x, int32_t y) { return {x * 1024 + 512, y * 1024 + 512, 0}; }

// Compares within a few float steps, because the expected values are computed by another route
// than the registry's.
void ExpectNear(Float3Vector actual, Float3Vector expected) {
    EXPECT_FLOAT_EQ(actual.X, expected.X);
    EXPECT_FLOAT_EQ(actual.Y, expected.Y);
    EXPECT_FLOAT_EQ(actual.Z, expected.Z);
}

TEST(AreaSourceRegistryLight, AmbientLevelAndTintScaleWithTheTerrainHeight) {
    auto config = std::make_shared<AreaSourceRegistryConfig>();
    config->AmbientLevel = 0.5f;
    config->LevelPerHeightStep = 0.25f;
    config->AmbientTint = Float3Vector(1.0f, 0.5f, 0.25f);
    LightWorld w(config);
    ASSERT_NE(w.registry, nullptr);

    const Int3Position at = CentreOf(4, 3);
    const MapCoord coord = w.World().Map()->CellOfPosition(at).ToMapCoord(*w.World().Map());
    const float height = w.World().Map()->Heights()[coord];
    // Guards the test itself: at height 0 the step of 0.25 would drop out and the next check would
    // pass without it.
    ASSERT_GT(height, 0.0f);
    // The level is the ambient one plus a step for each unit of height, for example 0.5 + 0.25 * 2
    // = 1 at height 2.
    ExpectNear(w.R().ColourAt(at), config->AmbientTint * (0.5f + 0.25f * height));

    // Off the height layer: the tint as it stands, whatever lights are there.
    const Int3Position outside{40 * 1024, 3 * 1024, 0};
    // The source is centred on the very point that is asked for, so only the missing height cell
    // can keep it from counting.
    w.R().Add(outside, WorldLength(4096), 5.0f, Float3Vector(3, 3, 3));
    ExpectNear(w.R().ColourAt(outside), config->AmbientTint);

    LightWorld defaults;
    ExpectNear(defaults.R().ColourAt(at), Float3Vector::One);
}

TEST(AreaSourceRegistryLight, SourcesFadeLinearlyToTheirRange) {
    auto config = std::make_shared<AreaSourceRegistryConfig>();
    config->AmbientTint = Float3Vector(1, 1, 1);
    LightWorld w(config, "");
    const Int3Position centre = CentreOf(6, 6);
    w.R().Add(centre, WorldLength(2048), 1.0f, Float3Vector(1, 0, 0));
    w.R().Add(CentreOf(6, 12), WorldLength(0), 1.0f, Float3Vector(1, 1, 1)); // lights nothing

    // Strength falls from 1 at the centre to 0 at the range of 2048. Halfway, at 1024, it is 0.5:
    // the level becomes 1 + 0.5 and the red tint 1 + 0.5, so red is 1.5 * 1.5 = 2.25. At the rim
    // and beyond, the ambient light alone is left.
    struct Case {
        int32_t dx;
        Float3Vector expected;
    } cases[] = {
        {0, Float3Vector(2, 1, 1) * 2.0f},
        {1024, Float3Vector(1.5f, 1, 1) * 1.5f},
        {2048, Float3Vector(1, 1, 1)},
        {2049, Float3Vector(1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        ExpectNear(w.R().ColourAt({centre.X + c.dx, centre.Y, 0}), c.expected);
    }
    // Asked at the centre of the source with range 0, where dividing the distance by the range
    // would be 0 by 0.
    const Float3Vector atZeroRange = w.R().ColourAt(CentreOf(6, 12));
    ExpectNear(atZeroRange, Float3Vector::One);
}

TEST(AreaSourceRegistryLight, TheBinIndexFindsWhatAScanOfEverySourceFinds) {
    auto config = std::make_shared<AreaSourceRegistryConfig>();
    // The 16 cells of the map do not divide evenly by 3, so the last bins are cut short.
    config->IndexBinCells = 3;
    LightWorld w(config);
    // The fixed seed gives the same sources and points on every run, so a failure can be repeated.
    MtRandom random(7);
    for (int i = 0; i < 60; ++i)
        w.R().Add({random.Next(0, 16 * 1024), random.Next(0, 16 * 1024), random.Next(0, 2048)},
                  WorldLength(random.Next(-100, 6000)), random.NextFloat(), Float3Vector(random.NextFloat(), 0.5f, 0));
    // Takes out every third source, 20 of the 60, so the index is also tested after removals. It
    // counts on IDs starting at 1.
    for (int32_t id = 1; id <= 60; id += 3) w.R().Remove(id);
    for (int i = 0; i < 400; ++i) {
        // The points reach one cell past the map on each side, where the index has to agree with
        // the scan as well.
        const Int3Position at{random.Next(-1024, 17 * 1024), random.Next(-1024, 17 * 1024), 0};
        const Float3Vector indexed = w.R().ColourAt(at);
        const Float3Vector scanned = w.R().ColourAtScanningAll(at);
        // Exact equality on purpose: float sums depend on their order, so both ways must also add
        // the sources in the same order.
        ASSERT_EQ(indexed, scanned) << at.X << "," << at.Y;
    }
}

TEST(AreaSourceRegistryLight, AddingAndRemovingRelightsTheCellsOfTheRadius) {
    // The radius is the range in cells, rounded up: 1024 gives 1, 1025 gives 2 and 3000 gives 3.
    struct Case {
        int32_t range;
        int32_t radius;
        std::string shape;
    } cases[] = {
        {1, 1, ""}, {1024, 1, ""}, {1025, 2, ""}, {3000, 3, "MaximumRange: 2\n"}, // beyond the shape's ring table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        LightWorld w(std::make_shared<AreaSourceRegistryConfig>(), c.shape);
        GridMap& map = *w.World().Map();
        std::vector<MapCoord> relit;
        const EventHandlerId handler = w.R().AddCellsRelit([&](MapCoord mc) { relit.push_back(mc); });

        const int32_t first = w.R().Add(CentreOf(2, 7), WorldLength(c.range), 1, {});
        // A multiset also catches a cell that is reported twice. Near the left side, a radius of 3
        // around x = 2 reaches x = -1, and such cells are left out.
        std::multiset<std::pair<int32_t, int32_t>> expected;
        for (int32_t y = -c.radius; y <= c.radius; ++y)
            for (int32_t x = -c.radius; x <= c.radius; ++x) {
                const PackedCell cell(2 + x, 7 + y, 0);
                if (x * x + y * y <= c.radius * c.radius && map.Contains(cell)) {
                    const MapCoord mc = cell.ToMapCoord(map);
                    expected.insert({mc.U, mc.V});
                }
            }
        std::multiset<std::pair<int32_t, int32_t>> got;
        for (MapCoord mc : relit) got.insert({mc.U, mc.V});
        EXPECT_EQ(got, expected);

        EXPECT_EQ(first, 1);
        EXPECT_EQ(w.R().Add(CentreOf(9, 9), WorldLength(0), 0, {}), 2);
        // Drops what the two additions reported, so the count below belongs to the removal alone.
        relit.clear();
        w.R().Remove(first);
        const std::size_t once = relit.size();
        EXPECT_EQ(once, expected.size());
        // The second removal finds no source and must not relight anything.
        w.R().Remove(first);
        EXPECT_EQ(relit.size(), once);

        EXPECT_TRUE(w.R().RemoveCellsRelit(handler));
        relit.clear();
        // Adds and removes a source of two cells' radius once the handler is gone, which would
        // otherwise have reported cells both times.
        w.R().Remove(w.R().Add(CentreOf(5, 5), WorldLength(2048), 1, {}));
        EXPECT_TRUE(relit.empty());
    }
}

} // namespace AreaSourceRegistryTests
} // namespace Veltor::Common
