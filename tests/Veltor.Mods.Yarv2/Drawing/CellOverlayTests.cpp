/*
 * Drives a cell overlay through showing, staying and hiding, with a scripted index that answers
 * who stands on a cell. OverlayWorld holds the config, and Make then starts the world and creates
 * the two units, so a test that changes the config does so before Make. Each test calls the
 * overlay and its Tick by hand and compares two answers: Shown, the overlay's own state, and
 * Drawn, whether its sprite is visible.
 */
#include "Veltor.Mods.Yarv2/Drawing/CellOverlay.h"
#include "Veltor.Mods.Yarv2/Drawing/CellOverlayConfig.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SpriteOverlayWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace Veltor::Yarv2 {
namespace CellOverlayTests {

// The entities the test stands on each cell.
class StandingIndex final : public Object, public CellIndexService {
public:
    void AddOccupant(SimEntity&, Object*) override {}
    void AddBounds(SimEntity&, Object*) override {}
    void RemoveOccupant(SimEntity&, Object*) override {}
    void RemoveBounds(SimEntity&, Object*) override {}
    // The one query that reads the scripted map; the changes above are ignored and the box query
    // finds nothing. A cell without an entry gives an empty list, so a test need not register
    // empty cells.
    std::vector<SimEntity*> EntitiesAt(PackedCell cell) const override {
        auto found = standing.find(cell.Bits());
        return found != standing.end() ? found->second : std::vector<SimEntity*>{};
    }
    std::vector<SimEntity*> EntitiesInBox(Int3Position, Int3Position) const override { return {}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<StandingIndex>("CellOverlayTestIndex").Interface<CellIndexService>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::map<uint32_t, std::vector<SimEntity*>> standing;
};

struct OverlayWorld {
    OverlayWorld() {
        config->Sequence = "active";
        w.parts.push_back(config);
        w.worldParts.push_back([](EntityInitContext&) { return std::make_unique<StandingIndex>(); });
    }
    // Must run before Overlay and Drawn, which dereference the factory pointer that is null until
    // here.
    SimEntity& Make() {
        w.Start();
        factory = w.Unit();
        other = w.Unit();
        return *factory;
    }
    CellOverlay& Overlay() { return factory->Get<CellOverlay>(); }
    StandingIndex& Index() { return w.World().WorldEntity()->Get<StandingIndex>(); }
    bool Drawn() { return Overlay().Overlay().IsVisible(); }

    std::shared_ptr<CellOverlayConfig> config = std::make_shared<CellOverlayConfig>();
    Veltor::Testing::SpriteOverlayWorld w;
    std::shared_ptr<SimEntity> factory;
    std::shared_ptr<SimEntity> other;
};

const PackedCell Exit(3, 4);

TEST(CellOverlay, ItShowsOnceProducedAndGoesTheTickAfterTheLastOtherEntityLeaves) {
    OverlayWorld o;
    SimEntity& factory = o.Make();
    CellOverlay& overlay = o.Overlay();
    EXPECT_FALSE(overlay.Shown());
    EXPECT_FALSE(o.Drawn());
    // The occupant goes in before the first Tick, because a tick that finds nobody but the factory
    // hides the overlay.
    o.Index().standing[Exit.Bits()] = {o.other.get()};
    overlay.Produced(factory, *o.other, Exit);
    EXPECT_TRUE(overlay.Shown());
    EXPECT_EQ(overlay.WatchedCell(), Exit);
    EXPECT_TRUE(o.Drawn());
    EXPECT_EQ(overlay.CurrentName(), "active");
    overlay.Tick(factory);
    EXPECT_TRUE(overlay.Shown()) << "the product still stands on the cell";
    // The factory itself on the cell does not keep it.
    o.Index().standing[Exit.Bits()] = {&factory};
    overlay.Tick(factory);
    EXPECT_FALSE(overlay.Shown());
    EXPECT_FALSE(o.Drawn());
}

TEST(CellOverlay, ADisabledOverlayKeepsItsStateButDrawsNothing) {
    OverlayWorld o;
    // Nothing in this test raises the flag "powered", so the condition fails and the overlay
    // starts out disabled.
    o.config->Condition = std::make_shared<FlagExpression>("powered");
    SimEntity& factory = o.Make();
    CellOverlay& overlay = o.Overlay();
    ASSERT_TRUE(overlay.IsDisabled());
    overlay.ShowAtCell(factory, *o.other, Exit);
    overlay.Tick(factory); // nobody on the cell, but the overlay does not look
    EXPECT_TRUE(overlay.Shown());
    EXPECT_FALSE(o.Drawn());
    // Hide still clears the kept state while the overlay is disabled.
    overlay.Hide();
    EXPECT_FALSE(overlay.Shown());
}

} // namespace CellOverlayTests
} // namespace Veltor::Yarv2
