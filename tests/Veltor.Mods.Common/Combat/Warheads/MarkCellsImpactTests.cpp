/*
 * Checks which cells an impact marks and with which kind of mark. The fixture's world carries two
 * recording layers, Crater and Scorch, and a grass tile that accepts both; an impact passes from
 * the warhead through the terrain's list to the layer of the chosen kind, whose Cells the tests
 * read. Layers have to be added before the world starts, while the accepted marks are set on its
 * tile set afterwards.
 */
#include "Veltor.Mods.Common/Combat/Warheads/CellDecorationLayer.h"
#include "Veltor.Mods.Common/Combat/Warheads/MarkCellsImpact.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Weapons/ImpactArgs.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/Worlds/DescriptorMapContent.h"

#include "../CombatWorld.h"
#include "../ImpactLayers.h"

#include <gtest/gtest.h>

#include <set>

namespace Veltor::Common {
namespace MarkCellsImpactTests {

using Testing::Kinds;
using Testing::Marks;
using Testing::RulesWorld;
using Coord = std::pair<int32_t, int32_t>;

class MarkCellsImpactTest : public ::testing::Test {
protected:
    MarkCellsImpactTest() {
        w_.worldParts.push_back([] { return std::make_unique<Marks>("Crater"); });
        w_.worldParts.push_back([] { return std::make_unique<Marks>("Scorch"); });
        w_.Start();
        w_.content->TileSet().acceptedMarks[0] = {"Crater", "Scorch"}; // the test map's grass
        firer_ = w_.Unit(w_.viewer, Int3Position(512, 512, 0));
        // The conditional chooses which pointer is assigned. Any layer not named Crater lands in
        // scorch_, so a third kind added to this world would need its own branch.
        for (Marks& m : w_.World().WorldEntity()->All<Marks>())
            (m.DecorationType() == "Crater" ? crater_ : scorch_) = &m;
        mark_.Size = {1};
        mark_.MarkTypes = {"Scorch"};
    }
    ImpactArgs Args() const {
        ImpactArgs args;
        args.firer = firer_->shared_from_this();
        return args;
    }
    CommandTarget CentreOf(int32_t x, int32_t y) const {
        return CommandTarget::Position(w_.owned->Map()->CellCentre(PackedCell(x, y, 0)));
    }
    // Gives the unit the target type Ground, so that in these tests its owner's relation to the
    // firer decides whether the warhead spares it.
    SimEntity* StandIn(ParticipantObject* owner, int32_t x, int32_t y) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Kinds>(TargetTypeSet{"Ground"}));
        return w_.Unit(owner, w_.World().Map()->CellCentre(PackedCell(x, y, 0)), std::move(parts));
    }
    RulesWorld w_;
    SimEntity* firer_ = nullptr;
    Marks* crater_ = nullptr;
    Marks* scorch_ = nullptr;
    MarkCellsImpact mark_;
};

TEST_F(MarkCellsImpactTest, EachCellTakesTheFirstListedMarkItsTerrainAccepts) {
    // Size 1 reaches the centre and its four direct neighbours; a diagonal cell is about 1.41 away
    // and stays unmarked. Cells is a set, so ten impacts leave the same five entries as one.
    for (int i = 0; i < 10; ++i) mark_.DoImpact(CentreOf(3, 3), Args()); // chance 100 always acts
    EXPECT_EQ(scorch_->Cells, (std::set<Coord>{{3, 3}, {2, 3}, {4, 3}, {3, 2}, {3, 4}}));
    EXPECT_TRUE(crater_->Cells.empty());
    // Both kinds are now allowed, with Scorch first in the warhead's list, yet the result is
    // Crater because the terrain's list has Crater first.
    mark_.MarkTypes = {"Scorch", "Crater"};
    mark_.DoImpact(CentreOf(5, 5), Args());
    EXPECT_TRUE(crater_->Cells.contains({5, 5})); // the terrain prefers craters
    // The grass does not accept Ash, so no kind is left to choose and the impact passes without an
    // error.
    mark_.MarkTypes = {"Ash"};
    mark_.DoImpact(CentreOf(5, 2), Args());
    EXPECT_FALSE(scorch_->Cells.contains({5, 2}));
    mark_.DoImpact(CommandTarget::None, Args());
}

TEST_F(MarkCellsImpactTest, ACellWithAnEntityTheWarheadSparesKeepsNoMark) {
    mark_.ValidRelations = 1; // enemies only
    // The ally's cell is skipped and the enemy's is marked, while the empty centre has nobody to
    // spare and is marked as well.
    StandIn(w_.ally, 2, 3);
    StandIn(w_.enemy, 4, 3);
    mark_.DoImpact(CentreOf(3, 3), Args());
    EXPECT_FALSE(scorch_->Cells.contains({2, 3}));
    EXPECT_TRUE(scorch_->Cells.contains({4, 3}));
    EXPECT_TRUE(scorch_->Cells.contains({3, 3}));
}

TEST_F(MarkCellsImpactTest, AMarkWithoutALayerIsRefusedBeforeThePlay) {
    const std::vector<std::string> layers{"Crater", "Scorch"};
    EXPECT_NO_THROW(mark_.CheckLayers(layers));
    mark_.MarkTypes = {"Scorch", "Ash"};
    try {
        mark_.CheckLayers(layers);
        FAIL() << "a mark without a layer passed";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'Ash'"), std::string::npos) << e.what();
    }
    // The grass must accept Ash for the impact to get as far as looking for its layer; otherwise
    // the cell would just be skipped, as in the first test.
    w_.content->TileSet().acceptedMarks[0] = {"Ash"};
    EXPECT_THROW(mark_.DoImpact(CentreOf(3, 3), Args()), KeyNotFoundError);
}

TEST_F(MarkCellsImpactTest, ALowChanceSkipsMostImpacts) {
    // Size 0 limits an impact to one cell, and the layer is emptied before each, so every round
    // adds 0 or 1 to the count. Fewer than 20 marks in 200 rounds means under one in ten.
    mark_.Size = {0};
    mark_.Chance = 0;
    int marked = 0;
    for (int i = 0; i < 200; ++i) {
        scorch_->Cells.clear();
        mark_.DoImpact(CentreOf(3, 3), Args());
        marked += static_cast<int>(scorch_->Cells.size());
    }
    EXPECT_LT(marked, 20);
}

} // namespace MarkCellsImpactTests
} // namespace Veltor::Common
