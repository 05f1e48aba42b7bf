/*
 * Checks the helper functions that attach texts, tooltips, images and chat messages to existing
 * controls. Most of them install source functions on a control, so the tests bind first and then
 * call those sources as drawing would, often after changing the state behind them. The chat row
 * helper also moves and resizes its labels and the row. The expected sizes rest on test fonts that
 * are one pixel wide per character and ten high per line.
 */
#include "Veltor.Game/Services/DisablableWidgetNode.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace Veltor::Common {
namespace ControlBindingsTests {

constexpr ArgbColor Orange(0xFFFF8000u), White(0xFFFFFFFFu);

using ControlBindingsTest = ButtonTesting::ButtonTest;

TEST_F(ControlBindingsTest, ATruncatedTextShowsTheFullTextAsItsTooltip) {
    auto label = std::make_shared<HintLabelControl>();
    label->FontName = "Body";
    label->Bounds = IntRect(0, 0, 10, 10);
    BindTruncatedLabelText(*label, "fits");
    EXPECT_EQ(label->TextSource(), "fits");
    EXPECT_FALSE(label->HintTextSource) << "a fitting text has no tooltip";
    // 19 characters need 19 pixels and the label has 10, so the text is cut and the full one goes
    // to the tooltip. Binding again replaces the earlier text.
    BindTruncatedLabelText(*label, "a text far too long");
    const std::string shown = *label->TextSource();
    EXPECT_NE(shown, "a text far too long");
    EXPECT_LE(body.Measure(shown).X, 10);
    ASSERT_TRUE(label->HintTextSource);
    EXPECT_EQ(label->HintTextSource(), "a text far too long");

    // A button's width is less its two insets: 30 - 5 - 5.
    auto button = Make<ClickableControl>({0, 0, 30, 10});
    // Exactly 20 characters for 20 pixels: a text that just fits is left whole. The next one has
    // 21 and is cut.
    BindTruncatedButtonText(*button, "twenty characters!!!");
    EXPECT_EQ(button->LabelTextSource(), "twenty characters!!!");
    EXPECT_FALSE(button->HintTextSource);
    BindTruncatedButtonText(*button, "twenty-one characters");
    EXPECT_LE(regular.Measure(*button->LabelTextSource()).X, 20);
    EXPECT_EQ(button->HintTextSource(), "twenty-one characters");

    label->FontName = "Missing";
    // The font is looked up during the binding, since the text is measured there, so the error
    // appears before anything is drawn.
    EXPECT_THROW(BindTruncatedLabelText(*label, "x"), KeyNotFoundError);
}

TEST_F(ControlBindingsTest, ACachedTextIsMadeAgainOnlyWhenItsEntryChanges) {
    struct Source {
        int value = 3;
    };
    auto source = std::make_shared<Source>();
    TextLabelControl label;
    label.FontName = "Body";
    int made = 0;
    // The first function reads the value that decides whether the text is still current; the
    // second builds the text from it. Two calls with 3 build it once, and the change to 4 builds
    // it a second time. "ab" measures 2 in this font.
    BindCachedLabelText(
        label, source, [](const std::shared_ptr<Source>& s) { return s->value; },
        [&made](int value, const LabelFace& font) {
            ++made;
            return std::to_string(value) + " is " + std::to_string(font.Measure("ab").X);
        });
    EXPECT_EQ(label.TextSource(), "3 is 2");
    EXPECT_EQ(label.TextSource(), "3 is 2");
    EXPECT_EQ(made, 1);
    source->value = 4;
    EXPECT_EQ(label.TextSource(), "4 is 2");
    EXPECT_EQ(made, 2);
}

TEST_F(ControlBindingsTest, TheViewportOverlayFollowsThePanelsState) {
    auto overlayPanel = std::make_shared<DisablableWidgetNode>();
    overlayPanel->Bounds = IntRect(0, 0, 50, 50);
    panel->AddChild(overlayPanel);
    // The helper finds its picture by id among the panel's children, so it fails until the picture
    // has been added.
    EXPECT_THROW(BindViewportOverlay(*overlayPanel), NullReferenceError);
    auto picture = std::make_shared<PictureControl>();
    picture->Id = std::string(ViewportOverlayPictureId);
    picture->ImageCollection = "checkmark-tick";
    picture->ImageName = "checked";
    overlayPanel->AddChild(picture);
    BindViewportOverlay(*overlayPanel);
    ASSERT_TRUE(picture->SpriteSource);
    EXPECT_EQ(picture->SpriteSource()->Bounds().X, 30);
    overlayPanel->Disabled = true;
    // Disabled is read each time the source is called, so a change after the binding still
    // switches the image.
    EXPECT_EQ(picture->SpriteSource()->Bounds().X, 50) << "the disabled image";
    // The picture does not keep its panel alive.
    std::weak_ptr<WidgetNode> weak = overlayPanel;
    panel->RemoveChild(overlayPanel.get());
    overlayPanel.reset();
    EXPECT_TRUE(weak.expired());
    // The test still holds the picture after the panel is gone. Its source then falls back to the
    // enabled image at 30.
    EXPECT_EQ(picture->SpriteSource()->Bounds().X, 30);
}

// A chat row at X 4 with a time label (30 wide), a name label 2 pixels in
// and a message label 3 pixels in, one line (10) high.
class ChatRowTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        row->Bounds = IntRect(4, 0, 50, 10);
        time = Label(ChatRowIds::Time, {0, 0, 30, 10});
        name = Label(ChatRowIds::Name, {2, 0, 10, 10});
        message = Label(ChatRowIds::Message, {3, 0, 50, 10});
        // Differs from the sender colour used below, so finding Orange proves that it came from
        // the message.
        name->TextColour = White;
    }
    std::shared_ptr<TextLabelControl> Label(std::string_view id, IntRect bounds) {
        auto label = std::make_shared<TextLabelControl>();
        label->Id = std::string(id);
        label->Bounds = bounds;
        label->FontName = "Body";
        row->AddChild(label);
        return label;
    }
    static NotificationMessage Message(std::string sender, std::string text, std::optional<ArgbColor> colour = {}) {
        std::tm local{};
        local.tm_year = 126;
        local.tm_mon = 11;
        local.tm_mday = 29;
        local.tm_hour = 7;
        local.tm_min = 5;
        // Lets mktime work out daylight saving. The fields are read as local time, so the row
        // shows 07:05 in whatever time zone the test runs.
        local.tm_isdst = -1;
        return NotificationMessage(std::move(sender), std::move(text), 3, 0, colour, {},
                                   NotificationMessage::Clock::from_time_t(std::mktime(&local)));
    }

    std::shared_ptr<WidgetNode> row = std::make_shared<WidgetNode>();
    std::shared_ptr<TextLabelControl> time, name, message;
};

TEST_F(ChatRowTest, TimeNameAndWrappedMessageFillTheRow) {
    std::string text;
    // 200 characters are 200 pixels wide, more than the 157 left for the message, so the text has
    // to wrap.
    for (int i = 0; i < 40; ++i) text += "word ";
    SetupChatMessageRow(*row, Message("Ann", text, Orange), 200, true);
    EXPECT_EQ(time->TextSource(), "07:05");
    EXPECT_EQ(name->TextSource(), "Ann:");
    // The name moves right by the time column: 30 + 2 = 32. Its width shrinks to the 4 pixels of
    // "Ann:".
    EXPECT_EQ(name->Bounds.X, 32);
    EXPECT_EQ(name->Bounds.Width, 4);
    EXPECT_EQ(name->TextColourSource(), Orange);
    EXPECT_EQ(message->TextColourSource(), message->TextColour) << "no colour of its own";
    // 200 - 4 - 3 = 193, less the time column (30) and the name (4 + 2).
    EXPECT_EQ(message->Bounds.X, 39);
    EXPECT_EQ(message->Bounds.Width, 157);
    EXPECT_EQ(message->Bounds.X + message->Bounds.Width, 200 - row->Bounds.X) << "ends at the row's right edge";
    const std::string wrapped = *message->TextSource();
    const int32_t lines = body.Measure(wrapped).Y / 10;
    EXPECT_GT(lines, 1);
    EXPECT_LE(body.Measure(wrapped).X, 157);
    EXPECT_EQ(message->Bounds.Height, lines * 10);
    // The row grows only by the lines after the first, which its original height of 10 already
    // holds.
    EXPECT_EQ(row->Bounds.Height, 10 + (lines - 1) * 10);
    EXPECT_EQ(row->Bounds.Width, 196);
}

TEST_F(ChatRowTest, WithoutTimeOrSenderTheMessageTakesTheirPlace) {
    SetupChatMessageRow(*row, Message("", "short"), 200, false);
    EXPECT_EQ(message->Bounds.X, 3);
    EXPECT_EQ(message->Bounds.Width, 193);
    EXPECT_EQ(message->TextSource(), "short");
    EXPECT_EQ(row->Bounds.Height, 10) << "one line does not grow the row";
    EXPECT_EQ(name->Bounds.X, 2);

    // The time label is optional: even with the time asked for, a row without one reserves no
    // column.
    row->RemoveChild(time.get());
    SetupChatMessageRow(*row, Message("Bo", "hi"), 100, true);
    EXPECT_EQ(name->TextSource(), "Bo:");
    // Its own 3, the 3 pixels of "Bo:" and the name's indent of 2.
    EXPECT_EQ(message->Bounds.X, 3 + 3 + 2);

    row->RemoveChild(message.get());
    // Unlike the time label, the message label is required.
    EXPECT_THROW(SetupChatMessageRow(*row, Message("Bo", "hi"), 100, true), NullReferenceError);
}

} // namespace ControlBindingsTests
} // namespace Veltor::Common
