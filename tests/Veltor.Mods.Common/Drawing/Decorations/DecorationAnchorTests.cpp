/*
 * Tests the shared base of anchored decorations in two halves. The first runs its item sequences
 * through BoxAnchor, a subclass with a fixed rectangle that encodes the arguments it receives in
 * the size of the marker it returns. The second reads the static Waypoints sequence while a unit's
 * orders and state change. All drains each lazy sequence into a vector so that whole results can
 * be compared.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationAnchor.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Mods.Common/DrawItems/MarkerItem.h"

#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace DecorationAnchorTests {

using Testing::RulesWorld;

// Anchors marks on a fixed rectangle; each item's size tells what built it.
class BoxAnchor final : public DecorationAnchor {
public:
    IntRect DecorationBounds(const SimEntity&, const WorldRenderer&) const override { return rect; }
    bool HasCentredImage() const override { return centred; }
    // Packs the two flags into one number, 1 for first and 2 for second, so both together give 3
    // and no two combinations share a size.
    RenderablePtr MakeAnchoredItem(const SimEntity&, IntRect bounds, bool first, bool second) const override {
        return Item(bounds, (first ? 1 : 0) + (second ? 2 : 0));
    }
    RenderablePtr MakeAnchoredItemB(const SimEntity&, IntRect bounds, int32_t value) const override {
        return Item(bounds, value);
    }
    // The cast is to a reference, so an item of another type throws std::bad_cast instead of
    // yielding a wrong size.
    static int32_t ValueOf(const RenderablePtr& item) { return dynamic_cast<const MarkerItem&>(*item).Size(); }

    IntRect rect{10, 20, 30, 40};
    bool centred = true;
    // Mutable because the item builders are const; it records the rectangle handed to each call.
    mutable std::vector<IntRect> built;

private:
    RenderablePtr Item(IntRect bounds, int32_t value) const {
        built.push_back(bounds);
        return std::make_shared<MarkerItem>(Int3Position(), value, 1, ArgbColor(), false);
    }
};

class Aimed final : public EntityAction {
public:
    explicit Aimed(std::vector<CommandTarget> targets) : targets_(std::move(targets)) {}
    std::vector<CommandTarget> Targets() const override { return targets_; }

protected:
    bool Tick(SimEntity&) override { return false; }

private:
    std::vector<CommandTarget> targets_;
};

// Copies each item out while the sequence is running, so the result stays usable after the
// generator is gone.
template <class T>
std::vector<T> All(Generator<T> sequence) {
    std::vector<T> out;
    for (const T& item : sequence) out.push_back(item);
    return out;
}

// The anchors under test never look at the renderer.
const WorldRenderer& NoRenderer() {
    alignas(std::max_align_t) static const unsigned char none[64] = {};
    return reinterpret_cast<const WorldRenderer&>(none);
}

TEST(DecorationAnchorTests, TheBoundsFeedTheAnchoredItemsOfACentredImage) {
    RulesWorld w;
    w.Start();
    SimEntity* unit = w.Unit(w.viewer, Int3Position(2048, 2048, 0));
    BoxAnchor anchor;
    EXPECT_EQ(All(anchor.Bounds(*unit, NoRenderer())), std::vector<IntRect>{anchor.rect});
    EXPECT_TRUE(All(DecorationAnchor::NoItems()).empty());

    struct Case {
        bool centred, first, second;
        int32_t expected; // -1: nothing
    };
    // An item needs a centred image and at least one flag: a centred image with neither flag gives
    // nothing, and so does an uncentred one with both.
    for (const Case& c : {Case{true, true, false, 1}, Case{true, false, true, 2}, Case{true, true, true, 3},
                          Case{true, false, false, -1}, Case{false, true, true, -1}}) {
        anchor.centred = c.centred;
        const auto items = All(anchor.AnchoredItems(*unit, NoRenderer(), c.first, c.second));
        if (c.expected < 0) {
            EXPECT_TRUE(items.empty()) << c.centred << c.first << c.second;
            continue;
        }
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(BoxAnchor::ValueOf(items[0]), c.expected);
        // The anchor is reused, so built still holds the rectangles of earlier cases; only its
        // last entry belongs to this one.
        EXPECT_EQ(anchor.built.back(), anchor.rect);
    }
    anchor.centred = false; // the integer form does not ask
    const auto b = All(anchor.AnchoredItemsB(*unit, NoRenderer(), 7));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(BoxAnchor::ValueOf(b[0]), 7);
}

TEST(DecorationAnchorTests, WaypointsRunFromTheCentreThroughTheValidTargetsOfTheCurrentAction) {
    RulesWorld w;
    w.Start();
    const Int3Position centre(2048, 2048, 0), other(4096, 1024, 0), spot(5000, 5000, 0);
    SimEntity* unit = w.Unit(w.viewer, centre);
    SimEntity* mark = w.Unit(w.enemy, other);
    EXPECT_TRUE(All(DecorationAnchor::Waypoints(*unit)).empty()); // idle

    // Its target (1, 1, 0) lies on no expected path, so it would stand out if a finished action
    // were still read.
    auto done = std::make_shared<Aimed>(std::vector<CommandTarget>{CommandTarget::Position(Int3Position(1, 1, 0))});
    // The middle target is empty and has to be skipped without ending the path: three targets give
    // two waypoints, after the unit's own centre.
    auto current = std::make_shared<Aimed>(std::vector<CommandTarget>{CommandTarget::Entity(mark->shared_from_this()),
                                                                      CommandTarget(), CommandTarget::Position(spot)});
    unit->QueueAction(false, done);
    unit->QueueAction(true, current);
    // Marked as done only after both are queued, so Waypoints has to step past it to find the
    // action that is current.
    done->SetState(EntityActionState::Done);
    EXPECT_EQ(All(DecorationAnchor::Waypoints(*unit)), (std::vector<Int3Position>{centre, other, spot}));

    // A target that died reads as none and is left out.
    mark->SetDestroyed(true);
    EXPECT_EQ(All(DecorationAnchor::Waypoints(*unit)), (std::vector<Int3Position>{centre, spot}));

    unit->SetDestroyed(true);
    EXPECT_TRUE(All(DecorationAnchor::Waypoints(*unit)).empty());
    // The flag is taken back so that the next empty result comes from the removal and not from the
    // destroyed state.
    unit->SetDestroyed(false);
    w.World().RemoveEntity(*unit);
    EXPECT_TRUE(All(DecorationAnchor::Waypoints(*unit)).empty());
}

} // namespace DecorationAnchorTests
} // namespace Veltor::Common
