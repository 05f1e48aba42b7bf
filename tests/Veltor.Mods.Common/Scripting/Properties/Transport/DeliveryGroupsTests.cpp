/*
 * Checks script groups that deliver units to a position or switch a toggle, using the casters of a
 * flyover world. The delivery test watches the world's shared random generator, whose draw count
 * must move by a fixed amount for each call. The other tests cover the component each group
 * requires and the flag behind the toggle.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Transport/CellDeliveryGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/EdgeDeliveryGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/ToggleGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Transport/WideDeliveryGroup.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Flags/CommandFlagToggle.h"

#include "Veltor.Mods.Common/Abilities/FlyoverWorld.h"
#include "Veltor.Mods.Common/Scripting/Properties/QuietScriptContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Veltor::Common {
namespace DeliveryGroupsTests {

// FlyoverWorld's casters, and a "switch" whose toggle holds "stance".
class DeliveryGroupsTest : public ::testing::Test {
protected:
    // Unit counts and the "switch" kind are set before f.Start, and the context is made from the
    // started world.
    DeliveryGroupsTest() {
        f.squad->UnitCount = 2;
        f.drop->UnitCount = 2;
        toggle->FlagName = "stance";
        toggle->CommandName = "Stance";
        f.t.w.AddDescriptor("switch", {toggle});
        f.Start();
        context = Testing::QuietScriptContext(f.World(), types);
    }
    ~DeliveryGroupsTest() override { context->Dispose(); }
    Int3Position Target() { return f.World().Map()->CellCentre(PackedCell(7, 8)); }

    Testing::FlyoverWorld f;
    std::shared_ptr<CommandFlagToggleConfig> toggle = std::make_shared<CommandFlagToggleConfig>();
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
};

TEST_F(DeliveryGroupsTest, EachDeliveryWithoutAFacingDrawsOnceFromTheSharedGenerator) {
    SimEntity& squadCaster = f.Caster("squad-caster");
    SimEntity& dropCaster = f.Caster("drop-caster");
    EdgeDeliveryGroup edge(*context, squadCaster);
    WideDeliveryGroup wide(*context, dropCaster);
    MtRandom& shared = f.World().SharedRandom();
    // Taken after the casters are made, so that only draws made by the deliveries are counted.
    const int32_t before = shared.TotalCount();
    const std::vector<SimEntity*> first = edge.DeliverToPosition(Target(), std::nullopt);
    const std::vector<SimEntity*> second = edge.DeliverToPosition(Target(), std::nullopt);
    // One draw per delivery, not per unit: two calls with two units each add 2, not 4.
    EXPECT_EQ(shared.TotalCount(), before + 2);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.size(), 2u);
    // Each call creates its own units and does not hand back the earlier ones.
    EXPECT_NE(first[0], second[0]);
    (void)edge.DeliverToPosition(Target(), TurnAngle(256));
    // The result is a list of lists with the carriers first, which is why two entries are required
    // before index 0 is read.
    const std::vector<std::vector<SimEntity*>> flight = wide.DeliverWideToPosition(Target(), TurnAngle(256));
    EXPECT_EQ(shared.TotalCount(), before + 2) << "a given facing draws nothing";
    ASSERT_EQ(flight.size(), 2u);
    EXPECT_EQ(flight[0].size(), 2u) << "the carriers";
    for (SimEntity* carrier : flight[0]) EXPECT_EQ(carrier->DescriptorName(), "cargo-plane");
    (void)wide.DeliverWideToPosition(Target(), std::nullopt);
    // Of the five deliveries, the three without a facing have drawn: two from the edge and this
    // one.
    EXPECT_EQ(shared.TotalCount(), before + 3);
}

// The crate has none of the four components, and each constructor reports that at once, before any
// method can be called.
TEST_F(DeliveryGroupsTest, EachGroupNeedsItsComponent) {
    SimEntity& plain = f.Caster("crate");
    EXPECT_THROW(EdgeDeliveryGroup(*context, plain), NullReferenceError);
    EXPECT_THROW(WideDeliveryGroup(*context, plain), NullReferenceError);
    EXPECT_THROW(CellDeliveryGroup(*context, plain), NullReferenceError);
    EXPECT_THROW(ToggleGroup(*context, plain), NullReferenceError);
}

TEST_F(DeliveryGroupsTest, TheToggleIsSwitchedAsByItsCommandTheSameStateIncluded) {
    SimEntity& entity = f.t.Make("switch", f.t.w.viewer);
    ToggleGroup group(*context, entity);
    // Reads the flag from the entity itself, independently of the group. A flag with no entry
    // gives null, which counts as level 0.
    const auto stance = [&] {
        const int32_t* level = entity.FlagLevels().Find("stance");
        return level != nullptr ? *level : 0;
    };
    EXPECT_FALSE(group.IsToggledOn());
    // Repeats each state once. A second true must leave the level at 1 and not raise it to 2, and
    // a second false must leave it at 0; the last round shows that the toggle can be switched on
    // again.
    for (bool on : {true, true, false, false, true}) {
        group.SetToggled(on);
        EXPECT_EQ(group.IsToggledOn(), on);
        EXPECT_EQ(stance(), on ? 1 : 0);
    }
}

} // namespace DeliveryGroupsTests
} // namespace Veltor::Common
