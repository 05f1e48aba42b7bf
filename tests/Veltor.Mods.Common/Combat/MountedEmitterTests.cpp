/*
 * Checks where a MountedEmitter places its points and what it passes to its emit handler.
 * EmitterWorld makes a unit from a body with a settable yaw, a turret mount and the emitter; the
 * name given to the emitter decides whether it finds the turret. Without a mount the points turn
 * with the body, with one they turn with the turret and shift by its offset. HandlerLog stands at
 * the far end and records each emission, while the last test counts how often the offsets are
 * really computed.
 */
#include "Veltor.Mods.Common/Combat/MountedEmitter.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Combat/RotatingMountComponent.h"

#include "ReactionWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Veltor::Common::Testing {
namespace {

class Body final : public Object, public OrientationSource {
public:
    IntRotation Orientation() const override { return IntRotation::FromYaw(Yaw); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Body>("EmitterTestBody").Interface<OrientationSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    // Public so that a test can turn the body directly, without any movement code.
    TurnAngle Yaw{};
};

class HandlerLog final : public MountedEmitHandler {
public:
    void EmitForTarget(const CommandTarget&, bool flag, Int3Position position, IntRotation orientation) override {
        Emits.push_back({flag, position, orientation});
    }
    RenderableList EmitForSource(const MountedEmitter&, const WorldDrawView&, Int3Position, IntRotation) override {
        // Drawing is not tested here, so nothing is offered to draw.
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

struct EmitterWorld {
    explicit EmitterWorld(const char* mountName) {
        emitter.MountName = mountName;
        emitter.LocalOffsets = {Int3Offset(512, 0, 0), Int3Offset(0, 256, 64)};
        emitter.EmitHandler = handler;
        turret.Name = "turret";
        // Off the unit's centre, so that an emission from the mount differs in position from one
        // of the body.
        turret.LocalOffset = Int3Offset(100, 0, 0);
        w.Start();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Body>());
        parts.push_back(std::make_unique<RotatingMountComponent>(&turret));
        parts.push_back(std::make_unique<MountedEmitter>(&emitter));
        unit = w.Unit(w.viewer, Centre, std::move(parts));
    }
    MountedEmitter& Emitter() { return unit->Get<MountedEmitter>(); }
    RotatingMountComponent& Turret() { return unit->Get<RotatingMountComponent>(); }
    std::vector<Int3Offset> Offsets() {
        auto offsets = Emitter().WorldOffsets(*unit);
        // Copies the offsets, so a result kept by a test does not change when the emitter computes
        // them again.
        return {offsets.begin(), offsets.end()};
    }

    RulesWorld w;
    MountedEmitterConfig emitter;
    RotatingMountConfig turret;
    std::shared_ptr<HandlerLog> handler = std::make_shared<HandlerLog>();
    SimEntity* unit = nullptr;
};

TEST(MountedEmitterTests, WithoutAMatchingMountThePointsFollowTheBody) {
    for (const char* name : {"", "mast"}) {
        EmitterWorld e(name);
        EXPECT_EQ(e.Emitter().Mount(), nullptr) << name;
        e.unit->Get<Body>().Yaw = TurnAngle(256);
        // Set to a yaw other than the body's, so that following the turret by mistake would give
        // different offsets.
        e.Turret().SetLocalYaw(TurnAngle(128)); // not followed
        const IntRotation body = IntRotation::FromYaw(TurnAngle(256));
        EXPECT_EQ(e.Offsets(), (std::vector<Int3Offset>{Int3Offset(512, 0, 0).Rotate(body),
                                                        Int3Offset(0, 256, 64).Rotate(body)}))
            << name;
        e.Emitter().EmitFor(*e.unit, CommandTarget::Position(Centre), true);
        // One emission per call although two offsets are configured: the handler gets the centre
        // and the orientation, not the single points.
        ASSERT_EQ(e.handler->Emits.size(), 1u) << name;
        EXPECT_EQ(e.handler->Emits[0].Position, Centre) << name;
        EXPECT_EQ(e.handler->Emits[0].Orientation, body) << name;
        EXPECT_TRUE(e.handler->Emits[0].Flag) << name;
    }
}

TEST(MountedEmitterTests, TheNamedMountTurnsThePointsAndMovesTheEmission) {
    EmitterWorld e("turret");
    ASSERT_EQ(e.Emitter().Mount(), &e.Turret());
    e.Turret().SetLocalYaw(TurnAngle(256));
    const IntRotation turret = e.Turret().WorldOrientation();
    // The point is turned about the mount first and the mount's own offset, already rotated, is
    // added after that. Adding before turning would rotate the mount's offset a second time.
    EXPECT_EQ(e.Offsets()[0], Int3Offset(512, 0, 0).Rotate(turret) + e.Turret().RotatedOffset());
    e.Emitter().EmitFor(*e.unit, CommandTarget::Position(Centre), false);
    ASSERT_EQ(e.handler->Emits.size(), 1u);
    // The emission starts at the mount, not at one of the points: the 512 of the first offset does
    // not appear here.
    EXPECT_EQ(e.handler->Emits[0].Position, Centre + e.Turret().RotatedOffset());
    EXPECT_EQ(e.handler->Emits[0].Orientation, turret);
}

TEST(MountedEmitterTests, WorldOffsetsAreComputedAgainOnlyAfterATurn) {
    EmitterWorld e("turret");
    const std::vector<Int3Offset> first = e.Offsets();
    EXPECT_EQ(e.Offsets(), first);
    // The second call found the orientation unchanged and reused the stored result.
    EXPECT_EQ(e.Emitter().WorldOffsetComputations(), 1);
    e.Turret().SetLocalYaw(TurnAngle(512));
    EXPECT_NE(e.Offsets(), first);
    EXPECT_EQ(e.Emitter().WorldOffsetComputations(), 2);
    e.unit->Get<Body>().Yaw = TurnAngle(100);
    // The body has turned but the turret has not ticked yet; this call makes the third
    // computation. The turret's tick changes the orientation again and brings the fourth, and the
    // repeated call after it adds none.
    e.Offsets();
    e.Turret().Tick(*e.unit); // the mount follows the body
    e.Offsets();
    e.Offsets();
    EXPECT_EQ(e.Emitter().WorldOffsetComputations(), 4);

    // Each enumeration starts afresh, one entry per point.
    for (int round = 0; round < 2; ++round) {
        std::vector<Int3Position> at;
        for (const EmitterPoint& p : e.Emitter().Emissions(*e.unit)) at.push_back(p.Position);
        ASSERT_EQ(at.size(), 2u);
        // The positions are in world coordinates, the unit's centre plus the world offset of the
        // point with the same index.
        EXPECT_EQ(at[1], Centre + e.Offsets()[1]);
    }
}

} // namespace
} // namespace Veltor::Common::Testing
