/*
 * Checks how a motion trail picks its colours, records points and starts over. TrailWorld
 * describes a "jet", and Jet creates it and finds its trail component. Trail settings are made
 * before Jet, while the yaw can only be set after it, because the spot does not exist earlier.
 * Tests then tick the component directly instead of the world, so each call records exactly one
 * point.
 */
#include "Veltor.Mods.Common/Drawing/Cosmetics/MotionTrail.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Mods.Common/DrawItems/TrailDrawItem.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include "TestSupport/Graphics/PlainDrawView.h"
#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Veltor::Common {
namespace MotionTrailTests {

using Testing::MadeBy;
using Testing::RulesWorld;
using Testing::Spot;

// A spot that also faces somewhere.
class TurnedSpot final : public Spot, public OrientationSource {
public:
    using Spot::Spot;
    IntRotation Orientation() const override { return IntRotation::FromYaw(yaw); }
    // Names the base and the interface as well, so the type information covers the spot and its
    // orientation.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TurnedSpot>("TrailTestSpot").Base<Spot>().Interface<OrientationSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    TurnAngle yaw;
};

// "jet": a turned spot, a model frame of eight facings and the trail, which
// shows while the jet does not hold the flag "dark".
struct TrailWorld : RulesWorld {
    TrailWorld() {
        frame->FacingCount = 8;
        trail->Condition = std::make_shared<FlagExpression>("!dark");
        // Has to follow the assignment of the condition, because it evaluates that condition for
        // an entity that has no flags yet.
        trail->EvaluateDefaultCondition();
        AddDescriptor("jet", {std::make_shared<MadeBy>([this] {
                                  auto s = std::make_unique<TurnedSpot>(Int3Position(2048, 2048, 0));
                                  // Kept as a plain pointer before ownership passes to the entity,
                                  // so it is valid only while the jet lives.
                                  spot = s.get();
                                  return s;
                              }),
                              frame, trail});
        Start();
    }
    // Until this is called both spot and motion are null.
    SimEntity& Jet() {
        SimEntity* e = Described("jet", viewer);
        motion = &e->Get<MotionTrail>();
        return *e;
    }

    std::shared_ptr<ModelFrameConfig> frame = std::make_shared<ModelFrameConfig>();
    std::shared_ptr<MotionTrailConfig> trail = std::make_shared<MotionTrailConfig>();
    TurnedSpot* spot = nullptr;
    MotionTrail* motion = nullptr;
};

// The alpha value replaces the top byte of the colour: 0xFF00FF00 with alpha 128 gives 0x8000FF00,
// and with 64 it gives 0x4000FF00. A start of -1 has all bits set, which is white. An end colour
// that is not given differs from one of 0, which would be black.
TEST(MotionTrail, ColoursKeepTheStartRgbUnlessAnEndRgbIsGiven) {
    struct Case {
        std::optional<int32_t> EndRgb;
        int32_t StartRgb, StartAlpha, EndAlpha;
        uint32_t Start, End;
    };
    for (const Case& c : {Case{std::nullopt, -1, 255, 0, 0xFFFFFFFFu, 0x00FFFFFFu},
                          Case{0x123456, -1, 255, 10, 0xFFFFFFFFu, 0x0A123456u},
                          Case{std::nullopt, static_cast<int32_t>(0xFF00FF00u), 128, 64, 0x8000FF00u, 0x4000FF00u}}) {
        MotionTrailConfig config;
        config.EndRgb = c.EndRgb;
        config.StartRgb = c.StartRgb;
        config.StartAlpha = c.StartAlpha;
        config.EndAlpha = c.EndAlpha;
        EXPECT_EQ(config.StartColour().Argb, c.Start);
        EXPECT_EQ(config.EndColour().Argb, c.End);
    }
}

TEST(MotionTrail, RecordsTheBodyPointEveryTickAndShowsItOnlyWhileEnabled) {
    TrailWorld w;
    w.trail->LocalOffset = Int3Offset(-300, 0, 100);
    w.trail->HistoryLength = 3;
    SimEntity& jet = w.Jet();
    // 100 snaps to 128, one of eight facings.
    w.spot->yaw = TurnAngle(100);
    const ModelFrameView& view = jet.Get<ModelFrameView>();
    // The offset is turned by the snapped yaw and not by the raw 100, then taken to world axes and
    // added to the jet's position.
    const Int3Position expected =
        Int3Position(2048, 2048, 0) +
        view.LocalToWorld(Int3Offset(-300, 0, 100).Rotate(IntRotation::FromYaw(TurnAngle(128))));
    w.motion->Tick(jet);
    EXPECT_EQ(w.motion->Trail().Count(), 1);
    EXPECT_EQ(w.motion->Trail().Position(), expected);
    Veltor::Testing::PlainDrawView drawn;
    ASSERT_EQ(w.motion->Renderables(jet, drawn).size(), 1u);

    // The trail is hidden from here on. One point exists already and four more ticks make five, of
    // which the newest three fit.
    const int32_t token = jet.GrantFlag("dark");
    for (int i = 0; i < 4; ++i) w.motion->Tick(jet);
    EXPECT_TRUE(w.motion->Renderables(jet, drawn).empty());
    EXPECT_EQ(w.motion->Trail().Count(), 3) << "a hidden trail keeps recording, as many points as it keeps";
    jet.RevokeFlag(token);
    // The trail object itself is handed out for drawing, not a copy, so the addresses must match.
    EXPECT_EQ(w.motion->Renderables(jet, drawn).front().get(), &w.motion->Trail());
}

TEST(MotionTrail, ResetStartsAnEmptyTrailWithTheSameLook) {
    TrailWorld w;
    w.trail->EndRgb = 0x00FF00;
    w.trail->EndFlag = true;
    w.trail->StartFlag = false;
    SimEntity& jet = w.Jet();
    // Gives the trail points to lose, so that a count of zero after Reset means something.
    for (int i = 0; i < 5; ++i) w.motion->Tick(jet);
    // Only the address is compared after Reset; the old trail is not read through it again.
    const TrailDrawItem* old = &w.motion->Trail();
    w.motion->Reset(jet);
    EXPECT_NE(&w.motion->Trail(), old);
    EXPECT_EQ(w.motion->Trail().Count(), 0);
    // No history length is set here, so 25 is the default, and the new trail has to keep it.
    EXPECT_EQ(w.motion->Trail().Capacity(), 25);
    w.motion->Tick(jet);
    EXPECT_EQ(w.motion->Trail().Count(), 1);
    // The end alpha is left at its default of 0, so only the green of the end colour remains.
    EXPECT_EQ(w.motion->EndColour().Argb, 0x0000FF00u);
}

} // namespace MotionTrailTests
} // namespace Veltor::Common
