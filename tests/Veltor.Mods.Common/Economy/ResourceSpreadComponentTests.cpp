/*
 * Checks when a resource spreader seeds and which cell it picks, against a small in-memory layer
 * that counts the additions. The choice is random, so the fixture replays the same walk on a
 * second generator and compares both the cell and the number of draws. Tests set the configuration
 * first, then create the spreader, then call Tick() or Seed() on the component directly instead of
 * ticking the world.
 */
#include "Veltor.Mods.Common/Economy/ResourceSpreadComponent.h"

#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"

#include "../Flags/FlagFixture.h"
#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace Veltor::Common {
namespace ResourceSpreadComponentTests {

using Testing::RulesWorld;

// Cells of at most three units; cells in refused take nothing, and a cell
// takes no second type.
class Layer final : public Object, public ResourceLayer {
public:
    using Key = std::pair<int32_t, int32_t>;
    int32_t MaxDensity(std::string_view) const override { return 3; }
    // Looks at refusals and type but not at density, so a full cell of the same type is accepted
    // here. Staying out of full cells is therefore left to the component under test.
    bool CanAddResource(std::string_view type, PackedCell cell, bool check) const override {
        EXPECT_TRUE(check);
        if (refuseAll || refused.contains(KeyOf(cell))) return false;
        auto it = cells.find(KeyOf(cell));
        return it == cells.end() || it->second.Type == type;
    }
    // A cell missing from the map reads as empty, without being inserted.
    ResourceCellContents ContentsAt(PackedCell cell) const override {
        auto it = cells.find(KeyOf(cell));
        return it == cells.end() ? ResourceCellContents{} : it->second;
    }
    // Adds without a limit and counts calls, not units, so adds tells how often something was
    // seeded.
    int32_t AddResource(std::string_view type, PackedCell cell, int32_t amount) override {
        ResourceCellContents& c = cells[KeyOf(cell)];
        c.Type = type;
        c.Density += amount;
        ++adds;
        return amount;
    }
    int32_t RemoveResource(std::string_view, PackedCell, int32_t) override { return 0; }
    void ClearResource(PackedCell cell) override { cells.erase(KeyOf(cell)); }
    static Key KeyOf(PackedCell cell) { return {cell.X(), cell.Y()}; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Layer>("SpreadTestLayer").Interface<ResourceLayer>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::map<Key, ResourceCellContents> cells;
    std::set<Key> refused;
    bool refuseAll = false;
    int32_t adds = 0;
};

// A spreader at cell (3, 3) of a world whose own entity keeps the layer.
struct SpreadWorld : RulesWorld {
    SpreadWorld() {
        // Has to be registered before Start(), since the layer is looked up on the world's own
        // entity right after it.
        worldParts.push_back([] { return std::make_unique<Layer>(); });
        AddDescriptor("spreader",
                      {std::make_shared<Testing::MadeBy>([] {
                           return std::make_unique<Testing::Spot>(Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0));
                       }),
                       configHolder});
        Start();
        layer = World().WorldEntity()->GetOrDefault<Layer>();
    }
    // Made from the configuration as the test has set it.
    SimEntity& Spreader() {
        SimEntity* e = Described("spreader", viewer);
        spread = &e->Get<ResourceSpreadComponent>();
        return *e;
    }
    // Fills the cells around (3, 3) up to the given ring with full cells of
    // the type.
    void FillAround(int32_t ring, const std::string& type) {
        // Ring 1 fills 8 cells, ring 2 fills 24 and ring 0 none. The spreader's own cell stays
        // empty, so a walk that returns to it finds a candidate there.
        for (int32_t x = 3 - ring; x <= 3 + ring; ++x)
            for (int32_t y = 3 - ring; y <= 3 + ring; ++y)
                if (x != 3 || y != 3) layer->cells[{x, y}] = ResourceCellContents{type, 3};
    }
    // The cell the next seeding must choose: the walk replayed on a
    // generator that has drawn as many numbers as the world's.
    struct Expected {
        std::optional<Layer::Key> cell;
        int32_t draws = 0;
    };
    // Must be called before the seeding it predicts, because it starts from the numbers drawn so
    // far. It matches only while the world's generator is also seeded with 0.
    Expected Replay(int32_t walkLength) {
        MtRandom replay(0);
        const int32_t drawn = World().SharedRandom().TotalCount();
        for (int32_t i = 0; i < drawn; ++i) replay.Next();
        Expected e;
        int32_t examined = 0;
        for (PackedCell cell : RandomWalk(PackedCell(3, 3), replay)) {
            const ResourceCellContents c = layer->ContentsAt(cell);
            // An empty cell, a partly filled one and one of another type all qualify; whether the
            // layer would accept it is not asked here.
            if (c.Type != config.ResourceType || c.Density < 3) {
                e.cell = Layer::KeyOf(cell);
                break;
            }
            // Leaves before the loop advances, so no numbers are drawn for a cell that is not
            // examined. With a walk length of 1, one full cell ends the walk.
            if (++examined >= walkLength) break;
        }
        e.draws = replay.TotalCount() - drawn;
        return e;
    }

    std::shared_ptr<ResourceSpreadComponentConfig> configHolder = std::make_shared<ResourceSpreadComponentConfig>();
    // Refers to the object the descriptor holds, so changes reach a spreader made later. It must
    // be declared after configHolder, which it dereferences during initialisation.
    ResourceSpreadComponentConfig& config = *configHolder;
    Layer* layer = nullptr;
    ResourceSpreadComponent* spread = nullptr;
};

TEST(ResourceSpreadComponent, SeedsOnTheFirstTickThenEveryInterval) {
    SpreadWorld w;
    w.config.Interval = 3;
    SimEntity& e = w.Spreader();
    std::vector<int32_t> addsAfter;
    for (int32_t tick = 1; tick <= 7; ++tick) {
        w.spread->Tick(e);
        addsAfter.push_back(w.layer->adds);
    }
    // With an interval of 3 the additions fall on ticks 1, 4 and 7.
    EXPECT_EQ(addsAfter, (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 3}));
    // The default type, which the tests that fill cells with "Ore" rely on.
    EXPECT_EQ(w.config.ResourceType, "Ore");
}

TEST(ResourceSpreadComponent, TakesTheFirstCellOfTheWalkThatIsNotFull) {
    struct Case {
        const char* name;
        int32_t ring; // full cells of the type around the spreader
        int32_t walkLength;
        bool seeds;
    };
    for (const Case& c : {Case{"open ground", 0, 100, true}, Case{"ringed by full cells", 1, 100, true},
                          Case{"a walk too short to leave the full field", 4, 1, false}}) {
        SCOPED_TRACE(c.name);
        SpreadWorld w;
        w.config.WalkLength = c.walkLength;
        SimEntity& e = w.Spreader();
        w.FillAround(c.ring, "Ore");
        const auto before = w.layer->cells;
        // Taken before Seed(), which moves the shared generator on.
        const SpreadWorld::Expected expected = w.Replay(c.walkLength);
        const int32_t drawnBefore = w.World().SharedRandom().TotalCount();
        w.spread->Seed(e);
        // The walk draws only as far as it was read.
        EXPECT_EQ(w.World().SharedRandom().TotalCount() - drawnBefore, expected.draws);
        // Stops the test here on a mismatch, as the optional is dereferenced below.
        ASSERT_EQ(expected.cell.has_value(), c.seeds);
        if (c.seeds) {
            EXPECT_EQ(w.layer->adds, 1);
            EXPECT_EQ(w.layer->cells.at(*expected.cell).Density, 1);
            EXPECT_FALSE(before.contains(*expected.cell));
        } else {
            EXPECT_EQ(w.layer->adds, 0);
        }
    }
}

TEST(ResourceSpreadComponent, AnEarlyCandidateDrawsFewerNumbers) {
    SpreadWorld open;
    SpreadWorld ringed;
    SimEntity& a = open.Spreader();
    SimEntity& b = ringed.Spreader();
    ringed.FillAround(2, "Ore");
    // On open ground the first cell read is a candidate, while two full rings force the other walk
    // to go on and draw more.
    open.spread->Seed(a);
    ringed.spread->Seed(b);
    EXPECT_LT(open.World().SharedRandom().TotalCount(), ringed.World().SharedRandom().TotalCount());
}

TEST(ResourceSpreadComponent, ARefusedCandidateGetsNothingAndTheNextTryWaitsAFullInterval) {
    SpreadWorld w;
    w.config.Interval = 4;
    SimEntity& e = w.Spreader();
    w.FillAround(1, "Gems"); // another type: not full of ours, and the layer refuses it
    w.spread->Tick(e);
    EXPECT_EQ(w.layer->adds, 0);
    // The failed try restarts the countdown just as a successful one would; three further ticks
    // bring it from 4 to 1, with no early retry.
    EXPECT_EQ(w.spread->Countdown(), 4);
    for (int32_t tick = 0; tick < 3; ++tick) w.spread->Tick(e);
    EXPECT_EQ(w.spread->Countdown(), 1);
}

TEST(ResourceSpreadComponent, WhileDisabledTheCountdownHolds) {
    SpreadWorld w;
    w.config.Interval = 5;
    // The condition belongs in the configuration before the spreader is made; without the flag it
    // starts disabled.
    Testing::SetCondition(w.config, "spreading");
    SimEntity& e = w.Spreader();
    ASSERT_TRUE(w.spread->IsDisabled());
    for (int32_t tick = 0; tick < 3; ++tick) w.spread->Tick(e);
    EXPECT_EQ(w.layer->adds, 0);
    EXPECT_EQ(w.spread->Countdown(), 0);

    const int32_t token = e.GrantFlag("spreading");
    w.spread->Tick(e);
    EXPECT_EQ(w.layer->adds, 1);
    // Moves the countdown from 5 to 4, so the value to be held differs from a freshly restarted
    // one.
    w.spread->Tick(e);
    e.RevokeFlag(token);
    for (int32_t tick = 0; tick < 10; ++tick) w.spread->Tick(e);
    EXPECT_EQ(w.spread->Countdown(), 4); // resumes where it stopped
    EXPECT_EQ(w.layer->adds, 1);
}

} // namespace ResourceSpreadComponentTests
} // namespace Veltor::Common
