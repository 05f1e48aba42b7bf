/*
 * Checks the warheads that remove and add resources, against a real resource field layer instead
 * of a stub. The fixture builds the field's rules and the terrain, starts the world, completes its
 * loading and then looks up the layer. Tests put known densities into cells, set off one impact
 * and read the densities back. Random amounts are checked as ranges over several rounds, and
 * faulty rules are checked through RulesLoaded without an impact.
 */
#include "Veltor.Mods.Common/Combat/Warheads/AddResourceImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/RemoveResourceImpact.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceFieldLayerConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"

#include "../CombatWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Veltor::Common {
namespace ResourceImpactTests {

using Testing::RulesWorld;
using Coord = std::pair<int32_t, int32_t>;

// The world's own resource field: "ore" and "gems" of limit 12 on grass;
// the cell (3, 4) is rock and refuses new resources.
class ResourceImpactTest : public ::testing::Test {
protected:
    ResourceImpactTest() {
        auto field = std::make_shared<ResourceFieldLayerConfig>();
        // The two kinds get different indices but otherwise equal rules, so a test that mixes them
        // depends on the kind alone.
        for (auto [name, index] : {std::pair<const char*, uint8_t>{"ore", 1}, {"gems", 2}}) {
            ResourceKindDefinition kind;
            kind.KindIndex = index;
            kind.TerrainKind = "Grass";
            kind.AllowedTerrain = {"Grass"};
            kind.DensityLimit = 12;
            field->ResourceKinds.Add(name, kind);
        }
        // Terrain and rule configurations have to be in place before Start, and the layer can be
        // looked up only once the world exists.
        w_.cells.tileOf = [](int32_t u, int32_t v) {
            return u == 3 && v == 4 ? TerrainTileRef(2, 0) : TerrainTileRef(1, 0);
        };
        w_.worldRuleConfigs.push_back(std::make_shared<FootprintOccupancyLayerConfig>());
        w_.worldRuleConfigs.push_back(field);
        w_.Start();
        w_.World().LoadComplete();
        firer_ = w_.Unit(w_.viewer, Int3Position(512, 512, 0));
        layer_ = w_.World().WorldEntity()->GetOrDefault<ResourceFieldLayer>();
    }
    // Sets a cell to exactly the given density, whatever it held. The first addition to an empty
    // cell counts one unit more than the amount passed, hence density - 1: for 8 units the call
    // passes 7.
    void Put(Coord at, const std::string& type, int32_t density) {
        const PackedCell cell(at.first, at.second);
        layer_->ClearResources(cell);
        layer_->AddResource(type, cell, density - 1);
    }
    int32_t DensityAt(Coord at) const { return layer_->GetResource(PackedCell(at.first, at.second)).Density; }
    // Covers cells 1 to 6 in both directions, the same range that ClearedCells reads. The rock
    // cell (3, 4) is filled too: AddResource does not refuse it, and the threshold test relies on
    // finding no empty cell after a fill.
    void FillPlayableArea(const std::string& type, int32_t density) {
        for (int32_t x = 1; x <= 6; ++x)
            for (int32_t y = 1; y <= 6; ++y) Put({x, y}, type, density);
    }
    // Goes over the whole 8 by 8 grid, border included, not just the playable cells.
    void ClearAll() {
        for (int32_t x = 0; x < 8; ++x)
            for (int32_t y = 0; y < 8; ++y) layer_->ClearResources(PackedCell(x, y));
    }
    ImpactArgs Args() const {
        ImpactArgs args;
        args.firer = firer_->shared_from_this();
        return args;
    }
    // The height is used as given, so a test can place the impact above the ground while keeping
    // it over the centre of the cell.
    CommandTarget CentreOf(int32_t x, int32_t y, int32_t height = 0) const {
        Int3Position p = w_.owned->Map()->CellCentre(PackedCell(x, y, 0));
        return CommandTarget::Position(Int3Position(p.X, p.Y, height));
    }
    // Density 0 counts as cleared, so this tells what an impact did only after FillPlayableArea
    // has put something in each of these cells.
    std::set<Coord> ClearedCells() const {
        std::set<Coord> cleared;
        for (int32_t x = 1; x <= 6; ++x)
            for (int32_t y = 1; y <= 6; ++y)
                if (DensityAt({x, y}) == 0) cleared.insert({x, y});
        return cleared;
    }
    RulesWorld w_;
    SimEntity* firer_ = nullptr;
    ResourceFieldLayer* layer_ = nullptr;
};

TEST_F(ResourceImpactTest, SizeGivesTheOuterAndInnerRadiusOfTheRing) {
    struct Case {
        std::vector<int32_t> size;
        std::vector<Coord> in, out;
    };
    // The first number is the outer radius and the second the inner one, 0 when left out. With {3,
    // 1} the cells at distances 1 to 3 are cleared and the centre, at distance 0, stays. A
    // negative inner radius such as -4 leaves no hole.
    const Case cases[] = {
        {{0, 0}, {{3, 3}}, {{4, 3}, {3, 2}}},
        {{2}, {{3, 3}, {5, 3}, {3, 1}, {4, 4}}, {{6, 3}, {3, 6}}},
        {{3, 1}, {{4, 3}, {6, 3}, {3, 6}}, {{3, 3}}},
        {{1, -4}, {{3, 3}, {4, 3}}, {{5, 3}}},
    };
    for (const Case& c : cases) {
        FillPlayableArea("ore", 5);
        RemoveResourceImpact clear;
        clear.Size = c.size;
        clear.DoImpact(CentreOf(3, 3), Args());
        const std::set<Coord> cleared = ClearedCells();
        for (Coord in : c.in) EXPECT_TRUE(cleared.contains(in)) << in.first << "," << in.second;
        for (Coord out : c.out) EXPECT_FALSE(cleared.contains(out)) << out.first << "," << out.second;
    }
}

TEST_F(ResourceImpactTest, AnImpactAboveTheThresholdTouchesNoCell) {
    RemoveResourceImpact clear;
    FillPlayableArea("ore", 5);
    // The limit is inclusive: height 128 still reaches the cell and 129 does not. Size is left at
    // its default, which covers the centre cell alone.
    clear.DoImpact(CentreOf(3, 3, 129), Args());
    EXPECT_TRUE(ClearedCells().empty());
    clear.DoImpact(CentreOf(3, 3, 128), Args());
    EXPECT_EQ(ClearedCells(), (std::set<Coord>{{3, 3}}));
    clear.DoImpact(CommandTarget::None, Args());
}

TEST_F(ResourceImpactTest, RemovalTakesTheAmountOrClearsAndKeepsToItsTypes) {
    RemoveResourceImpact remove;
    remove.Size = {1};
    remove.Amount = 5;
    FillPlayableArea("ore", 8);
    Put({4, 3}, "gems", 8);
    // Within radius 1, ore goes from 8 to 3. The gems at (4, 3) keep their 8 because their kind is
    // not listed, and the ore at (5, 3) keeps its 8 because it is two cells away.
    remove.ResourceTypes = {"ore"};
    remove.DoImpact(CentreOf(3, 3), Args());
    EXPECT_EQ(DensityAt({3, 3}), 3);
    EXPECT_EQ(DensityAt({2, 3}), 3);
    EXPECT_EQ(DensityAt({4, 3}), 8);
    EXPECT_EQ(DensityAt({5, 3}), 8);
    // More than a cell holds empties it.
    remove.Amount = 4;
    remove.DoImpact(CentreOf(3, 3), Args());
    EXPECT_EQ(DensityAt({3, 3}), 0);
    // A cell that reaches density 0 also loses its kind, so it reads as holding nothing rather
    // than as ore of density 0.
    EXPECT_EQ(layer_->GetResource(PackedCell(3, 3)).KindName, "");
}

TEST_F(ResourceImpactTest, SeedingAddsUpToOneShortOfTheMissingUnitsOnAcceptingCells) {
    AddResourceImpact seed;
    seed.ResourceType = "ore";
    seed.Size = {1};
    // The amount is drawn at random, so the same starting cells are set up again in each round and
    // the outcome is checked twenty times.
    for (int round = 0; round < 20; ++round) {
        ClearAll();
        Put({3, 3}, "ore", 11); // one short
        Put({4, 3}, "ore", 10); // two short
        Put({2, 3}, "ore", 2);  // ten short
        Put({3, 2}, "ore", 12); // full
        Put({2, 2}, "gems", 3); // another kind
        seed.DoImpact(CentreOf(3, 3), Args());
        // The amount lies between 1 and one less than what is missing, but is at least 1. One
        // short gains 1 and becomes full, two short also gains exactly 1, and ten short gains 1 to
        // 9.
        EXPECT_EQ(DensityAt({3, 3}), 12);
        EXPECT_EQ(DensityAt({4, 3}), 11);
        const int32_t tenShort = DensityAt({2, 3}) - 2;
        EXPECT_GE(tenShort, 1);
        EXPECT_LE(tenShort, 9);
        EXPECT_EQ(DensityAt({3, 2}), 12);
        EXPECT_EQ(DensityAt({3, 4}), 0); // rock refuses it
        EXPECT_EQ(layer_->GetResource(PackedCell(2, 2)), (ResourceCellContent{"gems", 3}));
    }
}

TEST_F(ResourceImpactTest, LoadingRefusesAnEmptySizeAndANamelessResource) {
    AddResourceImpact seed;
    seed.ResourceType = "ore";
    EXPECT_NO_THROW(seed.RulesLoaded());
    seed.Size.clear();
    EXPECT_THROW(seed.RulesLoaded(), ContentError);
    // The size is made valid again first, so that the next refusal can come only from the missing
    // name.
    seed.Size = {1};
    seed.ResourceType.clear();
    EXPECT_THROW(seed.RulesLoaded(), ContentError);
    RemoveResourceImpact remove;
    remove.Size.clear();
    EXPECT_THROW(remove.RulesLoaded(), ContentError);
}

} // namespace ResourceImpactTests
} // namespace Veltor::Common
