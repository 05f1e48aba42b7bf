#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Displays/SpriteSourceControl.h"
#include "Veltor.Mods.Common/UI/Controls/SwitchedTaggedButton.h"
#include "Veltor.Mods.Common/UI/Tooltips/TagTooltipLayout.h"
#include "Veltor.Mods.Common/UI/Controls/TaggedButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/TaggedButtonPlusControl.h"
#include "Veltor.Mods.Common/UI/Displays/TaggedHintLabelControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

namespace Veltor::Common {
namespace TaggedControlsTests {

// Builds every tooltip as an empty widget and keeps its arguments.
class CapturingLoader final : public WidgetLoader {
public:
    // The ids pile up over the calls, while the arguments are those of the last call. They are
    // copied, so a test can read them after the host has finished building.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode*, WidgetArgs& a) override {
        ids.emplace_back(id);
        args = a;
        return std::make_shared<WidgetNode>();
    }
    std::vector<std::string> ids;
    WidgetArgs args;
};

class TaggedControlsTest : public ButtonTesting::ButtonTest {
protected:
    // The controls name their host by id, so the host needs its id and a place in the tree before
    // the pointer enters one of them.
    void SetUp() override {
        ButtonTest::SetUp();
        root.SetLoader(&loader);
        host->Id = "hints";
        root.Root().AddChild(host);
    }
    // Lets the pointer rest so that the host builds the pending tooltip.
    void Rest() {
        // The clock has to pass the host's delay first. The answer of the next call is dropped,
        // because it is made for its effect of building the tooltip.
        clock.Advance(1000);
        host->IsShowing();
    }

    CapturingLoader loader;
    std::shared_ptr<TooltipHostControl> host = std::make_shared<TooltipHostControl>();
};

TEST_F(TaggedControlsTest, TaggedButtonsHandTheirTagToTheTooltipAndCopiesKeepIt) {
    // The record is shared, so the later checks compare pointers and prove that the same object
    // arrives, not an equal copy.
    auto record = std::make_shared<const TagTooltipRecord>(TagTooltipRecord{"Tank", {}, {}, false});
    auto button = std::make_shared<TaggedButtonControl>(record);
    panel->AddChild(button);
    button->TooltipHostWidgetId = "hints";
    button->HintTextSource = [] { return std::optional<std::string>(); };
    button->MouseEntered();
    EXPECT_FALSE(host->TemplateId()) << "a hint source that answers no text shows nothing";
    button->HintTextSource = [] { return std::string("A tank"); };
    button->MouseEntered();
    Rest();
    ASSERT_EQ(loader.ids, std::vector<std::string>{std::string(ClickableControl::DefaultTooltipLayoutId)});
    using Tag = std::shared_ptr<const TagTooltipRecord>;
    // The cast needs the exact stored type, the shared pointer to a const record; with any other
    // type it throws.
    EXPECT_EQ(std::any_cast<Tag>(loader.args.Get(std::string(TaggedButtonControl::TagArgument))), record);
    EXPECT_EQ(std::any_cast<ClickableControl*>(loader.args.Get(std::string(ClickableControl::ControlArgument))),
              button.get());
    // The tooltip gets the callback and not a finished text, so the text is worked out when it is
    // asked for.
    auto text =
        std::any_cast<ClickableControl::TextCallback>(loader.args.Get(std::string(TooltipHostControl::TextArgument)));
    EXPECT_EQ(text(), "A tank");
    EXPECT_TRUE(loader.args.Contains(std::string(ClickableControl::DetailArgument)));

    auto copy = std::static_pointer_cast<TaggedButtonControl>(button->Clone());
    EXPECT_EQ(copy->Type().Name(), "TaggedButtonControl");
    EXPECT_EQ(std::any_cast<Tag>(copy->Tag()), record) << "the same tag object";

    auto switched = std::make_shared<SwitchedTaggedButton>(record);
    EXPECT_EQ(switched->VariantText, SwitchedTaggedButton::DefaultVariantText);
    EXPECT_TRUE(switched->FirstSwitch && switched->SecondSwitch);
    switched->VariantText = "heavy";
    // Differs from the default, so the copy can only show it if the value was really carried over.
    switched->SecondSwitch = false;
    auto switchedCopy = std::static_pointer_cast<SwitchedTaggedButton>(switched->Clone());
    EXPECT_EQ(switchedCopy->Type().Name(), "SwitchedTaggedButton");
    EXPECT_EQ(switchedCopy->VariantText, "heavy");
    EXPECT_TRUE(switchedCopy->FirstSwitch);
    EXPECT_FALSE(switchedCopy->SecondSwitch);
    EXPECT_EQ(std::any_cast<Tag>(switchedCopy->Tag()), record);

    auto plus = std::make_shared<TaggedButtonPlusControl>(record);
    EXPECT_FALSE(plus->Extra.has_value());
    plus->Extra = 7;
    auto plusCopy = plus->Clone();
    // The cast checks the real class, which a static cast would take for granted.
    auto* asPlus = TypeCast<TaggedButtonPlusControl>(plusCopy.get());
    ASSERT_NE(asPlus, nullptr) << "a clone is of the class itself";
    EXPECT_EQ(std::any_cast<int>(asPlus->Extra), 7);
    EXPECT_EQ(std::any_cast<Tag>(asPlus->Tag()), record);
}

TEST_F(TaggedControlsTest, TaggedHintLabelsNeedAHostAndATemplate) {
    // The tag is passed as a string object, because the casts below ask for exactly that type and
    // a bare literal would be a character pointer.
    auto label = std::make_shared<TaggedHintLabelControl>(std::string("tag text"));
    panel->AddChild(label);
    label->HintTextSource = [] { return std::string("hint"); };
    label->TooltipHostWidgetId = "hints";
    label->MouseEntered();
    // Unlike the button, the label has no default template, so a host and a hint alone show
    // nothing.
    EXPECT_FALSE(host->TemplateId()) << "no tooltip template";
    label->TooltipLayoutId = "TAG_TOOLTIP";
    label->MouseEntered();
    Rest();
    ASSERT_EQ(loader.ids, std::vector<std::string>{"TAG_TOOLTIP"});
    EXPECT_EQ(std::any_cast<std::string>(loader.args.Get(std::string(TaggedButtonControl::TagArgument))), "tag text");
    EXPECT_FALSE(loader.args.Contains(std::string(ClickableControl::ControlArgument)));
    auto copy = std::static_pointer_cast<TaggedHintLabelControl>(label->Clone());
    EXPECT_EQ(std::any_cast<std::string>(copy->Tag()), "tag text");
    // Leaving takes the tooltip back from the host, so its template is empty again.
    label->MouseExited();
    EXPECT_FALSE(host->TemplateId());
}

// A tooltip of the tag layout: the name label 4 pixels in, the two detail
// labels and the fourth line all placed under it (y 20) until shown.
class TagTooltipLayoutTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        tooltip->Bounds = IntRect(0, 0, 300, 20);
        name = Label(TagTooltipLayout::NameLabelId, {4, 2, 100, 12});
        first = Label(TagTooltipLayout::FirstDetailLabelId, {3, 20, 100, 12});
        second = Label(TagTooltipLayout::SecondDetailLabelId, {3, 20, 100, 14});
        line = Label(TagTooltipLayout::FourthLineLabelId, {3, 20, 100, 10});
    }
    // Hangs the label in the tooltip under its id, which is how the layout finds it. The font is
    // the one whose measurements the tests set and read through body.
    std::shared_ptr<TextLabelControl> Label(std::string_view id, IntRect bounds) {
        auto label = std::make_shared<TextLabelControl>();
        label->Id = std::string(id);
        label->Bounds = bounds;
        label->FontName = "Body";
        tooltip->AddChild(label);
        return label;
    }

    std::shared_ptr<WidgetNode> tooltip = std::make_shared<WidgetNode>();
    std::shared_ptr<TextLabelControl> name, first, second, line;
};

TEST_F(TagTooltipLayoutTest, ANameAloneGivesOneLineAsWideAsTheName) {
    body.Advance = 2;
    TagTooltipLayout layout(*tooltip, {"Tank", {}, {}, false});
    // Four letters of 2 pixels make 8, and the name label's left margin of 4 is added on both
    // sides, giving 16.
    EXPECT_EQ(tooltip->Bounds.Width, 8 + 2 * 4);
    EXPECT_EQ(tooltip->Bounds.Height, 20);
    EXPECT_EQ(name->TextSource(), "Tank");
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    EXPECT_FALSE(line->IsShown());
}

TEST_F(TagTooltipLayoutTest, DetailsAreCutToTheNameWidthAndStackUnderIt) {
    // Width 10 + 8 = 18; a detail gets 18 - 6 = 12 pixels.
    TagTooltipRecord record{"Artillery!", std::string("fires far over the walls"), std::string("slow"), true};
    // The ten letters of the name measure 10, and its margin of 4 counts twice. A detail loses its
    // own margin of 3 twice, which leaves 12 pixels.
    TagTooltipLayout layout(*tooltip, record);
    EXPECT_EQ(tooltip->Bounds.Width, 18) << "a long detail never widens the tooltip";
    const std::string cut = *first->TextSource();
    EXPECT_NE(cut, *record.FirstDetail);
    EXPECT_LE(body.Measure(cut).X, 12);
    EXPECT_EQ(second->TextSource(), "slow");
    EXPECT_TRUE(first->IsShown() && second->IsShown() && line->IsShown());
    // The shown labels add their heights, 12, 14 and 10, to the starting 20, and each begins where
    // the one above ends: 20, then 32, then 46.
    EXPECT_EQ(tooltip->Bounds.Height, 20 + 12 + 14 + 10);
    EXPECT_EQ(first->Bounds.Y, 20);
    EXPECT_EQ(second->Bounds.Y, 32);
    EXPECT_EQ(line->Bounds.Y, 46);

    // Made by its description, as a layout's logic entry makes it.
    tooltip->Bounds = IntRect(0, 0, 300, 20);
    const ConstructorInfo* constructor = TagTooltipLayout::StaticType().CreationConstructor();
    ASSERT_NE(constructor, nullptr);
    WidgetNode* widget = tooltip.get();
    // The constructor takes its arguments as type-erased values in declared order, the widget and
    // then the tag. The pointer is first stored as a plain WidgetNode pointer so that the held
    // type matches the parameter, and both values must outlive the call.
    const std::any widgetValue = widget;
    const std::any tagValue = TagTooltipRecord{"Tank", {}, std::string("x"), false};
    const std::any* values[] = {&widgetValue, &tagValue};
    std::unique_ptr<Object> made = constructor->Invoke(values);
    EXPECT_NE(TypeCast<TagTooltipLayout>(made.get()), nullptr);
    // There is no first detail and no fourth line, so just the 14 pixels of the second detail are
    // added to 20.
    EXPECT_EQ(tooltip->Bounds.Height, 34);

    // The layout needs its labels to exist, so a template without one of them fails at
    // construction.
    tooltip->RemoveChild(first.get());
    EXPECT_THROW(TagTooltipLayout(*tooltip, record), NullReferenceError);
}

TEST_F(TaggedControlsTest, ASpriteSourceDrawsItsSpriteOrNothing) {
    auto control = std::make_shared<SpriteSourceControl>();
    control->Bounds = IntRect(7, 9, 20, 20);
    panel->AddChild(control);
    // The default callback answers no sprite, which draws nothing. That differs from having no
    // callback at all, which throws at the end of this test.
    control->DrawPassA();
    EXPECT_TRUE(target.sprites.empty());
    auto sheet = UiTesting::PlainSheet();
    auto sprite = UiTesting::MakeSprite(sheet, IntRect(3, 4, 5, 6));
    control->SpriteSource = [sprite] { return sprite; };
    auto copy = std::static_pointer_cast<SpriteSourceControl>(control->Clone());
    control->DrawPassA();
    ASSERT_EQ(target.sprites.size(), 1u);
    // The sprite is placed at the control's corner, 100 + 7 and 50 + 9, and is not centred in the
    // 20 by 20 bounds.
    EXPECT_EQ(target.sprites[0].Position.X, 107.0f);
    EXPECT_EQ(target.sprites[0].Position.Y, 59.0f);
    EXPECT_EQ(copy->SpriteSource(), sprite) << "a clone keeps the callback";
    control->SpriteSource = nullptr;
    EXPECT_THROW(control->DrawPassA(), NullReferenceError);
}

} // namespace TaggedControlsTests
} // namespace Veltor::Common
