/*
 * Checks how an idle flyer finds a pad to land on: which pads count, in what order, and what
 * happens when there is none. The world below places pads and flyers that carry the component
 * under test. A flyer that runs out of actions either gets a dock on the nearest pad or a wait,
 * after which it looks again.
 */
#include "Veltor.Mods.Common/Movement/Docking/IdleLandingSpotComponent.h"

#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Air/LandingReservation.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"

#include "../Air/AirTestWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace IdleLandingSpotTests {

using Testing::AirTestWorld;
using Testing::MoverOf;

// Gives a pad a fixed cell and centre and nothing more, which is all the distance search needs
// from it.
class PadPlace final : public Object, public PositionSource {
public:
    PadPlace(PackedCell cell, Int3Position centre) : cell_(cell), centre_(centre) {}
    PackedCell Location() const override { return cell_; }
    Int3Position CenterPosition() const override { return centre_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<PadPlace>("IdleLandingTestPlace").Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    PackedCell cell_;
    Int3Position centre_;
};

struct SpotWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~SpotWorld() { ReleaseWorld(); }
    SpotWorld() : AirTestWorld(24) { air.CruiseHeight = 600; }
    // With inWorld false the pad exists and has an owner but is not added to the world, so the
    // search must not return it.
    SimEntity& Pad(PackedCell cell, bool inWorld = true) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<PadPlace>(cell, Above(cell, 0)));
        parts.push_back(std::make_unique<LandingReservation>());
        auto e = world->CreateEntity(false, "pad", std::move(parts));
        e->SetOwner(owners[0]);
        if (inWorld) world->AddEntity(*e);
        flyers.push_back(e);
        return *e;
    }
    SimEntity& Flyer(PackedCell cell) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<IdleLandingSpotComponent>(&spot));
        return AddFlyer(air, Above(cell, 600), TurnAngle(0), std::move(parts));
    }
    static IdleLandingSpotComponent& SpotOf(SimEntity& e) { return e.Get<IdleLandingSpotComponent>(); }
    // Members of a derived struct are destroyed before its base, while the flyers' components hold
    // the address of the spot settings. The destructor therefore releases the world first.
    AirMoverConfig air;
    IdleLandingSpotConfig spot;
};

TEST(IdleLandingSpot, CandidatesAreTheOwnersFreePadsInRangeNearestFirst) {
    SpotWorld w;
    SimEntity& flyer = w.Flyer(PackedCell(2, 2));
    SimEntity& foreign = w.Pad(PackedCell(2, 3));
    // Pads are created for the first owner, so a foreign one has to be handed over afterwards.
    foreign.SetOwner(w.owners[1]);
    w.Pad(PackedCell(3, 2), false);
    SimEntity& held = w.Pad(PackedCell(1, 2));
    MoverOf(w.AddFlyer(w.air, w.Above(PackedCell(9, 9), 600))).MakeReservation(held);
    w.Pad(PackedCell(2, 8)); // 6144 away, beyond the 5120 of the search
    // These two are both three cells, or 3072, from the flyer, and the expected order keeps the
    // one created first in front. The pad at (3, 3) is about 1448 away and leads, although it is
    // created last.
    SimEntity& equalA = w.Pad(PackedCell(5, 2));
    SimEntity& equalB = w.Pad(PackedCell(2, 5));
    SimEntity& nearest = w.Pad(PackedCell(3, 3));

    EXPECT_EQ(SpotWorld::SpotOf(flyer).Candidates(flyer), (std::vector<SimEntity*>{&nearest, &equalA, &equalB}));
    // A pad held by the flyer itself is free for it.
    MoverOf(flyer).MakeReservation(held);
    EXPECT_TRUE(IdleLandingSpotComponent::IsCandidate(flyer, held));
    EXPECT_FALSE(IdleLandingSpotComponent::IsCandidate(flyer, foreign));
}

TEST(IdleLandingSpot, AnIdleFlyerDocksOnTheNearestPadOrWaitsAndLooksAgain) {
    SpotWorld w;
    SimEntity& flyer = w.Flyer(PackedCell(2, 2));
    // The flyer needs an action to run out of. This wait ends within the single tick below, and
    // the search that follows finds no pad.
    flyer.QueueAction(false, std::make_shared<WaitTicksAction>(1, true));
    flyer.Tick();
    auto wait = std::dynamic_pointer_cast<WaitTicksAction>(EntityAction::FirstUnfinished(flyer.CurrentAction()));
    ASSERT_NE(wait, nullptr) << "no pad: the retry wait";
    int32_t ticks = 0;
    // The loop compares the pointer, so it counts the ticks of this one wait and stops even if
    // another wait follows it. The limit of 100 keeps a stuck wait from hanging the test.
    while (EntityAction::FirstUnfinished(flyer.CurrentAction()) == wait && ticks < 100) {
        flyer.Tick();
        ++ticks;
    }
    // The delay comes from a range, so the count is checked against bounds and not against one
    // number.
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 15);

    // Idle again with a pad in reach: the flyer docks there.
    w.Pad(PackedCell(9, 9));
    // Two cells each way from the starting cell is about 2896, within the search range of 5120.
    // The pad at (9, 9) is about 10137 from there.
    SimEntity& pad = w.Pad(PackedCell(4, 4));
    // Twenty ticks outlast the longest retry wait accepted above, so the next search falls within
    // the loop.
    for (int32_t tick = 0; tick < 20; ++tick) {
        if (TypeCast<DockAtEntityAction>(EntityAction::FirstUnfinished(flyer.CurrentAction()).get()) != nullptr) break;
        flyer.Tick();
    }
    auto* dock = TypeCast<DockAtEntityAction>(EntityAction::FirstUnfinished(flyer.CurrentAction()).get());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->Host(), &pad);
}

TEST(IdleLandingSpot, ARetryDelayRangeRunningDownIsARulesError) {
    IdleLandingSpotConfig config;
    config.MinRetryDelay = 15;
    config.MaxRetryDelay = 10;
    EXPECT_THROW(config.CheckDelays(), ContentError);
    // Equal bounds are allowed and give a single possible delay. Only a minimum above the maximum
    // is refused.
    config.MaxRetryDelay = 15;
    EXPECT_NO_THROW(config.CheckDelays());
}

} // namespace IdleLandingSpotTests
} // namespace Veltor::Common
