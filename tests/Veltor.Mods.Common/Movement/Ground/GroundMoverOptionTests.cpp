/*
 * Tests the editor slider built by a ground mover's config and the flag observers reported by a
 * placed unit. The slider needs just a config and a set of inits; the observers need a unit in a
 * world.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverConfig.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FacingInit.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace GroundMoverOptionTests {

using Testing::GroundWorld;

TEST(GroundMoverOptions, TheFacingSliderSpansATurnAndTruncates) {
    GroundMoverConfig config;
    config.InitialFacing = TurnAngle(256);
    config.EditorOrder = 5;
    const std::vector<EditorSliderOption> options = config.EditorOptions();
    ASSERT_EQ(options.size(), 1u);
    const EditorSliderOption& slider = options.front();
    EXPECT_EQ(slider.DisplayOrder, 5);
    EXPECT_EQ(slider.Minimum, 0.0F);
    EXPECT_EQ(slider.Maximum, 1023.0F);
    EXPECT_EQ(slider.Ticks, 8);
    // No facing is stored yet, so the getter falls back to the config's InitialFacing, 256.
    EntityInitValues inits("tank", TypeIndexedSet());
    EXPECT_EQ(slider.Getter(inits), 256.0F);
    // The setter drops the fraction instead of rounding: 511.9 is stored as 511, not 512.
    for (const auto& [value, facing] :
         std::vector<std::pair<float, int32_t>>{{511.9F, 511}, {0.99F, 0}, {1023.0F, 1023}}) {
        slider.Setter(inits, value);
        EXPECT_EQ(inits.GetValueOr<FacingInit>(TurnAngle(-1)).Angle(), facing) << value;
        EXPECT_EQ(slider.Getter(inits), static_cast<float>(facing));
    }
}

TEST(GroundMoverOptions, WithoutConditionsOnlyTheBaseWatchersAreListed) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.ally, PackedCell(2, 2));
    GroundMover& mover = GroundWorld::MoverOf(unit);
    // The qualified call gets the base class's own list, so equal sizes mean the mover added
    // nothing to it.
    EXPECT_EQ(mover.FlagObservers().size(), mover.TwoConditionComponent::FlagObservers().size());
}

} // namespace GroundMoverOptionTests
} // namespace Veltor::Common
