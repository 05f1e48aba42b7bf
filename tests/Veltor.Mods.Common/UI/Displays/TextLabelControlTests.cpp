/*
 * Checks how the label controls turn text, fonts, colours and alignment into draw calls, which a
 * fake font face records instead of painting. A test adds a label to a panel under the shared
 * widget root, sets its fields or source functions, calls DrawPassA and reads the result from
 * face.draws. The later tests cover what the derived labels add: a colour tied to another widget's
 * state, marked passages and tooltips. The widget root, the translations and the definition index
 * are global state, so the fixture sets up what it needs and clears the tree and the index
 * afterwards.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/DisablableWidgetNode.h"
#include "Veltor.Game/Services/WidgetDefinitionIndex.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Displays/LinkedStateLabelControl.h"
#include "Veltor.Mods.Common/UI/Displays/MarkupLabelControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace TextLabelControlTests {

using UiTesting::FakeFace;
using UiTesting::TextDraw;

// These are written as alpha, red, green, blue with full alpha, so a six-digit colour from a
// metrics file compares equal to them only if loading it fills in FF for alpha.
constexpr ArgbColor Red(0xFFFF0000u), Grey(0xFF808080u), Gold(0xFFFFD700u), Dark(0xFF000010u), Light(0xFFEEEEEEu);

// Gives a test one font named Body, two translated texts and an empty widget tree holding one
// panel. The expected positions in the tests build on the panel's origin of (100, 50) and on the
// face metrics set in the constructor.
class LabelTest : public ::testing::Test {
protected:
    LabelTest() {
        // The two metrics feed the vertical placement: a line is 10 high, and Top is taken off
        // when a text is aligned to the top or the middle. Changing either one shifts the expected
        // Y values.
        face.LineHeight = 10;
        face.Top = 2;
        const std::vector<std::string> translations = {"labels.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
        // The root is a singleton, so it is emptied before the panel goes in; a widget left under
        // it could otherwise answer an id lookup.
        root.Reset();
        root.Root().AddChild(panel);
    }
    // Resetting the index matters after the test that builds it from its own metrics: labels made
    // later would otherwise start with those fonts and colours.
    ~LabelTest() override {
        root.Reset();
        WidgetDefinitionIndex::Reset();
    }

    // Puts a label into the panel with bounds relative to it, so {10, 20, ...} is drawn from (110,
    // 70). The font must be set here because Body is the one name the fake fonts know.
    template <class T>
    std::shared_ptr<T> Add(IntRect bounds) {
        auto label = std::make_shared<T>();
        label->Bounds = bounds;
        label->FontName = "Body";
        panel->AddChild(label);
        return label;
    }
    // Expects exactly one recorded draw, so a test that draws repeatedly has to clear face.draws
    // first. The reference points into that list and should be read before the list changes again.
    const TextDraw& OnlyDraw() const {
        EXPECT_EQ(face.draws.size(), 1u);
        return face.draws.back();
    }

    UiTesting::FakeFonts fonts;
    // Refers to an object handed out by fonts, so fonts has to stay declared above it: members are
    // initialised in declaration order.
    FakeFace& face = fonts.Add("Body");
    Veltor::Testing::MemoryFileSystem texts{{"labels.ftl", "greeting = Hello\nfarewell = Bye now\n"}};
    WidgetRoot& root = WidgetRoot::Instance();
    // Lies away from the origin on purpose of the sums: a label that ignored its parent's position
    // would miss the expected coordinates by (100, 50).
    std::shared_ptr<ContainerWidget> panel = [] {
        auto p = std::make_shared<ContainerWidget>();
        p->Bounds = IntRect(100, 50, 400, 300);
        return p;
    }();
};

TEST_F(LabelTest, AFreshLabelIsCentredVerticallyAndLeftAligned) {
    auto label = Add<TextLabelControl>({10, 20, 60, 30});
    EXPECT_EQ(label->VerticalAlignment, 1);
    EXPECT_EQ(label->HorizontalAlignment, 0);
    label->TextKey = "greeting";
    label->DrawPassA();
    const TextDraw& d = OnlyDraw();
    EXPECT_EQ(d.Kind, "plain");
    EXPECT_EQ(d.Text, "Hello");
    // y = 70 + (30 - 2 - 10) / 2.
    EXPECT_EQ(d.X, 110);
    // An alignment of 1 leaves (30 - 2 - 10) / 2 = 9 pixels above the text, while X stays at the
    // label's left edge, 100 + 10.
    EXPECT_EQ(d.Y, 79);
}

// Horizontally the free space is 61 - 5 = 56, giving offsets of 0, 28 and 56. Vertically, top
// gives 70 - 2 = 68, middle 70 + 19 / 2 = 79 with integer division, and bottom 70 + 31 - 10 = 91,
// where Top plays no part. Values outside 0 to 2 are accepted and leave that axis at the label's
// origin, as 7, 9 and -1 show.
TEST_F(LabelTest, AlignmentsPlaceTheMeasuredText) {
    struct Case {
        int32_t horizontal, vertical;
        Int2Pair at;
    };
    // Bounds (10, 20, 61, 31) at origin (110, 70); "Hello" measures 5 x 10.
    const Case cases[] = {
        {0, 0, {110, 68}}, {1, 1, {138, 79}}, {2, 2, {166, 91}}, {7, 9, {110, 70}}, {-1, 1, {110, 79}},
    };
    auto label = Add<TextLabelControl>({10, 20, 61, 31});
    label->TextSource = [] { return std::string("Hello"); };
    for (const Case& c : cases) {
        face.draws.clear();
        label->HorizontalAlignment = c.horizontal;
        label->VerticalAlignment = c.vertical;
        label->DrawPassA();
        EXPECT_EQ(Int2Pair(static_cast<int32_t>(OnlyDraw().X), static_cast<int32_t>(OnlyDraw().Y)), c.at)
            << c.horizontal << " " << c.vertical;
    }
    // A text higher than the label sits above its top, truncating toward
    // zero: (31 - 2 - 40) / 2 = -5.
    face.draws.clear();
    label->TextSource = [] { return std::string("a\nb\nc\nd"); };
    label->VerticalAlignment = 1;
    label->DrawPassA();
    EXPECT_EQ(OnlyDraw().Y, 65);
}

// Tells an empty text from a null one: the first still produces a draw call with an empty string,
// the second produces none.
TEST_F(LabelTest, KeysEmptyKeysAndNullTexts) {
    auto label = Add<TextLabelControl>({0, 0, 50, 20});
    label->DrawPassA();
    EXPECT_EQ(OnlyDraw().Text, "");
    label->TextKey = "";
    label->DrawPassA();
    EXPECT_EQ(face.draws.back().Text, "");
    label->TextKey = "farewell";
    label->DrawPassA();
    EXPECT_EQ(face.draws.back().Text, "Bye now");
    face.draws.clear();
    // The source returns an optional without a value, which stands for the null text. The list was
    // cleared just before, so it stays empty if the draw is skipped.
    label->TextSource = [] { return std::optional<std::string>(); };
    label->DrawPassA();
    EXPECT_TRUE(face.draws.empty());
    label->TextColourSource = nullptr;
    // A real text is supplied again so that the draw gets as far as needing a colour; the null
    // colour source then surfaces as an error instead of falling back to TextColour.
    label->TextSource = [] { return std::string("x"); };
    EXPECT_THROW(label->DrawPassA(), NullReferenceError);
}

TEST_F(LabelTest, TheRulesFindTheLabelByItsIdAndGiveItsText) {
    auto label = Add<TextLabelControl>({0, 0, 50, 20});
    label->Id = "countdown";
    // The lookup asks for the TextSourceLabel interface and not the concrete class, and starts at
    // the root, so it has to descend through the panel to reach the label.
    TextSourceLabel* found = root.Root().GetById<TextSourceLabel>("countdown");
    ASSERT_EQ(found, label.get());
    found->SetTextSource([] { return std::string("01:00"); });
    label->DrawPassA();
    EXPECT_EQ(OnlyDraw().Text, "01:00");
    // Clearing the source does not bring back the initial state. A label that never had one draws
    // an empty string, whereas here nothing is drawn and the count stays at 1 from the earlier
    // call.
    found->SetTextSource({});
    label->DrawPassA();
    EXPECT_EQ(face.draws.size(), 1u);
}

TEST_F(LabelTest, OutlineWinsOverShadowAndTheSourcesGiveTheColours) {
    auto label = Add<TextLabelControl>({0, 0, 50, 20});
    label->TextSource = [] { return std::string("Hi"); };
    label->TextColour = Red;
    label->OutlineDarkColour = Dark;
    label->OutlineLightColour = Light;
    label->OutlineWidth = 3;
    // Both flags are on, so the recorded kind shows which is tested first. Extra carries the
    // outline width of 3.
    label->OutlineText = true;
    label->ShadowText = true;
    label->DrawPassA();
    EXPECT_EQ(face.draws.back().Kind, "outline");
    EXPECT_EQ(face.draws.back().Colour, Red);
    EXPECT_EQ(face.draws.back().Dark, Dark);
    EXPECT_EQ(face.draws.back().Light, Light);
    EXPECT_EQ(face.draws.back().Extra, 3);
    label->OutlineText = false;
    // With the outline off the shadow takes over. The light colour now comes from the source
    // function, which wins over OutlineLightColour, and Extra is 1 although OutlineWidth is still
    // 3.
    label->OutlineLightSource = [] { return Gold; };
    label->DrawPassA();
    EXPECT_EQ(face.draws.back().Kind, "shadow");
    EXPECT_EQ(face.draws.back().Light, Gold);
    EXPECT_EQ(face.draws.back().Extra, 1);
}

// The fake face counts one pixel per character, so "one two" fills the width of 7 exactly and
// "three" wraps. Two lines of 10 raise the height from 5 to 20, while a height of 100 is already
// enough and is left alone.
TEST_F(LabelTest, WrapAndFitHeightNeverShrink) {
    auto label = Add<TextLabelControl>({0, 0, 7, 5});
    label->TextSource = [] { return std::string("one two three"); };
    label->WordWrap = true;
    label->FitHeightToText();
    EXPECT_EQ(label->Bounds.Height, 20);
    label->DrawPassA();
    EXPECT_EQ(face.draws.back().Text, "one two\nthree");
    label->Bounds.Height = 100;
    label->FitHeightToText();
    EXPECT_EQ(label->Bounds.Height, 100);
}

TEST_F(LabelTest, AMissingFontIsAKeyNotFoundErrorNamingIt) {
    auto label = Add<TextLabelControl>({0, 0, 50, 20});
    // Replaces the Body font that Add has set. Assigning an unknown name raises nothing; the error
    // comes when drawing or measuring needs the font.
    label->FontName = "Missing";
    try {
        label->DrawPassA();
        // Reached only if nothing was thrown. FAIL returns from the test, so the height check
        // below would not run either.
        FAIL() << "no error";
    } catch (const KeyNotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find("'Missing'"), std::string::npos);
    }
    EXPECT_THROW(label->FitHeightToText(), KeyNotFoundError);
}

TEST_F(LabelTest, MetricsGiveTheInitialFontAndColours) {
    Veltor::Testing::TestLayoutContent content(
        {}, nullptr,
        {{"values.yaml", "Labels:\n    LabelFont: Body\n    LabelTextColour: FF0000\n"
                         "    LabelOutline: true\n    LabelInactiveColour: 808080\n"
                         "    LabelMarkColour: FFD700\n"}});
    // The index has to be built before the labels are constructed, because the metrics supply
    // their initial field values. The labels here are made directly and not through Add, which
    // would overwrite the font.
    WidgetDefinitionIndex::Build(content);
    TextLabelControl label;
    EXPECT_EQ(label.FontName, "Body");
    EXPECT_EQ(label.TextColour, Red);
    EXPECT_TRUE(label.OutlineText);
    EXPECT_EQ(LinkedStateLabelControl().InactiveColour, Grey);
    EXPECT_EQ(MarkupLabelControl().MarkColour, Gold);
}

TEST_F(LabelTest, ACopyKeepsShowingItsSourcesKeyAfterTheSourceIsGone) {
    auto source = Add<TextLabelControl>({0, 0, 50, 20});
    source->TextKey = "greeting";
    source->TextColour = Red;
    auto copy = std::static_pointer_cast<TextLabelControl>(source->Clone());
    // Has no effect on what is drawn: the copy takes its text from the source's key, so it shows
    // Hello now and Bye now once the source's own key changes.
    copy->TextKey = "farewell";
    EXPECT_EQ(copy->FontName, "Body");
    copy->DrawPassA();
    EXPECT_EQ(face.draws.back().Text, "Hello");
    source->TextKey = "farewell";
    copy->DrawPassA();
    EXPECT_EQ(face.draws.back().Text, "Bye now");
    // The panel's hold and the test's own pointer are both given up before the next draw, so the
    // copy has to keep alive whatever its text source reads.
    panel->RemoveChild(source.get());
    source.reset();
    copy->DrawPassA();
    EXPECT_EQ(face.draws.back().Text, "Bye now");
    EXPECT_EQ(face.draws.back().Colour, Red);
}

// The label's colour depends on the linked widget alone: Red while it is enabled, Grey while it is
// disabled. The gold colour source and the outline flag are set to show that this label ignores
// both and draws plain text.
TEST_F(LabelTest, TheLinkedLabelIsInactiveExactlyWhileItsControlIsDisabled) {
    auto button = std::make_shared<DisablableWidgetNode>();
    button->Id = "ok";
    panel->AddChild(button);
    auto label = Add<LinkedStateLabelControl>({0, 0, 50, 20});
    label->LinkedWidgetId = "ok";
    label->TextSource = [] { return std::string("OK"); };
    label->TextColour = Red;
    label->InactiveColour = Grey;
    label->TextColourSource = [] { return Gold; };
    label->OutlineText = true;
    label->DrawPassA();
    EXPECT_EQ(face.draws.back().Colour, Red);
    EXPECT_EQ(face.draws.back().Kind, "plain");
    button->Disabled = true;
    label->DrawPassA();
    EXPECT_EQ(face.draws.back().Colour, Grey);
    // Disabled is still true here, so the return to Red shows that the label asks the IsDisabled
    // function and not the field.
    button->IsDisabled = [] { return false; };
    label->DrawPassA();
    EXPECT_EQ(face.draws.back().Colour, Red);

    // A copy follows the source's id under its own parent.
    auto otherPanel = std::make_shared<ContainerWidget>();
    // This button shares the id of the first but is disabled, and its panel is not under the root.
    // Grey therefore means that the copy searched its own parent; the first button would have
    // given Red.
    auto otherButton = std::make_shared<DisablableWidgetNode>();
    otherButton->Id = "ok";
    otherButton->Disabled = true;
    otherPanel->AddChild(otherButton);
    auto copy = std::static_pointer_cast<LinkedStateLabelControl>(label->Clone());
    // The copy has no id of its own, yet it still finds "ok" below, so it must read the id through
    // the source label.
    EXPECT_FALSE(copy->LinkedWidgetId.has_value());
    otherPanel->AddChild(copy);
    copy->DrawPassA();
    EXPECT_EQ(face.draws.back().Colour, Grey);

    auto lost = Add<LinkedStateLabelControl>({0, 0, 50, 20});
    lost->LinkedWidgetId = "missing";
    // A link to an id that no widget has is an error at drawing time, not a label that counts as
    // enabled.
    EXPECT_THROW(lost->DrawPassA(), NullReferenceError);
}

// A bracket pair marks its content only when plain text precedes it and a closing bracket follows;
// otherwise the brackets stay in the text as they are. The case with tabs shows that those right
// after a marked passage are dropped, and that an empty pair still gives an empty marked segment.
// No empty plain segment follows a mark that ends the text.
TEST(MarkupLabelSegmentsTest, MarkedPassagesNeedTextBeforeThemAndAClosingBracket) {
    using S = MarkupLabelControl::Segment;
    struct Case {
        std::string_view text;
        std::vector<S> segments;
    };
    const Case cases[] = {
        {"ab<cd>ef", {{"ab", false}, {"cd", true}, {"ef", false}}},
        {"<cd>ef", {{"<cd>ef", false}}},
        {"ab<cd", {{"ab<cd", false}}},
        {"a<b>c<d>", {{"a", false}, {"b", true}, {"c", false}, {"d", true}}},
        {"a>b<c", {{"a>b<c", false}}},
        {"x<y>\t\tz<>", {{"x", false}, {"y", true}, {"z", false}, {"", true}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(MarkupLabelControl::SplitMarkedSegments(c.text), c.segments) << c.text;
}

TEST_F(LabelTest, TheMarkupLabelDrawsSegmentsSideBySideInTwoColours) {
    auto label = Add<MarkupLabelControl>({0, 0, 50, 20});
    label->TextSource = [] { return std::string("ab<cde>f"); };
    label->TextColour = Red;
    label->MarkColour = Gold;
    label->DrawPassA();
    ASSERT_EQ(face.draws.size(), 3u);
    EXPECT_EQ(face.draws[0].Text, "ab");
    EXPECT_EQ(face.draws[1].Text, "cde");
    EXPECT_EQ(face.draws[1].Colour, Gold);
    EXPECT_EQ(face.draws[2].Colour, Red);
    // Segments are placed by the measured width of those before them: "ab" is 2 wide, and "ab"
    // with "cde" is 5. The brackets take up no space.
    EXPECT_EQ(face.draws[1].X - face.draws[0].X, 2);
    EXPECT_EQ(face.draws[2].X - face.draws[0].X, 5);
}

TEST_F(LabelTest, AHintLabelShowsItsTooltipThroughTheHostAndLeavingNeverLooksItUp) {
    auto host = std::make_shared<TooltipHostControl>();
    host->Id = "tooltips";
    auto label = Add<HintLabelControl>({0, 0, 50, 20});
    label->TooltipHostWidgetId = "tooltips";
    label->TooltipLayoutId = "simple-tip";
    // Leaving before entering must not search for the host, which is not in the tree yet; a lookup
    // here would throw as the one below does.
    label->MouseExited();
    EXPECT_FALSE(label->HostLookedUp());
    // The host is not under the root yet.
    EXPECT_THROW(label->MouseEntered(), NullReferenceError);
    root.Root().AddChild(host);
    // A new label is used so that the outcome does not depend on anything the first one kept from
    // its failed lookup.
    auto fresh = Add<HintLabelControl>({0, 0, 50, 20});
    fresh->TooltipHostWidgetId = "tooltips";
    fresh->TooltipLayoutId = "simple-tip";
    fresh->HintTextSource = [] { return std::string("More about it"); };
    fresh->MouseEntered();
    EXPECT_EQ(host->CurrentId(), 1);
    EXPECT_EQ(host->TemplateId(), "simple-tip");
    // Leaving removes the shown template, but the host's id stays at 1, which the last check of
    // this test relies on.
    fresh->MouseExited();
    EXPECT_FALSE(host->TemplateId().has_value());

    // No host id or no hint text: no tooltip.
    auto silent = Add<HintLabelControl>({0, 0, 50, 20});
    // Without a host id this returns quietly. The second call has a host but a null text source
    // and is skipped as well, so the host's id does not move on from 1.
    silent->MouseEntered();
    silent->TooltipHostWidgetId = "tooltips";
    silent->HintTextSource = nullptr;
    silent->MouseEntered();
    EXPECT_EQ(host->CurrentId(), 1);
}

} // namespace TextLabelControlTests
} // namespace Veltor::Common
