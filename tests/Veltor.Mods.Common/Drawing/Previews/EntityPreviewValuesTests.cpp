/*
 * Builds entity kinds in memory, wraps them with a set of inits in EntityPreviewValues, and checks
 * the facing, orientation and damage state a preview would get. PreviewWorld supplies both halves:
 * Kind decides which configurations the descriptor has, and Values adds the inits against the
 * fixture's renderer. The facing and orientation come back as shared function objects, so some
 * checks compare the pointers and others call the function and compare its result.
 */
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"

#include "Veltor.Game/Presentation/PresentationFixture.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Geometry/BodyFacingConfig.h"
#include "Veltor.Mods.Common/Geometry/FacingFunctionInit.h"
#include "Veltor.Mods.Common/Geometry/SurfaceTiltInit.h"
#include "Veltor.Mods.Common/Health/HealthInit.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace EntityPreviewValuesTests {

// Gives a kind a body facing and nothing else. Create can return null because these tests use the
// configuration as data and place no entity of the kind.
class TurretBaseConfig final : public ComponentConfig, public BodyFacingConfig {
public:
    TurnAngle StartFacing() const override { return TurnAngle(256); }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TurretBaseConfig>("TurretBaseConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<BodyFacingConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

struct PreviewWorld {
    // A kind with a body facing and, when alignment is given, a ground
    // mover with that terrain alignment.
    std::shared_ptr<const EntityDescriptor> Kind(std::optional<int32_t> alignment, bool facing = true) {
        std::vector<std::shared_ptr<ComponentConfig>> configs;
        if (facing) configs.push_back(std::make_shared<TurretBaseConfig>());
        // This tests whether a value is present, not the value itself: an alignment of 0 still
        // adds a mover, and nullopt adds none.
        if (alignment) {
            auto mover = std::make_shared<GroundMoverConfig>();
            mover->TerrainOrientationMargin = *alignment;
            configs.push_back(mover);
        }
        return EntityDescriptor::FromConfigs("Tank", std::move(configs));
    }
    EntityPreviewValues Values(const EntityDescriptor& kind, std::vector<std::shared_ptr<EntityInit>> inits) {
        TypeIndexedSet set;
        for (auto& init : inits) set.Add(init);
        return EntityPreviewValues(kind, *shown.renderer, set);
    }
    Veltor::Testing::PresentationFixture shown;
};

// Both leading angles are non-zero, so an orientation that ignores the ground differs from one
// that follows it.
const IntRotation Tilt(TurnAngle(40), TurnAngle(24), TurnAngle::Zero);

TEST(EntityPreviewValuesTests, WithoutABodyFacingTheSharedIdentityAndZeroAreGiven) {
    PreviewWorld w;
    auto kind = w.Kind(0, false);
    EntityPreviewValues values = w.Values(
        *kind, {std::make_shared<FacingInit>(TurnAngle(100)), std::make_shared<LocationInit>(PackedCell(2, 2))});
    // Comparing pointers proves that the shared functions themselves are returned. The facing init
    // of 100 has no effect here, since the kind has no body facing to apply it to.
    EXPECT_EQ(values.MakeOrientationFunction(), EntityPreviewValues::IdentityOrientation());
    EXPECT_EQ(values.MakeFacingFunction(), EntityPreviewValues::ZeroFacing());
    EXPECT_EQ((*values.MakeOrientationFunction())(), IntRotation::Zero);
    EXPECT_EQ((*values.MakeFacingFunction())(), TurnAngle::Zero);
    EXPECT_EQ(values.Values().TypeName, "tank");
}

TEST(EntityPreviewValuesTests, FacingComesFromTheDynamicFunctionItselfTheInitOrTheKind) {
    PreviewWorld w;
    auto kind = w.Kind(std::nullopt);
    TurnAngle turned(10);
    // The lambda reads turned by reference, so turned must outlive every call made through this
    // init.
    auto dynamic = std::make_shared<FacingFunctionInit>([&turned] { return turned; });
    EntityPreviewValues withFunction = w.Values(*kind, {dynamic, std::make_shared<FacingInit>(TurnAngle(100))});
    // The function wins over the fixed facing of 100, and it is handed back as the same object
    // rather than wrapped.
    EXPECT_EQ(withFunction.MakeFacingFunction(), dynamic->Function());
    EXPECT_EQ((*withFunction.MakeOrientationFunction())(), IntRotation::FromYaw(TurnAngle(10)));
    // Changing the variable after the values were built shows that the facing is not captured at
    // construction: the yaw goes from 10 to 20.
    turned = TurnAngle(20);
    EXPECT_EQ((*withFunction.MakeOrientationFunction())(), IntRotation::FromYaw(TurnAngle(20)));
    EXPECT_EQ((*w.Values(*kind, {std::make_shared<FacingInit>(TurnAngle(100))}).MakeFacingFunction())(),
              TurnAngle(100));
    // With no init at all the kind's StartFacing of 256 is used.
    EXPECT_EQ((*w.Values(*kind, {}).MakeFacingFunction())(), TurnAngle(256));
}

TEST(EntityPreviewValuesTests, TheOrientationFollowsTheGroundOnlyForAnAligningMoverAtACell) {
    PreviewWorld w;
    auto tilt = std::make_shared<SurfaceTiltInit>(Tilt);
    auto cell = std::make_shared<LocationInit>(PackedCell(2, 2));
    auto facing = std::make_shared<FacingInit>(TurnAngle(100));
    const IntRotation flat = IntRotation::FromYaw(TurnAngle(100));
    // The expected result is worked out by hand: an upright vector is tilted with the ground, the
    // facing of 100 is applied around that axis, and the ground's tilt is then applied to the
    // whole.
    const Int3Offset up = Int3Offset(0, 0, 1024).Rotate(Tilt);
    const IntRotation tilted = Tilt.Rotate(IntRotation(up, TurnAngle(100)));
    // If the two were equal, the rows below could not tell a followed slope from an ignored one.
    ASSERT_NE(tilted, flat);
    struct Case {
        const char* Name;
        std::optional<int32_t> Alignment;
        bool AtCell;
        IntRotation Expected;
    };
    // Every row is given the tilted ground, so the flat results come from the mover, its alignment
    // or the missing cell, and not from level ground.
    const Case cases[] = {
        {"aligning mover at a cell", 0, true, tilted},
        {"alignment -1 stays flat on tilted ground", -1, true, flat},
        {"no cell", 0, false, flat},
        {"no mover", std::nullopt, true, flat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto kind = w.Kind(c.Alignment);
        std::vector<std::shared_ptr<EntityInit>> inits = {tilt, facing};
        if (c.AtCell) inits.push_back(cell);
        EXPECT_EQ((*w.Values(*kind, inits).MakeOrientationFunction())(), c.Expected);
    }
    // On the flat test map the ground turns nothing and up stays up.
    auto kind = w.Kind(0);
    EXPECT_EQ((*w.Values(*kind, {cell, facing}).MakeOrientationFunction())(),
              IntRotation::Zero.Rotate(IntRotation(Int3Offset(0, 0, 1024), TurnAngle(100))));
}

TEST(EntityPreviewValuesTests, DamageStateFollowsTheHealthPercentage) {
    PreviewWorld w;
    auto kind = w.Kind(std::nullopt);
    EXPECT_EQ(w.Values(*kind, {}).DamageStateFromHealth(), 1);
    // The values sit on both sides of each boundary: 100 and above gives 1, 75 to 99 gives 2, 50
    // to 74 gives 4, 25 to 49 gives 8, 1 to 24 gives 16, and zero or less gives 32. Having no
    // health init, as above, counts as undamaged.
    const std::pair<int32_t, int32_t> cases[] = {{150, 1}, {100, 1}, {99, 2},  {75, 2}, {74, 4}, {50, 4},
                                                 {49, 8},  {25, 8},  {24, 16}, {1, 16}, {0, 32}, {-5, 32}};
    for (auto [percent, state] : cases)
        EXPECT_EQ(w.Values(*kind, {std::make_shared<HealthInit>(percent, true)}).DamageStateFromHealth(), state)
            << percent;
}

TEST(EntityPreviewValuesTests, AKindIsFoundByItsLowerCasedNameOrRaisesKeyNotFound) {
    PreviewWorld w;
    // This constructor takes just a name and finds the descriptor through the renderer's world:
    // "Box" is found as "box". An unknown name already fails in the constructor, so no half-filled
    // values object is left behind.
    EntityPreviewValues box(EntityInitValues("Box"), *w.shown.renderer);
    EXPECT_EQ(box.Descriptor().Name(), "box");
    EXPECT_EQ(&box.World(), &w.shown.renderer->World());
    EXPECT_THROW(EntityPreviewValues(EntityInitValues("nothing"), *w.shown.renderer), KeyNotFoundError);
}

} // namespace EntityPreviewValuesTests
} // namespace Veltor::Common
