/*
 * Puts emitters on small test units and checks where their points lie, what they hand to their
 * handler, when their offsets are computed again and which debug crosses are drawn. Body supplies
 * a yaw the test can set, HandlerLog records the emissions, and EmitterWorld joins both with a
 * model frame and a rotating mount. The last test uses a placement world instead, because points
 * taken from occupied cells need a footprint on a map.
 */
#include "Veltor.Mods.Common/Combat/Weapons/MountedEmitter.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Mods.Common/Combat/Weapons/RotatingMountComponent.h"
#include "Veltor.Mods.Common/DrawItems/GradientLineItem.h"
#include "Veltor.Mods.Common/Drawing/DebugOverlays/EmissionMarkers.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include "../../Placement/PlacementFixture.h"
#include "../ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {
namespace MountedEmitterTests {

// The yaw is read at each call, so a test turns the unit just by assigning to it.
class Body final : public Object, public OrientationSource {
public:
    IntRotation Orientation() const override { return IntRotation::FromYaw(Yaw); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Body>("EmitterTestBody").Interface<OrientationSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    TurnAngle Yaw{};
};

// Keeps flag, position and orientation of each emission in the order they came and ignores the
// target. The drawing call returns nothing and is not recorded.
class HandlerLog final : public MountedEmitHandler {
public:
    void EmitForTarget(const CommandTarget&, bool flag, Int3Position position, IntRotation orientation) override {
        Emits.push_back({flag, position, orientation});
    }
    RenderableList EmitForSource(const MountedEmitter&, const WorldDrawView&, Int3Position, IntRotation) override {
        return {};
    }
    struct Emit {
        bool Flag;
        Int3Position Position;
        IntRotation Orientation;
    };
    std::vector<Emit> Emits;
};

const Int3Position Centre(3072, 3072, 0);

// The fixture's model frame: no facing snapping, no foreshortening, only the
// quarter turn from the model's frame into the world's.
Int3Offset ToWorld(Int3Offset v) { return Int3Offset(v.Y, -v.X, v.Z); }

// The components are handed pointers to the config members of this struct, so the names and
// offsets are filled in before the parts are made.
struct EmitterWorld {
    explicit EmitterWorld(const char* mountName) {
        emitter.MountName = mountName;
        // One point lies on the x axis, the other on the y axis with some height, so the tests see
        // both axes turn while the height passes through a yaw unchanged.
        emitter.LocalOffsets = {Int3Offset(512, 0, 0), Int3Offset(0, 256, 64)};
        emitter.EmitHandler = handler;
        turret.MountName = "turret";
        turret.PivotOffset = Int3Offset(100, 0, 0);
        frame.FacingCount = 0;
        frame.PerspectiveCorrection = false;
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Body>());
        parts.push_back(std::make_unique<ModelFrameView>(frame, nullptr, ""));
        parts.push_back(std::make_unique<RotatingMountComponent>(&turret));
        parts.push_back(std::make_unique<MountedEmitter>(&emitter));
        unit = w.Unit(w.viewer, Centre, std::move(parts));
    }
    MountedEmitter& Emitter() { return unit->Get<MountedEmitter>(); }
    RotatingMountComponent& Turret() { return unit->Get<RotatingMountComponent>(); }
    // Copies the points out, so a result that a test keeps cannot change when a later call
    // computes new ones.
    std::vector<Int3Offset> Offsets() {
        auto offsets = Emitter().WorldOffsets(*unit);
        return {offsets.begin(), offsets.end()};
    }

    RulesWorld w;
    MountedEmitterConfig emitter;
    RotatingMountConfig turret;
    ModelFrameConfig frame;
    std::shared_ptr<HandlerLog> handler = std::make_shared<HandlerLog>();
    SimEntity* unit = nullptr;
};

TEST(MountedEmitterTests, WithoutAMatchingMountThePointsFollowTheBody) {
    // Neither name is that of the mount, which is called "turret". Mount() is then null, and the
    // mount's yaw of 128 must leave no trace in the offsets or the orientation.
    for (const char* name : {"", "mast"}) {
        EmitterWorld e(name);
        EXPECT_EQ(e.Emitter().Mount(), nullptr) << name;
        e.unit->Get<Body>().Yaw = TurnAngle(256);
        e.Turret().SetMountRotation(IntRotation::FromYaw(TurnAngle(128))); // not followed
        const IntRotation body = IntRotation::FromYaw(TurnAngle(256));
        EXPECT_EQ(e.Offsets(), (std::vector<Int3Offset>{ToWorld(Int3Offset(512, 0, 0).Rotate(body)),
                                                        ToWorld(Int3Offset(0, 256, 64).Rotate(body))}))
            << name;
        // The handler is called once for the emitter, not once per point. Without a mount the
        // position it gets is the unit's centre, and the two local offsets play no part in it.
        e.Emitter().EmitFor(*e.unit, CommandTarget::Position(Centre), true);
        ASSERT_EQ(e.handler->Emits.size(), 1u) << name;
        EXPECT_EQ(e.handler->Emits[0].Position, Centre) << name;
        EXPECT_EQ(e.handler->Emits[0].Orientation, body) << name;
        EXPECT_TRUE(e.handler->Emits[0].Flag) << name;
    }
}

TEST(MountedEmitterTests, TheNamedMountTurnsThePointsAndMovesTheEmission) {
    EmitterWorld e("turret");
    ASSERT_EQ(e.Emitter().Mount(), &e.Turret());
    e.Turret().SetMountRotation(IntRotation::FromYaw(TurnAngle(256)));
    // Taken from the mount itself, so it already includes the body's orientation.
    const IntRotation turret = e.Turret().WorldOrientation();
    // The point is turned by the mount and the mount's own offset is added while both are still in
    // the model's frame. The quarter turn into the world comes last and applies to the sum.
    EXPECT_EQ(e.Offsets()[0], ToWorld(Int3Offset(512, 0, 0).Rotate(turret) + e.Turret().RotatedOffset()));
    // By ToWorld, the pivot offset (100, 0, 0) should show up as (0, -100, 0) from the centre.
    e.Emitter().EmitFor(*e.unit, CommandTarget::Position(Centre), false);
    ASSERT_EQ(e.handler->Emits.size(), 1u);
    // The mount's own turn does not move its pivot.
    EXPECT_EQ(e.handler->Emits[0].Position, Centre + ToWorld(Int3Offset(100, 0, 0)));
    EXPECT_EQ(e.handler->Emits[0].Orientation, turret);
}

TEST(MountedEmitterTests, WorldOffsetsAreComputedAgainOnlyAfterATurn) {
    EmitterWorld e("turret");
    const std::vector<Int3Offset> first = e.Offsets();
    EXPECT_EQ(e.Offsets(), first);
    // Two reads have cost one computation, so the second was served from the kept result.
    EXPECT_EQ(e.Emitter().WorldOffsetComputations(), 1);
    e.Turret().SetMountRotation(IntRotation::FromYaw(TurnAngle(512)));
    EXPECT_NE(e.Offsets(), first);
    EXPECT_EQ(e.Emitter().WorldOffsetComputations(), 2);
    // Turning the body also turns the mount in the world, so the next read computes a third time.
    // The mount's tick and the two reads after it change no orientation and must leave the count
    // at 3.
    e.unit->Get<Body>().Yaw = TurnAngle(100);
    e.Offsets();
    e.Turret().Tick(*e.unit); // the mount follows the body at once, not in its tick
    e.Offsets();
    e.Offsets();
    EXPECT_EQ(e.Emitter().WorldOffsetComputations(), 3);

    // Each enumeration starts afresh, one entry per point.
    for (int round = 0; round < 2; ++round) {
        std::vector<Int3Position> at;
        for (const EmitterPoint& p : e.Emitter().Emissions(*e.unit)) at.push_back(p.Position);
        // A position left over from the first round would give the second one a wrong count.
        ASSERT_EQ(at.size(), 2u);
        EXPECT_EQ(at[1], Centre + e.Offsets()[1]);
    }
}

// Copies the enumeration into a vector, so that points can be counted, indexed and compared as a
// whole.
std::vector<Int3Position> Points(const MountedEmitter& emitter, const SimEntity& entity) {
    std::vector<Int3Position> at;
    for (const Int3Position& p : emitter.EmissionPoints(entity)) at.push_back(p);
    return at;
}

TEST(MountedEmitterTests, EachPointGetsACrossInTheColourOfTheEnabledState) {
    EmitterWorld e("turret");
    e.Turret().SetMountRotation(IntRotation::FromYaw(TurnAngle(256)));
    const std::vector<Int3Position> points = Points(e.Emitter(), *e.unit);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Centre + e.Offsets()[0]);
    EXPECT_EQ(points[1], Centre + e.Offsets()[1]);

    // A disabled emitter of the same kind on a second unit draws grey.
    MountedEmitterConfig off = e.emitter;
    // No one grants the flag "never" in this test, so the evaluated condition leaves the emitter
    // disabled. That is done before the component is made from the config.
    off.Condition = std::make_shared<FlagExpression>("never");
    off.EvaluateDefaultCondition();
    std::vector<std::unique_ptr<Object>> parts;
    // This unit has neither a mount nor a model frame. Its points are not worked out by hand: the
    // loop below compares the markers with what the same emitter reports.
    parts.push_back(std::make_unique<Body>());
    parts.push_back(std::make_unique<MountedEmitter>(&off));
    SimEntity* idle = e.w.Unit(e.w.viewer, Centre, std::move(parts));

    struct Case {
        const MountedEmitter* emitter;
        const SimEntity* entity;
        ArgbColor colour;
    };
    for (const Case& c : {Case{&e.Emitter(), e.unit, ArgbColor(0xFF00FF00u)},
                          Case{&idle->Get<MountedEmitter>(), idle, ArgbColor(0xFFDCDCDCu)}}) {
        const RenderableList markers = EmissionMarkers(*c.emitter, *c.entity);
        const std::vector<Int3Position> at = Points(*c.emitter, *c.entity);
        // A cross is two lines, so two points must give four markers.
        ASSERT_EQ(markers.size(), 2 * at.size());
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const auto& line = dynamic_cast<const GradientLineItem&>(*markers[i]);
            // Even markers run along y and odd ones along x, each reaching 128 to both sides of
            // point i / 2. Marker 3, for example, is the x line of point 1.
            const Int3Offset half = i % 2 == 0 ? Int3Offset(0, 128, 0) : Int3Offset(128, 0, 0);
            EXPECT_EQ(line.Position(), at[i / 2] - half) << i;
            EXPECT_EQ(line.End(), at[i / 2] + half) << i;
            EXPECT_EQ(line.Width(), 1.0F);
            EXPECT_EQ(line.StartColour(), c.colour);
            EXPECT_EQ(line.EndColour(), c.colour);
        }
    }
}

TEST(MountedEmitterTests, OccupiedCellsReplaceTheOffsetsOnlyWhenAsked) {
    PlacementWorld place;
    auto fromCells = std::make_shared<MountedEmitterConfig>();
    fromCells->LocalOffsets = {Int3Offset(10, 20, 0)};
    fromCells->UseOccupiedCells = true;
    // A copy of the first config, so the depot and the shed differ in the one switch under test.
    auto fromOffsets = std::make_shared<MountedEmitterConfig>(*fromCells);
    fromOffsets->UseOccupiedCells = false;
    place.rules.AddDescriptor("depot", {PlacementWorld::Footprint("xx", {2, 1}), fromCells});
    place.rules.AddDescriptor("shed", {PlacementWorld::Footprint("xx", {2, 1}), fromOffsets});
    // Spot gives this kind a position but no footprint, although its config asks for occupied
    // cells.
    place.rules.AddDescriptor("loose",
                              {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Centre); }), fromCells});
    place.Start();
    const GridMap& map = *place.World().Map();

    SimEntity* depot = place.Place("depot", PackedCell(2, 2), place.rules.viewer);
    std::vector<Int3Position> cells;
    // The expected points come from the footprint's own list, so the emitter must keep the order
    // of the cells as well as their centres.
    for (const auto& [cell, slot] : depot->Get<FootprintComponent>().OccupiedCells())
        cells.push_back(map.CellCentre(cell));
    // Guards the next comparison, which two empty lists would also pass.
    EXPECT_EQ(cells.size(), 2u);
    EXPECT_EQ(Points(depot->Get<MountedEmitter>(), *depot), cells);

    SimEntity* shed = place.Place("shed", PackedCell(4, 4), place.rules.viewer);
    // The shed's descriptor has no model frame, and the offset is expected to be added to the
    // centre as it stands, without the quarter turn of the other fixture.
    EXPECT_EQ(Points(shed->Get<MountedEmitter>(), *shed),
              std::vector<Int3Position>{shed->CenterPosition() + Int3Offset(10, 20, 0)});

    // Without a footprint the offsets serve.
    SimEntity* loose = place.rules.Described("loose", place.rules.viewer);
    EXPECT_EQ(Points(loose->Get<MountedEmitter>(), *loose), std::vector<Int3Position>{Centre + Int3Offset(10, 20, 0)});
}

} // namespace MountedEmitterTests
} // namespace Veltor::Common::Testing
