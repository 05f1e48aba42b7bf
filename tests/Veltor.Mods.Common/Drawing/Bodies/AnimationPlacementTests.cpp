/*
 * Checks that an AnimationPlacement draws one looping animation wherever two callbacks put it. The
 * fixture's position callback reads a member and counts its calls, and its depth callback records
 * the place it was given, so a test can move the animation between draws and then inspect what was
 * asked. Constructing a placement with either callback empty must throw.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/AnimationPlacement.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Support/Errors.h"

#include "../../Effects/ShownEffectWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace AnimationPlacementTests {

class AnimationPlacementTest : public ::testing::Test {
protected:
    AnimationPlacementTest() : animation(*shown.World().Map(), *shown.sequences, "fx") {
        animation.PlayRepeating("loop");
    }

    AnimationPlacement Placement() {
        return AnimationPlacement(
            animation,
            [this] {
                ++positionCalls;
                return at;
            },
            [this](Int3Position p) {
                depthAsked.push_back(p);
                return p.Y / 100;
            },
            std::nullopt);
    }

    // Declared before the animation, whose constructor takes its map and sequences from this
    // world.
    Veltor::Testing::ShownEffectWorld shown;
    SpriteAnimation animation;
    Int3Position at{2048, 1024, 0};
    int32_t positionCalls = 0;
    std::vector<Int3Position> depthAsked;
};

TEST_F(AnimationPlacementTest, EachRenderAsksThePlaceOnceAndFollowsItWithoutBeingRebuilt) {
    AnimationPlacement placement = Placement();
    RenderableList first = placement.RenderUnscaled({0, 0, 10});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->Position(), at);
    // Depth is Y / 100 in whole numbers, so Y 1024 gives 10; after the move Y 2048 gives 20.
    EXPECT_EQ(first[0]->ZOffset(), 10);
    at = Int3Position(3072, 2048, 0);
    RenderableList moved = placement.RenderUnscaled({});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0]->Position(), at);
    EXPECT_EQ(moved[0]->ZOffset(), 20);
    EXPECT_FALSE(placement.Render(shown.Renderer(), {}, 2.0f).empty());
    // Two unscaled draws and one scaled draw make three calls, so a draw that asked for the place
    // twice would show up here.
    EXPECT_EQ(positionCalls, 3);
    EXPECT_EQ(depthAsked, (std::vector<Int3Position>{{2048, 1024, 0}, at, at})) << "with the place just asked";
}

TEST_F(AnimationPlacementTest, TheBoundsAreOneRectangleAndAskNoDepth) {
    AnimationPlacement placement = Placement();
    std::vector<IntRect> bounds = placement.ScreenBounds(shown.Renderer(), {});
    ASSERT_EQ(bounds.size(), 1u);
    EXPECT_EQ(bounds[0], animation.ScreenBounds(shown.Renderer(), at, {}));
    EXPECT_EQ(positionCalls, 1);
    EXPECT_TRUE(depthAsked.empty());
}

TEST_F(AnimationPlacementTest, NeedsBothFunctions) {
    EXPECT_THROW(AnimationPlacement(
                     animation, {}, [](Int3Position) { return 0; }, std::nullopt),
                 ArgumentNullError);
    EXPECT_THROW(AnimationPlacement(
                     animation, [] { return Int3Position{}; }, {}, std::nullopt),
                 ArgumentNullError);
}

} // namespace AnimationPlacementTests
} // namespace Veltor::Common
