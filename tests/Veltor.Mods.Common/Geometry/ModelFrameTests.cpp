/*
 * Checks how a model frame config turns local offsets into world ones and snaps facings, and how a
 * view of it for one descriptor and faction finds its facing count. The config's own methods take
 * the count as an argument. The view uses the config's count when one is set, and otherwise asks
 * the descriptor's BodyFacingProvider, a part played here by Facings, which counts how often it is
 * asked.
 */
#include "Veltor.Mods.Common/Geometry/ModelFrameConfig.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/BodyFacingProvider.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ModelFrameTests {

class Facings final : public ComponentConfig, public BodyFacingProvider {
public:
    int32_t BodyFacingCount(const EntityDescriptor&, std::string_view faction) const override {
        ++Asked;
        return faction == "blue" ? 8 : 16;
    }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Facings>("Facings").Base<ComponentConfig>().Interface<BodyFacingProvider>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    mutable int Asked = 0;
};

TEST(ModelFrameTest, LocalOffsetsTurnAQuarterAndForeshorten) {
    ModelFrameConfig config;
    EXPECT_EQ(config.ViewPitch.Angle(), 113);
    config.PerspectiveCorrection = false;
    // Without the correction x and y become y and -x, and z passes through.
    EXPECT_EQ(config.LocalToWorld(Int3Offset(10, 20, 30)), Int3Offset(20, -10, 30));
    config.PerspectiveCorrection = true;
    // The default pitch's sine, in 1/1024, truncated toward zero either way.
    const int32_t s = config.ViewPitch.Sin();
    ASSERT_GT(s, 600);
    EXPECT_EQ(config.LocalToWorld(Int3Offset(1000, 0, 0)), Int3Offset(0, -(s * 1000) / 1024, 0));
    EXPECT_EQ(config.LocalToWorld(Int3Offset(-1000, 5, 7)), Int3Offset(5, (s * 1000) / 1024, 7));
    // The sine is below 1024, so a single unit scaled by it truncates to 0.
    EXPECT_EQ(config.LocalToWorld(Int3Offset(1, 0, 0)), Int3Offset(0, 0, 0));
}

TEST(ModelFrameTest, QuantisingSnapsTheYawAndCountZeroKeepsEverything) {
    ModelFrameConfig config;
    EXPECT_EQ(config.QuantizeFacing(TurnAngle(77), 0).Angle(), 77);
    EXPECT_EQ(config.QuantizeFacing(TurnAngle(63), 8).Angle(), 0);
    // Eight facings lie 128 apart, so 64 is the halfway point and rounds up, while 63 falls back
    // to 0.
    EXPECT_EQ(config.QuantizeFacing(TurnAngle(64), 8).Angle(), 128);
    IntRotation tilted(TurnAngle(10), TurnAngle(20), TurnAngle(70));
    EXPECT_EQ(config.QuantizeRotation(tilted, 0), tilted);
    // Snapping keeps the yaw alone: 70 becomes 128 and the other two angles are dropped.
    EXPECT_EQ(config.QuantizeRotation(tilted, 8), IntRotation::FromYaw(TurnAngle(128)));
}

TEST(ModelFrameTest, AnOpenCountIsAskedOnceAndFailsOnlyWhenNeeded) {
    ModelFrameConfig config;
    auto facings = std::make_shared<Facings>();
    auto kind = EntityDescriptor::FromConfigs("tank", {facings});
    ModelFrameView view(config, kind.get(), "blue");
    // The config names no count, so the view gets 8 for "blue" from the provider. It then keeps
    // the answer: FacingCount() below leaves Asked at 1.
    EXPECT_EQ(view.QuantizeFacingWithProvider(TurnAngle(70)).Angle(), 128);
    EXPECT_EQ(view.FacingCount(), 8);
    EXPECT_EQ(facings->Asked, 1);

    auto bare = EntityDescriptor::FromConfigs("crate", {});
    ModelFrameView orphan(config, bare.get(), "blue"); // building is fine
    // A count given by the caller needs no provider.
    EXPECT_EQ(orphan.QuantizeFacing(TurnAngle(70), 0).Angle(), 70);
    try {
        orphan.QuantizeRotation(IntRotation());
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("crate"), std::string::npos);
    }
    config.FacingCount = 4;
    EXPECT_EQ(ModelFrameView(config, bare.get(), "").FacingCount(), 4);
}

} // namespace ModelFrameTests
} // namespace Veltor::Common
