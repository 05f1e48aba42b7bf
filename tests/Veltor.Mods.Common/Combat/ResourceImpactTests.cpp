/*
 * Checks the two impacts that change resource cells, RemoveResourceImpact and AddResourceImpact,
 * against a Deposits layer on the world entity. The fixture starts a world and keeps a firer and a
 * pointer to the layer; the tests write cells, call DoImpact and read the layer back. A cell
 * missing from the layer's map counts as cleared, while Added holds what seeding put in.
 */
#include "Veltor.Mods.Common/Combat/AddResourceImpact.h"
#include "Veltor.Mods.Common/Combat/RemoveResourceImpact.h"
#include "Veltor.Mods.Common/Combat/ResourceLayer.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/ImpactArgs.h"
#include "Veltor.Game/Support/Errors.h"

#include "CombatWorld.h"
#include "ImpactLayers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Veltor::Common {
namespace {

using Testing::Deposits;
using Testing::RulesWorld;
using Coord = std::pair<int32_t, int32_t>;

class ResourceImpactTest : public ::testing::Test {
protected:
    ResourceImpactTest() {
        // Has to come before Start, so that the world entity is built with the layer that layer_
        // then points to.
        w_.worldParts.push_back([] { return std::make_unique<Deposits>(); });
        w_.Start();
        firer_ = w_.Unit(w_.viewer, Int3Position(512, 512, 0));
        layer_ = w_.World().WorldEntity()->GetOrDefault<Deposits>();
    }
    // Overwrites the cells with x and y from 1 to 6, so calling it again undoes an earlier impact.
    void FillPlayableArea(const std::string& type, int32_t density) {
        for (int32_t x = 1; x <= 6; ++x)
            for (int32_t y = 1; y <= 6; ++y) layer_->Cells[{x, y}] = ResourceCellContents{type, density};
    }
    ImpactArgs Args() const {
        ImpactArgs args;
        args.firer = firer_->shared_from_this();
        return args;
    }
    CommandTarget CentreOf(int32_t x, int32_t y, int32_t height = 0) const {
        Int3Position p = w_.owned->Map()->CellCentre(PackedCell(x, y, 0));
        return CommandTarget::Position(Int3Position(p.X, p.Y, height));
    }
    std::set<Coord> ClearedCells() const {
        std::set<Coord> cleared;
        for (int32_t x = 1; x <= 6; ++x)
            for (int32_t y = 1; y <= 6; ++y)
                if (!layer_->Cells.contains({x, y})) cleared.insert({x, y});
        return cleared;
    }
    RulesWorld w_;
    SimEntity* firer_ = nullptr;
    Deposits* layer_ = nullptr;
};

TEST_F(ResourceImpactTest, SizeGivesTheOuterAndInnerRadiusOfTheRing) {
    struct Case {
        std::vector<int32_t> size;
        std::vector<Coord> in, out;
    };
    // Size holds the outer radius and, if given, the inner one. From (3, 3), radius 2 reaches (5,
    // 3) but not (6, 3); 3, 1 leaves out the centre yet takes (4, 3) at distance 1; an inner
    // radius of -4 cuts no hole, so the centre is cleared too.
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
    // Height 128 is the last that still hits; 129 leaves the cells alone.
    clear.DoImpact(CentreOf(3, 3, 129), Args());
    EXPECT_TRUE(ClearedCells().empty());
    clear.DoImpact(CentreOf(3, 3, 128), Args());
    EXPECT_EQ(ClearedCells(), (std::set<Coord>{{3, 3}}));
    clear.DoImpact(CommandTarget::None, Args());
}

TEST_F(ResourceImpactTest, RemovalTakesTheAmountOrClearsAndKeepsToItsTypes) {
    RemoveResourceImpact remove;
    remove.Size = {1};
    // Taking 5 from 8 leaves 3, so such a cell stays in the layer with a lower density.
    remove.Amount = 5;
    FillPlayableArea("ore", 8);
    // This cell is one step from the centre and so within reach; its type alone spares it. (5, 3)
    // is ore but lies two steps off.
    layer_->Cells[{4, 3}].Type = "gems";
    remove.ResourceTypes = {"ore"};
    remove.DoImpact(CentreOf(3, 3), Args());
    EXPECT_EQ(layer_->Cells.at(Coord(3, 3)).Density, 3);
    EXPECT_EQ(layer_->Cells.at(Coord(2, 3)).Density, 3);
    EXPECT_EQ(layer_->Cells.at(Coord(4, 3)).Density, 8);
    EXPECT_EQ(layer_->Cells.at(Coord(5, 3)).Density, 8);
}

TEST_F(ResourceImpactTest, SeedingAddsUpToOneShortOfTheMissingUnitsOnAcceptingCells) {
    AddResourceImpact seed;
    seed.ResourceType = "ore";
    seed.Size = {1};
    // The added amount is random, so the bounds are tried over 20 rounds, each from a freshly
    // filled layer.
    for (int round = 0; round < 20; ++round) {
        layer_->Cells.clear();
        layer_->Added.clear();
        // 12 units fill a cell. With n missing, the amount runs from 1 to n - 1 but is at least 1:
        // density 11 gets 1, 10 gets 1, and 2 gets 1 to 9. These four cells and the refused (3, 4)
        // are the ones within radius 1.
        layer_->Cells[{3, 3}] = {"ore", 11}; // one short
        layer_->Cells[{4, 3}] = {"ore", 10}; // two short
        layer_->Cells[{2, 3}] = {"ore", 2};  // ten short
        layer_->Cells[{3, 2}] = {"ore", 12}; // full
        layer_->Refused = {{3, 4}};
        seed.DoImpact(CentreOf(3, 3), Args());
        EXPECT_EQ(layer_->Added.at({3, 3}), 1);
        EXPECT_EQ(layer_->Added.at({4, 3}), 1);
        const int32_t tenShort = layer_->Added.at({2, 3});
        EXPECT_GE(tenShort, 1);
        EXPECT_LE(tenShort, 9);
        EXPECT_FALSE(layer_->Added.contains({3, 2}));
        EXPECT_FALSE(layer_->Added.contains({3, 4}));
    }
}

TEST_F(ResourceImpactTest, LoadingRefusesAnEmptySizeAndANamelessResource) {
    AddResourceImpact seed;
    seed.ResourceType = "ore";
    EXPECT_NO_THROW(seed.RulesLoaded());
    seed.Size.clear();
    EXPECT_THROW(seed.RulesLoaded(), ContentError);
    // Valid again, so the next throw can come just from the empty resource type.
    seed.Size = {1};
    seed.ResourceType.clear();
    EXPECT_THROW(seed.RulesLoaded(), ContentError);
    RemoveResourceImpact remove;
    remove.Size.clear();
    EXPECT_THROW(remove.RulesLoaded(), ContentError);
}

} // namespace
} // namespace Veltor::Common
