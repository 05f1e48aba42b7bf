#include "Veltor.Mods.Common/Markers/PartnerLinkComponent.h"

#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Veltor::Common {
namespace PartnerLinkComponentTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

std::shared_ptr<AreaTemplateConfig> Area(PackedCell origin, const char* footprint, Int2Pair dimensions) {
    auto area = std::make_shared<AreaTemplateConfig>();
    area->Origin = origin;
    area->Footprint = footprint;
    area->Dimensions = dimensions;
    return area;
}

// Two areas: the 'o' cells of "oo_o" from (1, 1) and the single cell (5, 5).
// "post" entities stand where `at` says when they are made; their link cell
// lies one cell east of them.
struct PartnerWorld : RulesWorld {
    PartnerWorld() {
        worldRuleConfigs.push_back(Area(PackedCell(1, 1), "oo_o", Int2Pair(2, 2)));
        worldRuleConfigs.push_back(Area(PackedCell(5, 5), "o", Int2Pair(1, 1)));
        link->LinkOffset = CellOffset(1, 0);
        AddDescriptor("post",
                      {std::make_shared<MadeBy>([this] { return std::make_unique<Spot>(CentreOf(at)); }), link});
        Start();
    }
    static Int3Position CentreOf(PackedCell cell) {
        return Int3Position(cell.X() * 1024 + 512, cell.Y() * 1024 + 512, 0);
    }
    // A post on the cell, after the end of the frame it was made in.
    SimEntity* Post(PackedCell cell) {
        at = cell;
        SimEntity* e = Described("post", viewer);
        World().Tick();
        return e;
    }
    static const PartnerLinkComponent& Link(SimEntity* e) { return e->Get<PartnerLinkComponent>(); }

    std::shared_ptr<PartnerLinkComponentConfig> link = std::make_shared<PartnerLinkComponentConfig>();
    PackedCell at;
};

TEST(PartnerLinkComponent, LinksToTheFirstOtherEntityOfTheWorldInItsArea) {
    PartnerWorld w;
    SimEntity* first = w.Post(PackedCell(1, 1));
    SimEntity* outside = w.Post(PackedCell(5, 4));
    SimEntity* second = w.Post(PackedCell(2, 1));
    SimEntity* third = w.Post(PackedCell(2, 2));
    SimEntity* lone = w.Post(PackedCell(5, 5));
    SimEntity* onEdge = w.Post(PackedCell(1, 2)); // a '_' cell of the area, not an 'o' one

    EXPECT_EQ(PartnerWorld::Link(first).PartnerCell(), std::nullopt); // nobody was there yet
    EXPECT_EQ(PartnerWorld::Link(second).PartnerCell(), std::optional<PackedCell>(PackedCell(2, 1)));
    EXPECT_EQ(PartnerWorld::Link(third).PartnerCell(), std::optional<PackedCell>(PackedCell(2, 1)));
    for (SimEntity* none : {outside, lone, onEdge}) EXPECT_EQ(PartnerWorld::Link(none).PartnerCell(), std::nullopt);
    EXPECT_EQ(PartnerWorld::Link(first).KindValue(), 2);
}

TEST(PartnerLinkComponent, TheAreaIsTheFirstTemplateWhoseEntryCellsHoldTheCell) {
    PartnerWorld w;
    const AreaTemplateConfig* first = PartnerLinkComponent::AreaAt(w.World(), PackedCell(2, 2));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Origin, PackedCell(1, 1));
    EXPECT_EQ(PartnerLinkComponent::AreaAt(w.World(), PackedCell(5, 5))->Origin, PackedCell(5, 5));
    EXPECT_EQ(PartnerLinkComponent::AreaAt(w.World(), PackedCell(1, 2)), nullptr);
    EXPECT_EQ(PartnerLinkComponent::AreaAt(w.World(), PackedCell(3, 1)), nullptr);
}

TEST(PartnerLinkComponent, TheProbeOffsetPlacesTheTestedCell) {
    PartnerWorld w;
    w.link->ProbeOffset = CellOffset(-1, -1);
    SimEntity* first = w.Post(PackedCell(2, 2));  // probes (1, 1)
    SimEntity* second = w.Post(PackedCell(3, 3)); // probes (2, 2)
    SimEntity* away = w.Post(PackedCell(1, 1));   // probes (0, 0)
    EXPECT_EQ(PartnerWorld::Link(second).PartnerCell(), std::optional<PackedCell>(PackedCell(3, 2)));
    EXPECT_EQ(PartnerWorld::Link(away).PartnerCell(), std::nullopt);
    EXPECT_EQ(PartnerWorld::Link(first).PartnerCell(), std::nullopt);
}

TEST(PartnerLinkComponent, TheLinkCellStaysWhereTheEntityWasMade) {
    PartnerWorld w;
    SimEntity* first = w.Post(PackedCell(1, 1));
    first->Get<Spot>().at = PartnerWorld::CentreOf(PackedCell(6, 6));
    EXPECT_EQ(PartnerWorld::Link(first).LinkCell(), PackedCell(2, 1));
    SimEntity* second = w.Post(PackedCell(2, 1));
    // The first post now probes (6, 6), outside the area, so it is no partner.
    EXPECT_EQ(PartnerWorld::Link(second).PartnerCell(), std::nullopt);
}

} // namespace PartnerLinkComponentTests
} // namespace Veltor::Common
