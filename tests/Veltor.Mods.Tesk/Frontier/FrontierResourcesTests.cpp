// The frontier package's crystal as its rules and maps make it: the world's
// linked resource layer keeps every crystal cell the maps place and links
// them to the spires, the haulers of a match harvest it (each unit taken
// noted once, crystal only), and the connected renderer's art has the
// frames its tables name, each edge on its own side.

#include "FrontierPackage.h"
#include "Veltor.Game/Map/CellRegion.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/MemoryStream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ConnectedResourceRenderer.h"
#include "Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h"
#include "Veltor.Mods.Tesk/RegisterTypes.h"
#include "Veltor.Mods.Tesk/Rules/LinkedHarvestNotice.h"
#include "Veltor.Mods.Tesk/Rules/LinkedResourceLayer.h"

#include "../../Veltor.Mods.Common/Tooling/PackageMatchScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Veltor::Tesk {
namespace FrontierResourcesTests {

namespace fs = std::filesystem;

constexpr uint8_t CrystalIndex = 2;

using Testing::FrontierFolder;
using Testing::RegisterFrontierModules;

using Common::Testing::ActivityCount;
using Common::Testing::PlaceForSeat;

LinkedResourceLayer& LayerOf(SimulationWorld& world) {
    auto* layer = world.WorldEntity()->GetOrDefault<LinkedResourceLayer>();
    if (layer == nullptr) throw KeyNotFoundError("the world's LinkedResourceLayer");
    return *layer;
}

// The crystal the layer holds over the whole map, in units.
int64_t CrystalUnits(const LinkedResourceLayer& layer, const GridMap& map) {
    int64_t units = 0;
    for (PackedCell cell : map.AllCells()) {
        const Common::ResourceCellContent content = layer.GetResource(cell);
        if (content.KindName == "crystal") units += content.Density;
    }
    return units;
}

class FrontierResources : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content_ = std::make_shared<Common::HeadlessMatchContent>(FrontierFolder(), &RegisterFrontierModules);
    }
    static void TearDownTestSuite() { content_.reset(); }

    // A match of two computers of the bot type on the map; the observer is
    // called after every tick with the count of calls so far (1 for the
    // first).
    static Common::HeadlessMatchResult Match(const std::string& map, const std::string& botType, int32_t ticks,
                                             const Common::Testing::SceneObserver& observer) {
        Common::HeadlessMatchSettings settings;
        settings.ContentFolder = content_->Folder();
        settings.Map = map;
        settings.GameSeed = 4;
        settings.TickLimit = ticks;
        settings.Bots = {{"Multi0", "dominion", botType}, {"Multi1", "covenant", botType}};
        return Common::Testing::RunObservedMatch(settings, content_, observer);
    }

    static std::shared_ptr<Common::HeadlessMatchContent> content_;
};

std::shared_ptr<Common::HeadlessMatchContent> FrontierResources::content_;

// Every cell the map gives crystal keeps it once the world has loaded (the
// middle field crosses sand), no map cell holds another kind, and each
// spire's cell is a host of the layer, with crystal right round it.
TEST_F(FrontierResources, EachMapsCrystalFieldsLoadWholeRoundTheirSpires) {
    for (const std::string map : {"Duel", "Triad"}) {
        SCOPED_TRACE(map);
        int32_t placed = 0;
        int32_t kept = 0;
        int32_t otherKinds = 0;
        int32_t spires = 0;
        int32_t hostSpires = 0;
        int32_t surrounded = 0;
        Match(map, "passive", 1, [&](SimulationWorld& world, int32_t) {
            const LinkedResourceLayer& layer = LayerOf(world);
            const GridMap& grid = *world.Map();
            for (PackedCell cell : grid.AllCells()) {
                const CellResource stored = grid.Resources()[cell];
                if (stored.Kind != 0 && stored.Kind != CrystalIndex) ++otherKinds;
                if (stored.Kind != CrystalIndex) continue;
                ++placed;
                if (layer.GetResource(cell).KindName == "crystal") ++kept;
            }
            for (const auto& [id, entity] : world.EntitiesById()) {
                if (entity == nullptr || entity->DescriptorName() != "crystal-spire") continue;
                ++spires;
                const PackedCell at = entity->Location();
                if (layer.IsHostCell(at)) ++hostSpires;
                int32_t next = 0;
                for (CellOffset offset : {CellOffset{0, -1}, CellOffset{-1, 0}, CellOffset{1, 0}, CellOffset{0, 1}})
                    if (layer.GetResource(at + offset).KindName == "crystal") ++next;
                if (next == 4) ++surrounded;
            }
        });
        EXPECT_GT(placed, 40);
        EXPECT_EQ(kept, placed);
        EXPECT_EQ(otherKinds, 0);
        EXPECT_GE(spires, 4);
        EXPECT_EQ(hostSpires, spires);
        EXPECT_EQ(surrounded, spires);
    }
}

// The computers' haulers work the fields: every unit of crystal that leaves
// the layer is one harvest noted for the hauler's owner, and both sides
// harvest.
TEST_F(FrontierResources, EveryUnitOfCrystalTheHaulersTakeIsOneHarvest) {
    int64_t atStart = 0;
    int64_t atEnd = 0;
    const Common::HeadlessMatchResult result =
        Match("Duel", "skirmish", 2500, [&](SimulationWorld& world, int32_t call) {
            const int64_t units = CrystalUnits(LayerOf(world), *world.Map());
            if (call == 1) atStart = units;
            atEnd = units;
        });
    ASSERT_EQ(result.Bots.size(), 2u);
    const int64_t first = ActivityCount(result.Bots[0], Common::MatchActivity::Harvest);
    const int64_t second = ActivityCount(result.Bots[1], Common::MatchActivity::Harvest);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_EQ(first + second, atStart - atEnd);
}

// Only the linked type counts: ore a hauler takes is no harvest, and
// neither is a unit of no type.
TEST_F(FrontierResources, OnlyCrystalTakenFromTheLinkedLayerCountsAsAHarvest) {
    struct Case {
        std::string Type;
        int32_t Times;
        int64_t Expected;
    };
    const std::vector<Case> cases = {{"crystal", 3, 3}, {"ore", 2, 0}, {"", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        bool noticed = false;
        const Common::HeadlessMatchResult result =
            Match("Duel", "passive", 2, [&](SimulationWorld& world, int32_t call) {
                if (call != 1) return;
                SimEntity* hauler = PlaceForSeat(world, "covenant-hauler", "Multi1", PackedCell(30, 12));
                auto* notice = hauler->GetOrDefault<LinkedHarvestNotice>();
                noticed = notice != nullptr;
                if (notice == nullptr) return;
                for (int32_t i = 0; i < c.Times; ++i) notice->Gathered(*hauler, c.Type);
            });
        ASSERT_TRUE(noticed) << "the hauler's notice";
        ASSERT_EQ(result.Bots.size(), 2u);
        EXPECT_EQ(ActivityCount(result.Bots[1], Common::MatchActivity::Harvest), c.Expected);
        EXPECT_EQ(ActivityCount(result.Bots[0], Common::MatchActivity::Harvest), 0);
    }
}

// The art script's sprite file has every frame the renderer's tables name,
// and the edge frame of each single side lies on that side of the cell: a
// frame order other than the renderer's would show the roots reaching in
// from the wrong neighbour.
TEST(FrontierResourcesArt, TheConnectedFramesHaveEachEdgeOnItsOwnSide) {
    std::ifstream in(FrontierFolder() / "images" / "crystal.shp", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    MemoryStream stream(bytes);
    const LegacySpriteFile file = LegacySpriteFile::Read(stream);
    ASSERT_EQ(static_cast<int32_t>(file.Frames.size()), ConnectedResourceRenderer::FramesNeeded());
    for (const SpriteFileAFrame& frame : file.Frames) {
        EXPECT_EQ(frame.Width, 24);
        EXPECT_EQ(frame.Height, 24);
    }
    using R = ConnectedResourceRenderer;
    struct Side {
        uint8_t Mask;
        std::function<bool(int32_t x, int32_t y)> Inside;
    };
    const std::vector<Side> sides = {{R::West, [](int32_t x, int32_t) { return x < 12; }},
                                     {R::East, [](int32_t x, int32_t) { return x >= 12; }},
                                     {R::North, [](int32_t, int32_t y) { return y < 12; }},
                                     {R::South, [](int32_t, int32_t y) { return y >= 12; }}};
    for (const Side& side : sides) {
        SCOPED_TRACE(static_cast<int>(side.Mask));
        const R::FrameList* frames = R::BorderVariants(side.Mask);
        ASSERT_NE(frames, nullptr);
        for (int32_t index : *frames) {
            const std::span<const uint8_t> pixels = file.Frames.at(static_cast<std::size_t>(index)).Data();
            int32_t drawn = 0;
            int32_t astray = 0;
            for (int32_t y = 0; y < 24; ++y)
                for (int32_t x = 0; x < 24; ++x) {
                    if (pixels[static_cast<std::size_t>(y * 24 + x)] == 0) continue;
                    ++drawn;
                    if (!side.Inside(x, y)) ++astray;
                }
            EXPECT_GT(drawn, 24) << "frame " << index;
            EXPECT_EQ(astray, 0) << "frame " << index;
        }
    }
    // A full body covers its cell, so that neighbouring bodies join up.
    for (int32_t index : R::FullVariants()) {
        const std::span<const uint8_t> pixels = file.Frames.at(static_cast<std::size_t>(index)).Data();
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), uint8_t{0}), 0) << "frame " << index;
    }
}

} // namespace FrontierResourcesTests
} // namespace Veltor::Tesk
