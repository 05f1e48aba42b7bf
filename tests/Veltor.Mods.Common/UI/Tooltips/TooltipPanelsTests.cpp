/*
 * Builds small widget trees by hand, passes them to the text, button and participant tooltip
 * panels, and checks the sizes, positions and texts the panels leave behind. The panels do their
 * work while being constructed, so the tests set up child widgets and text sources first and read
 * the results straight afterwards. A fixture holds a fake font and an in-memory translation file,
 * so expected widths are character counts plus margins. The button tests extend that fixture with
 * a ready tooltip layout.
 */
#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Mods.Common/UI/Tooltips/ButtonTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ParticipantTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TextTooltipPanel.h"

#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace TooltipPanelsTests {

using LayoutTesting::Child;

// Only direct children are looked at, in child order. The pointers are borrowed and go stale once
// the parent drops those children.
std::vector<TextLabelControl*> LabelsOf(const WidgetNode& parent) {
    std::vector<TextLabelControl*> labels;
    for (const auto& child : parent.Children())
        if (auto* label = TypeCast<TextLabelControl>(child.get())) labels.push_back(label);
    return labels;
}

// The text is captured by value, so the callback stays valid after the argument is gone, as it
// must when a label keeps it.
TextLabelControl::TextCallback Fixed(std::string text) {
    return [text]() -> std::optional<std::string> { return text; };
}

// Every character of the "F" font is one unit wide and lines are 10 high.
class TooltipPanelTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so the translation file already
    // exists when the shared localization is set up.
    TooltipPanelTest() {
        const std::vector<std::string> translations = {"tooltips.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
    }
    std::shared_ptr<TextLabelControl> Label(WidgetNode& parent, std::string_view id, IntRect bounds) {
        auto label = Child<TextLabelControl>(parent, id, bounds);
        label->FontName = "F";
        return label;
    }

    Veltor::Testing::MemoryFileSystem texts{{"tooltips.ftl", "participant-tooltip = Player { $name }\n"}};
    UiTesting::FakeFonts fonts;
    UiTesting::FakeFace& face = fonts.Add("F");
    std::shared_ptr<ContainerWidget> tooltip = std::make_shared<ContainerWidget>();
};

// The tooltip is as wide as the wider of header and lines, plus the header's X of 5 on both sides.
// For empty text the header wins, 4 + 10 = 14; in the last case the longer line gives 3 + 8 + 10 =
// 21. A trailing newline counts as a further, empty line.
TEST_F(TooltipPanelTest, TextTooltipStacksOneLabelPerLine) {
    struct Case {
        const char* text;
        std::vector<int32_t> widths;
        int32_t tooltipWidth;
    };
    // Header "head" (4) at X 5; the template at X 3, 10 high; the container
    // at Y 20, 2 high before the lines.
    const Case cases[] = {
        {"", {0}, 4 + 10},
        {"ab\n", {2, 0}, 3 + 2 + 10},
        {"a\nabcdefgh", {1, 8}, 3 + 8 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tooltip = std::make_shared<ContainerWidget>();
        auto header = Label(*tooltip, TextTooltipPanel::HeaderId, {5, 0, 50, 10});
        header->TextSource = Fixed("head");
        auto lines = Child(*tooltip, TextTooltipPanel::LinesId, {0, 20, 50, 2});
        Label(*lines, TextTooltipPanel::LineTemplateId, {3, 0, 50, 10});
        // A child that is not the template, to show that the lines container loses everything it
        // held before.
        Child(*lines, "OTHER");
        TextTooltipPanel panel(*tooltip, Fixed(c.text));

        const auto shown = LabelsOf(*lines);
        ASSERT_EQ(shown.size(), c.widths.size());
        ASSERT_EQ(lines->Children().size(), c.widths.size()) << "the container is emptied first";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->Bounds.Y, 2 + 10 * static_cast<int32_t>(i));
            EXPECT_EQ(shown[i]->Bounds.Width, c.widths[i]);
        }
        const int32_t count = static_cast<int32_t>(c.widths.size());
        EXPECT_EQ(lines->Bounds.Height, 2 + 10 * count);
        EXPECT_EQ(tooltip->Bounds.Width, c.tooltipWidth);
        EXPECT_EQ(tooltip->Bounds.Height, 2 + 20 + 2 + 10 * count) << "every line, the empty last one too";
    }
}

TEST_F(TooltipPanelTest, TextTooltipNeedsItsChildren) {
    Label(*tooltip, TextTooltipPanel::HeaderId, {5, 0, 50, 10});
    EXPECT_THROW(TextTooltipPanel(*tooltip, Fixed("x")), InvalidOperationError);
}

class ButtonTooltipTest : public TooltipPanelTest {
protected:
    // Fills whatever widget tooltip currently points to, which lets a test swap in a fresh one and
    // call this again.
    void SetUp() override {
        tooltip->Bounds = {0, 0, 0, 30};
        Label(*tooltip, ButtonTooltipPanel::LabelId, {4, 0, 0, 10});
        hotkey = Label(*tooltip, ButtonTooltipPanel::HotkeyId, {0, 0, 0, 10});
        hotkey->Visible = false;
        Label(*tooltip, ButtonTooltipPanel::DescriptionId, {6, 25, 0, 10});
        button.HintTextSource = Fixed("Build");
    }

    ClickableControl button;
    std::shared_ptr<TextLabelControl> hotkey;
};

TEST_F(ButtonTooltipTest, DescriptionLinesAndHeight) {
    struct Case {
        std::optional<std::string> description;
        std::vector<std::string> lines;
        int32_t width;
    };
    // No description and an empty one give the same result: the template stays and the height
    // remains 30. The width is then 5 for "Build" plus the label's X of 4 twice, 13; with the
    // third text the widest line rules, 15 plus the template's X of 6 twice, 27.
    const Case cases[] = {
        {std::nullopt, {}, 5 + 8},
        {std::string(), {}, 5 + 8},
        {std::string("one\n\nthree wide line"), {"one", "", "three wide line"}, 15 + 12},
    };
    for (const Case& c : cases) {
        tooltip = std::make_shared<ContainerWidget>();
        // The framework already ran this on the earlier widget; the second call fills the new one
        // and points hotkey at its label.
        SetUp();
        button.HintDetailSource = [d = c.description] { return d; };
        ButtonTooltipPanel panel(*tooltip, button);
        EXPECT_EQ(tooltip->Bounds.Width, c.width);
        EXPECT_FALSE(hotkey->Visible) << "no valid hotkey: the layout's state stays";
        if (c.lines.empty()) {
            EXPECT_EQ(tooltip->Bounds.Height, 30);
            EXPECT_NE(tooltip->GetById(ButtonTooltipPanel::DescriptionId), nullptr);
            continue;
        }
        const auto labels = LabelsOf(*tooltip);
        ASSERT_EQ(labels.size(), 2 + c.lines.size()) << "the template leaves, one label per line comes";
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(labels[2 + i]->TextSource(), c.lines[i]);
            EXPECT_EQ(labels[2 + i]->Bounds.Y, 25 + 10 * static_cast<int32_t>(i));
        }
        EXPECT_EQ(tooltip->Bounds.Height, 30 + 3 * 10 + 6) << "three template heights and the template's X";
    }
}

TEST_F(ButtonTooltipTest, AValidHotkeySitsBesideTheText) {
    const KeyChord key(Keycode::A, ModifierKeys::Ctrl);
    button.ShortcutBinding = KeyChordRef([key] { return key; });
    ButtonTooltipPanel panel(*tooltip, button);
    const std::string text = "(" + KeyChordDisplayText(key) + ")";
    EXPECT_TRUE(hotkey->IsShown());
    EXPECT_EQ(hotkey->TextSource(), text);
    // The hotkey starts after the caption with the caption's margin of 4 on either side, at 13;
    // its own text and one more margin of 4 complete the width.
    EXPECT_EQ(hotkey->Bounds.X, 5 + 8);
    EXPECT_EQ(tooltip->Bounds.Width, 5 + 8 + 4 + static_cast<int32_t>(text.size()));
    EXPECT_EQ(LabelsOf(*tooltip)[0]->TextSource(), "Build");
    EXPECT_EQ(LabelsOf(*tooltip)[0]->Bounds.Width, 5);
}

class FakeSessionManager final : public WorldCommandManager {
public:
    void IssueCommand(const CommandRecord&) override {}
    bool IsReplay() const override { return false; }
    int32_t SessionRandomSeed() const override { return 0; }
    int32_t NetworkFrame() const override { return 0; }
    int32_t CatchUpTargetFrame() const override { return 0; }
    std::optional<std::string> LobbyOption(std::string_view) const override { return std::nullopt; }
    int32_t FirstReadyClientIndex() const override { return 0; }
    const SessionInfo* Session() const override { return &session; }
    SessionInfo session;
};

TEST_F(TooltipPanelTest, ParticipantTooltipNamesTheClient) {
    FakeSessionManager manager;
    for (auto [index, name] : {std::pair{1, "Ann"}, std::pair{2, "Bob"}}) {
        SessionClient client;
        client.Index = index;
        client.Name = name;
        manager.session.Clients.push_back(client);
    }
    auto label = Label(*tooltip, ParticipantTooltipPanel::LabelId, {3, 0, 0, 10});
    label->TextSource = Fixed("left");

    // The panel is a temporary that is gone by the next line, so the text source it leaves on the
    // label must work without it.
    ParticipantTooltipPanel(&manager, *tooltip, 2);
    const std::optional<std::string> shown = label->TextSource();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->find("Player"), std::string::npos);
    EXPECT_NE(shown->find("Bob"), std::string::npos);
    // The width is compared with the shown string rather than a literal, so the test does not fix
    // which characters surround the name.
    const std::string expected = *shown;
    EXPECT_EQ(tooltip->Bounds.Width, static_cast<int32_t>(expected.size()) + 6);

    label->TextSource = Fixed("left");
    // No client has index 7. The label's old text is still measured, 4 plus its X of 3 twice.
    ParticipantTooltipPanel(&manager, *tooltip, 7);
    EXPECT_EQ(label->TextSource(), "left") << "a departed client leaves the label as it is";
    EXPECT_EQ(tooltip->Bounds.Width, 4 + 6);
}

} // namespace TooltipPanelsTests
} // namespace Veltor::Common
