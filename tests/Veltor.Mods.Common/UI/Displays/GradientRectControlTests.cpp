/*
 * Checks a rectangle filled from four corner colours, each read through its own replaceable
 * source. One test draws it and compares colour order and corner positions with the shared drawing
 * helper. The other follows a clone, whose sources depend on whether the original is still alive.
 */
#include "Veltor.Mods.Common/UI/Drawing/ControlDrawing.h"
#include "Veltor.Mods.Common/UI/Displays/GradientRectControl.h"

#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace GradientRectControlTests {

TEST(GradientRectControlTest, TheFourCornerColoursFillTheRectangleClockwise) {
    // The target is not handed to the control; drawing is recorded while this object exists, so it
    // has to be created before the first draw.
    UiTesting::RecordingDrawTarget draws;
    auto gradient = std::make_shared<GradientRectControl>();
    gradient->Bounds = IntRect(10, 20, 30, 40);
    gradient->TopLeftColour = ArgbColor(0xFF000001u);
    gradient->TopRightColour = ArgbColor(0xFF000002u);
    gradient->BottomRightColour = ArgbColor(0xFF000003u);
    std::vector<int> asked;
    // Replaces the default source, which would read the colour field, and notes each call so the
    // test can count how often a draw asks.
    gradient->BottomLeftSource = [&asked] {
        asked.push_back(4);
        return ArgbColor(0xFF000004u);
    };
    gradient->DrawPassA();
    ASSERT_EQ(draws.shapes.size(), 1u);
    EXPECT_EQ(draws.shapes[0].Kind, "quad");
    EXPECT_EQ(draws.shapes[0].Colours, (std::vector<ArgbColor>{ArgbColor(0xFF000001u), ArgbColor(0xFF000002u),
                                                               ArgbColor(0xFF000003u), ArgbColor(0xFF000004u)}));
    // Over the render bounds, as the drawing helper lays a rectangle out.
    const std::vector<Float3Vector> corners = draws.shapes[0].Corners;
    draws.shapes.clear();
    // Draws the same rectangle directly through the helper as a reference, so the expected corners
    // follow the helper's layout instead of being written out here.
    DrawRectCornerColours(IntRect(10, 20, 30, 40), ArgbColor(), ArgbColor(), ArgbColor(), ArgbColor());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(corners[i].X, draws.shapes.at(0).Corners.at(i).X) << i;
        EXPECT_EQ(corners[i].Y, draws.shapes.at(0).Corners.at(i).Y) << i;
    }
    EXPECT_EQ(asked.size(), 1u) << "each source once a frame";
}

TEST(GradientRectControlTest, ACopyAnswersItsSourcesColoursWhileThatLivesAndItsOwnAfter) {
    UiTesting::RecordingDrawTarget draws;
    auto original = std::make_shared<GradientRectControl>();
    original->TopLeftColour = ArgbColor(0xFF0000AAu);
    auto copy = std::static_pointer_cast<GradientRectControl>(original->Clone());
    EXPECT_EQ(copy->TopLeftColour, ArgbColor()) << "the colours are not copied";
    copy->TopLeftColour = ArgbColor(0xFF0000BBu);
    EXPECT_EQ(copy->TopLeftSource(), ArgbColor(0xFF0000AAu));
    // This was the last owner, so the original is destroyed here. From now on the copy's source
    // falls back to the copy's own field.
    original.reset();
    EXPECT_EQ(copy->TopLeftSource(), ArgbColor(0xFF0000BBu));
    copy->DrawPassA();
    EXPECT_EQ(draws.shapes.at(0).Colours[0], ArgbColor(0xFF0000BBu));
}

} // namespace GradientRectControlTests
} // namespace Veltor::Common
