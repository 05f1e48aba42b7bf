/*
 * Checks the tooltip that follows a hovered item, and the key text added to the texts of controls.
 * BindHoverTooltip joins a container, a tooltip host and a function giving the hovered item; from
 * then on the container's visibility follows that function, and the host's draw callback fills in
 * and sizes the labels. The tests call that callback directly and count the fake font's
 * measurements to see when a layout was really done. AppendKeyBindingText is tested apart from
 * this, on single controls with their text sources replaced.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetDefinitionIndex.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/HoverTooltipHelpers.h"
#include "Veltor.Mods.Common/UI/Tooltips/HoverTooltipItem.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace HoverTooltipHelpersTests {

using LayoutTesting::Child;

// Every character is one unit wide and lines are 10 high.
class HoverTooltipHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::string> translations = {"hover.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
        name->FontName = "F";
        description->FontName = "F";
        // The function reads the member at each call, so a test changes the hovered item just by
        // assigning the pointer. The item pointed to belongs to the test and must live as long as
        // it is hovered.
        HoverTooltipHelpers::BindHoverTooltip(*container, host, [this] { return hovered; });
    }
    // "-" stands for a label whose source gives no text, which keeps that case apart from an empty
    // text.
    std::string NameShown() const { return name->TextSource().value_or("-"); }
    std::string DescriptionShown() const { return description->TextSource().value_or("-"); }

    Veltor::Testing::MemoryFileSystem texts{{"hover.ftl", "desc = dddd\nunit-name = Rifleman\n"}};
    // The order of these members matters: the face is a reference got from the fonts, and both
    // labels are added to the container by their initializers, so the fonts and the container have
    // to be declared first.
    UiTesting::FakeFonts fonts;
    UiTesting::FakeFace& face = fonts.Add("F");
    TooltipHostControl host;
    std::shared_ptr<ContainerWidget> container = std::make_shared<ContainerWidget>();
    std::shared_ptr<TextLabelControl> name =
        Child<TextLabelControl>(*container, HoverTooltipHelpers::NameLabelId, {4, 2, 0, 10});
    std::shared_ptr<TextLabelControl> description =
        Child<TextLabelControl>(*container, HoverTooltipHelpers::DescriptionLabelId, {3, 14, 0, 6});
    const HoverTooltipItem* hovered = nullptr;
};

TEST_F(HoverTooltipHelperTest, MeasuresOnlyForANewItem) {
    HoverTooltipItem first{std::string(120, 'n'), std::nullopt, std::string("desc"), std::nullopt};
    // The description becomes 4 * 20 = 80 wide but stays narrower than the name's 120, so the
    // container's width must come from the name: 120 + 2 * 4 = 128.
    face.advances[u'd'] = 20; // "desc" is 80 wide
    EXPECT_FALSE(container->IsShown());
    host.DrawCallback();
    EXPECT_EQ(face.measures, 0) << "nothing hovered";

    hovered = &first;
    EXPECT_TRUE(container->IsShown());
    host.DrawCallback();
    EXPECT_EQ(NameShown(), first.Name) << "no name configuration: the descriptor's name";
    EXPECT_EQ(DescriptionShown(), "dddd");
    EXPECT_EQ(container->Bounds.Width, 128) << "the wider text and twice the name's X";
    // The label starts 6 high and the single line adds 10. The container's height then is this 16,
    // the label's Y of 14 and 3 more.
    EXPECT_EQ(description->Bounds.Height, 6 + 10);
    EXPECT_EQ(container->Bounds.Height, 16 + 14 + 3);

    // The running count is kept rather than a fixed number, so the test does not depend on how
    // many measurements one layout takes.
    const int measured = face.measures;
    host.DrawCallback();
    EXPECT_EQ(face.measures, measured) << "the same item again";

    // The name key is present here, so its translation "Rifleman" is shown and not the item's own
    // "unit". The description key is present but empty.
    HoverTooltipItem second{"unit", std::string("unit-name"), std::string(), std::nullopt};
    hovered = &second;
    // Back to one unit for each character, so that the width expected below is simply the length
    // of the fixed text; a 'd' in it would otherwise count 20.
    face.advances.clear();
    host.DrawCallback();
    EXPECT_GT(face.measures, measured);
    EXPECT_EQ(NameShown(), "Rifleman");
    EXPECT_EQ(DescriptionShown(), HoverTooltipHelpers::FallbackDescription) << "an empty key: the fixed text";
    EXPECT_EQ(description->Bounds.Width, static_cast<int32_t>(HoverTooltipHelpers::FallbackDescription.size()));

    // With no item the callback leaves the labels alone; hiding comes from the container's
    // visibility, not from clearing the texts.
    hovered = nullptr;
    host.DrawCallback();
    EXPECT_FALSE(container->IsShown());
    EXPECT_EQ(NameShown(), "Rifleman") << "hidden, the last texts stay";
}

TEST(HoverTooltipKeyText, AppendsTheBoundKeyByControlClass) {
    // Only key A gets a configured text. The index is shared and no fixture clears it here, so the
    // test resets it at its end.
    Veltor::Testing::TestLayoutContent content({}, nullptr, {{"values.yaml", "Keys:\n    KeyText-A: Alpha\n"}});
    WidgetDefinitionIndex::Build(content);
    // The value is captured by copy, so the source stays valid after this call has returned.
    auto text = [](std::string value) { return [value]() -> std::optional<std::string> { return value; }; };
    // This item is bound to key B, which has no KeyText entry, so the text expected for it comes
    // from KeycodeText.
    const HoverTooltipItem boundA{"a", std::nullopt, std::nullopt, KeyChordRef([] { return KeyChord(Keycode::B); })};
    const HoverTooltipItem withMetric{"a", std::nullopt, std::nullopt,
                                      KeyChordRef([] { return KeyChord(Keycode::A); })};
    const std::string b = std::string(HoverTooltipHelpers::KeySeparator) + KeycodeText(Keycode::B);

    HintLabelControl hint;
    hint.HintTextSource = text("hint");
    hint.TextSource = text("label");
    // The control has both a hint and a label text, and only the hint may get the key. If the text
    // label's case were tried first, the label would change instead.
    HoverTooltipHelpers::AppendKeyBindingText(hint, boundA);
    EXPECT_EQ(hint.HintTextSource(), "hint" + b) << "a hint label is matched before the text label";
    EXPECT_EQ(hint.TextSource(), "label");

    TextLabelControl label;
    label.TextSource = text("label");
    HoverTooltipHelpers::AppendKeyBindingText(label, withMetric);
    EXPECT_EQ(label.TextSource(), std::string("label") + std::string(HoverTooltipHelpers::KeySeparator) + "Alpha");

    ClickableControl button;
    button.LabelTextSource = text("go");
    button.HintTextSource = text("tip");
    // A button gets the key in both of its texts, the label and the hint.
    HoverTooltipHelpers::AppendKeyBindingText(button, boundA);
    EXPECT_EQ(button.LabelTextSource(), "go" + b);
    EXPECT_EQ(button.HintTextSource(), "tip" + b);

    PictureControl picture;
    picture.HintTextSource = text("pic");
    HoverTooltipHelpers::AppendKeyBindingText(picture, boundA);
    EXPECT_EQ(picture.HintTextSource(), "pic" + b);

    // The label still carries "Alpha" from the call above, so an unchanged text also shows that
    // nothing is appended a second time. A missing binding and a default-made reference are
    // separate cases to the helper.
    for (const HoverTooltipItem& unbound : {HoverTooltipItem{"a", std::nullopt, std::nullopt, std::nullopt},
                                            HoverTooltipItem{"a", std::nullopt, std::nullopt, KeyChordRef()}}) {
        HoverTooltipHelpers::AppendKeyBindingText(label, unbound);
        EXPECT_EQ(label.TextSource(), std::string("label") + std::string(HoverTooltipHelpers::KeySeparator) + "Alpha")
            << "no binding, or an unbound one, appends nothing";
    }
    ContainerWidget other;
    // A control of a class without a known text is refused with an error rather than skipped
    // silently.
    EXPECT_THROW(HoverTooltipHelpers::AppendKeyBindingText(other, boundA), InvalidOperationError);
    WidgetDefinitionIndex::Reset();
}

} // namespace HoverTooltipHelpersTests
} // namespace Veltor::Common
