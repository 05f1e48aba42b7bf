/*
 * Lets a flying carrier set down its cargo and checks the order of the steps and the final place
 * of the cargo. TargetAction queues the whole drop as children: fly and land, wait, release,
 * climb. The release, NestedTargetAction, places the cargo first and brings it into the world
 * later, at the end of the frame. Hook is the carrier side, holding the cargo and counting
 * releases, and Crate is the cargo side, recording where it was put.
 */
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Transport/Links/CarrierInterfaces.h"
#include "Veltor.Mods.Common/Transport/Links/NestedTargetAction.h"
#include "Veltor.Mods.Common/Transport/Links/TargetAction.h"

#include "../../Movement/Air/AirTestWorld.h"
#include "../../Movement/Air/ChildActionNames.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace CarrierDropTests {

using Testing::AirTestWorld;

// The carried pointer is open to the tests, which load the hook or empty it directly, without a
// pickup.
class Hook : public Object, public EntityCarrier {
public:
    std::shared_ptr<SimEntity> Carried() const override { return carried; }
    Int3Offset ReleaseOffset() const override { return {}; }
    int32_t WaitTicks() const override { return 4; }
    Int3Position ReleasePlacement(SimEntity& carrier) override {
        // Counted here because the release position is asked for when the cargo really is let go,
        // so the count tells a finished release from a planned one.
        ++releases;
        return carrier.CenterPosition();
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Hook>("CarrierTestHook").Interface<EntityCarrier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::shared_ptr<SimEntity> carried;
    int32_t releases = 0;
};

// A crate placed where it is told; it stands on the ground (Z 0).
class Crate : public Object, public EntityPlacement, public PositionSource {
public:
    void PlaceInCell(PackedCell c, uint8_t) override { cell = c; }
    void SetFacing(int32_t f) override { facing = f; }
    Int3Position PositionFor(Int3Position p) const override { return Int3Position(p.X, p.Y, 0); }
    void SetCenterPosition(Int3Position p) override { centre = p; }
    PackedCell Location() const override { return cell; }
    Int3Position CenterPosition() const override { return centre; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Crate>("CarrierTestCrate").Interface<EntityPlacement>().Interface<PositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    PackedCell cell;
    Int3Position centre;
    // Starts at -1, so that a crate whose facing was not set cannot pass for one that faces 0.
    int32_t facing = -1;
};

struct CarrierWorld : AirTestWorld {
    // Its configurations must outlive the world's components.
    ~CarrierWorld() { ReleaseWorld(); }
    CarrierWorld() {
        config.Speed = 200;
        config.CruiseHeight = 600;
        frame.FacingCount = 32;
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Hook>());
        parts.push_back(std::make_unique<ModelFrameView>(frame, nullptr, ""));
        // The flyer starts at height 600, equal to its cruise height, so no climb is needed before
        // the first move.
        flyer = &AddFlyer(config, Above(PackedCell(3, 3), 600), TurnAngle(128), std::move(parts));
    }
    // A crate on the hook, not in the world.
    SimEntity& Load() {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Crate>());
        // Created with false and not added afterwards, so the crate is outside the world until a
        // release adds it; the tests use InWorld to see that moment.
        auto crate = world->CreateEntity(false, "crate", std::move(parts));
        crate->SetOwner(owners[0]);
        // This second shared pointer keeps the crate alive when a test empties the hook, so the
        // returned reference stays valid.
        flyers.push_back(crate);
        flyer->Get<Hook>().carried = crate;
        return *crate;
    }
    // C++ destroys these members before the base struct, and the flyer's parts were built from
    // them; hence the release of the world in the destructor body.
    AirMoverConfig config;
    ModelFrameConfig frame;
    SimEntity* flyer = nullptr;
};

TEST(TargetAction, CarryingNothingEndsAtOnce) {
    CarrierWorld w;
    auto drop = TargetAction::Here(*w.flyer, 0, 0);
    w.flyer->QueueAction(false, drop);
    // One tick of the flyer must be enough, and no child may be queued: without cargo there is no
    // reason to land.
    w.flyer->Tick();
    EXPECT_EQ(drop->State(), EntityActionState::Done);
    EXPECT_EQ(drop->ChildHead(), nullptr);
}

TEST(TargetAction, LandsWaitsReleasesTheCargoAndClimbs) {
    CarrierWorld w;
    SimEntity& crate = w.Load();
    auto drop = std::make_shared<TargetAction>(*w.flyer, CommandTarget::Cell(*w.world->Map(), PackedCell(6, 3), 0), 0,
                                               0, ArgbColor(0xFF00FF00));
    w.flyer->QueueAction(false, drop);
    w.flyer->Tick();
    EXPECT_EQ(Testing::ChildActionNames(*drop),
              (std::vector<std::string>{"MoveAction", "WaitTicksAction", "NestedTargetAction", "ClimbToCruiseAction"}));
    // The second child is the wait on the ground. It must not be interruptible, or a new order
    // could cut in between landing and release.
    EXPECT_FALSE(drop->ChildAction()->NextAction()->IsInterruptible());
    // The loop stops in the tick in which the crate enters the world, before the flyer moves on,
    // so the two positions can be compared below. The limit of 400 keeps a failed drop from
    // looping forever.
    for (int32_t tick = 0; tick < 400 && !crate.InWorld(); ++tick) w.world->Tick();
    ASSERT_TRUE(crate.InWorld());
    const Crate& placed = crate.Get<Crate>();
    EXPECT_EQ(placed.cell, PackedCell(6, 3));
    EXPECT_EQ(placed.facing, Testing::MoverOf(*w.flyer).Facing().Angle());
    // X and Y are the flyer's, while Z is 0 because the crate's PositionFor puts a position on the
    // ground.
    EXPECT_EQ(placed.centre, Int3Position(w.flyer->CenterPosition().X, w.flyer->CenterPosition().Y, 0));
    EXPECT_EQ(w.flyer->Get<Hook>().releases, 1);
}

TEST(NestedTargetAction, CargoLetGoBeforeTheFrameEndIsNotReleased) {
    CarrierWorld w;
    SimEntity& crate = w.Load();
    auto release = std::make_shared<NestedTargetAction>(*w.flyer);
    w.flyer->QueueAction(false, release);
    // Ticks the flyer alone, not the world, so the release runs but the end of the frame has not
    // come yet.
    w.flyer->Tick();
    // The cell is already set at this point, although the crate is not in the world.
    EXPECT_EQ(crate.Get<Crate>().cell, PackedCell(3, 3));
    // Emptying the hook between the two steps is the case under test: the delayed part has to look
    // at the cargo again before adding it.
    w.flyer->Get<Hook>().carried.reset();
    w.world->Tick();
    EXPECT_FALSE(crate.InWorld());
    EXPECT_EQ(w.flyer->Get<Hook>().releases, 0);
}

} // namespace CarrierDropTests
} // namespace Veltor::Common
