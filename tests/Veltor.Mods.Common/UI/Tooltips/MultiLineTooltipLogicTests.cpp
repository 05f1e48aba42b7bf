/*
 * Checks a tooltip that shows its text as one label for each line. The logic takes two template
 * widgets out of the tooltip, one for the look of a label and one for the spacing, and lays out
 * new labels from them when the host's draw callback runs. It reads the text through a function at
 * that time, so the tests change the text and call the callback again. Failures are tested both
 * when the logic is made and when it draws.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Tooltips/MultiLineTooltipLogic.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Veltor::Common {
namespace MultiLineTooltipLogicTests {

using LayoutTesting::Child;

class MultiLineTooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        face.LineHeight = 10;
        label->FontName = "Tooltip";
        // The spacing widget: 4 above the first line and below the last,
        // lines 12 apart.
        Child(*tooltip, MultiLineTooltipLogic::SpacingId, {0, 4, 0, 12});
    }
    // Not part of SetUp, because making the logic uses up the templates and some tests change the
    // label first.
    std::unique_ptr<MultiLineTooltipLogic> Make() {
        return std::make_unique<MultiLineTooltipLogic>(*tooltip, host,
                                                       [this]() -> std::optional<std::string> { return text; });
    }
    // A child that is no text label shows up as null, which the test checks before using the line.
    std::vector<TextLabelControl*> Lines() const {
        std::vector<TextLabelControl*> lines;
        for (const auto& child : tooltip->Children()) lines.push_back(TypeCast<TextLabelControl>(child.get()));
        return lines;
    }

    UiTesting::FakeFonts fonts;
    UiTesting::FakeFace& face = fonts.Add("Tooltip");
    TooltipHostControl host;
    // Declared before the label, whose initializer adds it to this widget.
    std::shared_ptr<ContainerWidget> tooltip = [] {
        auto widget = std::make_shared<ContainerWidget>();
        widget->Bounds = {0, 0, 100, 30};
        return widget;
    }();
    std::shared_ptr<TextLabelControl> label =
        Child<TextLabelControl>(*tooltip, MultiLineTooltipLogic::LabelId, {5, 2, 90, 10});
    // Starts as an empty text, not a missing one: empty is accepted, while no text at all throws
    // on drawing.
    std::optional<std::string> text = std::string();
};

TEST_F(MultiLineTooltipTest, LaysOutOneLabelPerLine) {
    auto logic = Make();
    EXPECT_TRUE(tooltip->Children().empty()) << "the templates leave the tooltip";
    EXPECT_EQ(logic->SideMargin(), 10) << "twice the label's X: the label is narrower than the tooltip";
    host.DrawCallback();
    EXPECT_TRUE(tooltip->Children().empty()) << "an empty first text changes nothing";
    EXPECT_EQ(tooltip->Bounds, UiRect(0, 0, 100, 30));

    text = "ab\nlonger\n";
    host.DrawCallback();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u) << "the trailing line feed gives an empty last line";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_NE(lines[i], nullptr);
        // The label's Y of 2 and the spacing's 4 put the first line at 6; the next two follow at
        // 18 and 30.
        EXPECT_EQ(lines[i]->Bounds.Y, 2 + 4 + 12 * static_cast<int32_t>(i));
        EXPECT_EQ(lines[i]->Bounds.Width, 6) << "the whole text's width";
    }
    EXPECT_EQ(lines[0]->TextSource(), "ab");
    EXPECT_EQ(lines[1]->TextSource(), "longer");
    EXPECT_EQ(lines[2]->TextSource(), "");
    EXPECT_EQ(tooltip->Bounds.Width, 10 + 6);
    // The last line's Y of 30, its height of 10 and the 4 below it give 44.
    EXPECT_EQ(tooltip->Bounds.Height, 30 + 10 + 4) << "the empty line still adds its step";

    const int measured = face.measures;
    host.DrawCallback();
    EXPECT_EQ(face.measures, measured) << "the same text is laid out once";
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(MultiLineTooltipTest, MarginAndFailures) {
    // Now wider than the tooltip's 100, so the margin is 130 - 100 = 30 instead of twice the
    // label's X.
    label->Bounds.Width = 130;
    EXPECT_EQ(Make()->SideMargin(), 30) << "the label's width less the tooltip's";

    // Each logic removes the templates from the tooltip, so another one can only be made after
    // both are put back.
    auto again = [this](const char* font) {
        tooltip->RemoveChildren();
        label = Child<TextLabelControl>(*tooltip, MultiLineTooltipLogic::LabelId, {5, 2, 90, 10});
        label->FontName = font;
        Child(*tooltip, MultiLineTooltipLogic::SpacingId, {0, 4, 0, 12});
    };
    again("Tooltip");
    text = std::nullopt;
    auto logic = Make();
    EXPECT_THROW(host.DrawCallback(), NullReferenceError) << "no text at all";
    // The text is still missing, so the draw below would throw again if the callback still reached
    // the logic.
    logic.reset();
    host.DrawCallback(); // a callback that outlives its logic does nothing

    again("Missing");
    // The templates are taken out before the unknown font makes this fail, so the second attempt
    // fails on the templates instead.
    EXPECT_THROW(Make(), KeyNotFoundError);
    EXPECT_THROW(Make(), NullReferenceError) << "the templates are gone";
}

} // namespace MultiLineTooltipLogicTests
} // namespace Veltor::Common
