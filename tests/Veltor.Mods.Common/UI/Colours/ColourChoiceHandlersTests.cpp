/*
 * Exercises the colour choice handlers against a fake panel that holds a real colour field and hue
 * slider but records what it is told. A test changes a control or calls a handler, and the result
 * is read back from the field, the slider, the fake's settings or its lists of reports and modes.
 * The option row handlers get the same treatment through a fake target. Some of the state driven
 * here is static, namely the keep-mode flag and the shared option value, so it outlives a test and
 * has to be put back.
 */
#include "Veltor.Mods.Common/UI/Colours/ColourChoiceHandlers.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Colours/ColourChoiceView.h"
#include "Veltor.Mods.Common/UI/Colours/ColourFieldControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Colours/OptionsPanelHandlers.h"
#include "Veltor.Mods.Common/UI/Colours/OptionsPanelTarget.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ColourChoiceHandlersTests {

// The colour choice panel as the handlers see it, recording what they
// report and ask for.
class FakeColourPanel final : public ColourChoiceView {
public:
    ColourFieldControl& ColourField() override { return *field; }
    SliderControl& HueSlider() override { return *hue; }
    void ReportColour(ArgbColor colour) override {
        reported.push_back(colour.Argb);
        // The hook runs after the colour is recorded but before the handler regains control, so a
        // test can look at the panel exactly as it stood at the moment of the report.
        if (onReport) onReport();
    }
    const ColourPickerConfig& ColourRules() const override { return rules; }
    std::span<const ArgbColor> ForbiddenColours() const override { return forbidden; }
    // These are the same limits that SetUp gives the field, saturation 0.2 to 0.8 and value 0.1 to
    // 0.9; change both together.
    ColourFieldRanges FieldRanges() const override { return {0.2f, 0.8f, 0.1f, 0.9f}; }
    int32_t RandomColumns() const override { return 16; }
    int32_t RandomRows() const override { return 16; }
    void SwitchMode(int32_t mode) override { modes.push_back(mode); }
    PlayerSettings& Settings() override { return settings; }
    void SaveSettings() override { ++saves; }
    void OpenPanelWithCallback(ClickableControl&, int32_t a, int32_t b, int32_t c,
                               std::function<void()> onExit) override {
        opened = {a, b, c};
        exit = std::move(onExit);
    }

    std::shared_ptr<ColourFieldControl> field = std::make_shared<ColourFieldControl>();
    std::shared_ptr<SliderControl> hue = std::make_shared<SliderControl>();
    ColourPickerConfig rules;
    std::vector<ArgbColor> forbidden;
    PlayerSettings settings;
    std::vector<uint32_t> reported;
    std::function<void()> onReport;
    std::vector<int32_t> modes;
    int32_t saves = 0;
    std::vector<int32_t> opened;
    std::function<void()> exit;
};

class ColourChoiceHandlersTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // Keeping the text in a member means the pointer passed on the next statement stays valid
        // for the whole test.
        chrome = std::string(ButtonTesting::ButtonChrome) + "colour-field:\n"
                                                            "    Image: ui.png\n"
                                                            "    Regions:\n"
                                                            "        marker: 0, 50, 6, 6\n";
        UiTesting::LoadTestChrome(content, chrome.c_str());
        fake.field->Bounds = IntRect(0, 0, 100, 50);
        fake.hue->Bounds = IntRect(0, 60, 100, 10);
        panel->AddChild(fake.field);
        panel->AddChild(fake.hue);
        // With true as its first argument, SetRanges paints the picture in the hue that follows,
        // here 0, and not in the field's own hue.
        fake.field->SetRanges(true, 0.0f, 0.2f, 0.8f, 0.1f, 0.9f);
        fake.field->SetColour(ArgbColor::FromHsv(0.0f, 0.5f, 0.5f));
        // Binding comes last, so the ranges and starting colour are already in place when the
        // handlers attach to the controls.
        handlers.Bind();
    }
    void TearDown() override {
        // The flag is static: if ARandomPick left it set, later random picks in the same process
        // would no longer switch the mode.
        ColourChoiceHandlers::ClearKeepMode();
        ButtonTest::TearDown();
    }
    // The hue of the field's picture in the middle of its allowed area.
    float PictureHue() const {
        uint8_t b[4];
        // Row 128, column 128 of a 256-pixel-wide sheet at four bytes a pixel is byte (128 * 256 +
        // 128) * 4 = 131584. Saturation and value are both about one half there, so the hue is
        // well defined; on a grey or black pixel it would not be. The bytes lie blue first, and
        // the shifts below assemble them the same way on any host.
        std::memcpy(b, fake.field->FieldSheet()->Data().data() + (static_cast<size_t>(128) * 256 + 128) * 4, 4);
        return ArgbColor(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24).ToAhsv().H;
    }

    std::string chrome;
    FakeColourPanel fake;
    // Built from fake, so it must stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    ColourChoiceHandlers handlers{fake};
};

TEST_F(ColourChoiceHandlersTest, MovingTheHueKeepsSaturationAndValueAndRedrawsBeforeReporting) {
    std::vector<float> huesSeen;
    // Samples the picture during the report; a redraw that came after reporting would show up here
    // as the old hue, 0.
    fake.onReport = [&] { huesSeen.push_back(PictureHue()); };
    fake.hue->SetValue(1.0f / 3.0f);
    EXPECT_NEAR(fake.field->Hue, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(fake.field->Saturation, 0.5f, 0.01f);
    EXPECT_NEAR(fake.field->Value, 0.5f, 0.01f);
    ASSERT_FALSE(fake.reported.empty());
    // Rebuilt from the field's actual saturation and value, because 8-bit channels cannot hold
    // exactly 0.5 and the comparison below is exact.
    const uint32_t green = ArgbColor::FromHsv(1.0f / 3.0f, fake.field->Saturation, fake.field->Value).Argb;
    EXPECT_EQ(fake.reported.back(), green);
    for (float seen : huesSeen) EXPECT_NEAR(seen, 1.0f / 3.0f, 0.01f) << "the picture shows the new hue";
    // Differs takes a signed integer, so an opaque colour such as 0xFF000000 arrives as a negative
    // number with the same bits.
    EXPECT_FALSE(handlers.Differs(static_cast<int32_t>(green)));
    EXPECT_TRUE(handlers.Differs(static_cast<int32_t>(0xFF000000u)));
}

TEST_F(ColourChoiceHandlersTest, ASwatchMovesTheHueSliderWhoseChangeReportsTheSameColourAgain) {
    const ArgbColor blue = ArgbColor::FromHsv(2.0f / 3.0f, 0.6f, 0.7f);
    handlers.PickSwatch(blue);
    EXPECT_NEAR(fake.hue->Value, 2.0f / 3.0f, 1e-3f);
    // The list is not cleared first, so the check on front() would also fail if SetUp or Bind had
    // already reported the starting colour.
    ASSERT_GE(fake.reported.size(), 2u);
    const uint32_t shown = fake.field->GetColour().Argb;
    EXPECT_EQ(fake.reported.front(), shown) << "the field's own change";
    EXPECT_EQ(fake.reported.back(), shown) << "the slider's change reports it again";

    fake.rules.PresetColours = {ArgbColor(0xFFFF0000u), ArgbColor::FromHsv(0.5f, 0.5f, 0.5f)};
    handlers.PickPreset(1);
    EXPECT_NEAR(fake.hue->Value, 0.5f, 0.01f);
    // Two presets make 0 and 1 the valid indices; one past the end and a negative index both
    // throw.
    EXPECT_THROW(handlers.PickPreset(2), IndexOutOfRangeError);
    EXPECT_THROW(handlers.PickPreset(-1), IndexOutOfRangeError);
    handlers.PickFromSource([] { return ArgbColor::FromHsv(0.25f, 0.5f, 0.5f); });
    EXPECT_NEAR(fake.hue->Value, 0.25f, 0.01f);
}

TEST_F(ColourChoiceHandlersTest, SavedColoursAreOfferedOnlyBelowTheirCount) {
    fake.settings.SavedColours = {ArgbColor(0xFF102030u), ArgbColor(0xFF405060u)};
    for (int32_t index : {-1, 0, 1, 2}) EXPECT_EQ(handlers.HasSavedColour(index), index == 0 || index == 1) << index;
    // Without a colour at the index the result is an empty function, which callers can test before
    // they run it.
    EXPECT_FALSE(handlers.SavedColourAction(2));
    EXPECT_FALSE(handlers.SavedColourAction(-1));
    const auto second = handlers.SavedColourAction(1);
    ASSERT_TRUE(second);
    fake.reported.clear();
    second();
    // Exactly one report is expected, unlike PickSwatch, where the slider's change adds a second.
    EXPECT_EQ(fake.reported, std::vector<uint32_t>{0xFF405060u});
    // The action looks its index up again when it runs. With one colour left, index 1 is out of
    // range, so the count of reports stays at 1.
    fake.settings.SavedColours.pop_back();
    second();
    EXPECT_EQ(fake.reported.size(), 1u) << "a colour removed since does nothing";
}

TEST_F(ColourChoiceHandlersTest, ARandomPickIsStoredSavedAndSwitchesTheModeUnlessKept) {
    // Taken before the pick, since the random colour has to be kept apart from what the field
    // showed at that time.
    const uint32_t current = fake.field->GetColour().Argb;
    handlers.PickRandom();
    const AhsvFloats picked = fake.settings.Colour.ToAhsv();
    // The outcome is random, so only its limits are checked, with 0.01 of slack for the rounding
    // of 8-bit channels.
    EXPECT_GE(picked.S, 0.3f - 0.01f);
    EXPECT_LE(picked.S, 0.95f + 0.01f);
    EXPECT_FALSE(fake.rules.IsTooSimilar(fake.settings.Colour, std::vector<ArgbColor>{ArgbColor(current)}))
        << "kept apart from the field's colour";
    EXPECT_EQ(fake.saves, 1);
    EXPECT_EQ(fake.modes, std::vector<int32_t>{4});
    ASSERT_TRUE(handlers.RandomSource) << "made once, on the first pick";

    int32_t picks = 0;
    // RandomSource can be replaced once it exists, and the next pick uses the replacement; this
    // one notes the number it is passed and returns a fixed colour.
    handlers.RandomSource = [&](int32_t n) {
        picks = n;
        return ArgbColor::FromHsv(0.1f, 0.5f, 0.5f);
    };
    ColourChoiceHandlers::SetKeepMode();
    EXPECT_TRUE(ColourChoiceHandlers::KeepMode());
    EXPECT_FALSE(ColourChoiceHandlers::NotKeepMode());
    handlers.PickRandom();
    // The number is columns times rows: 16 * 16 = 256.
    EXPECT_EQ(picks, 256);
    EXPECT_EQ(fake.saves, 2);
    // Still the single switch from the first pick: keep mode suppresses the switch but not the
    // save, which has gone up to 2.
    EXPECT_EQ(fake.modes.size(), 1u);
    // Validation keeps apart from the forbidden colours.
    const ArgbColor taken = ArgbColor::FromHsv(0.6f, 0.5f, 0.5f);
    fake.forbidden = {taken};
    // The forbidden colour itself goes in, the closest clash there can be, so Validate has to
    // return a different one.
    EXPECT_FALSE(fake.rules.IsTooSimilar(handlers.Validate(taken), fake.forbidden));
}

TEST_F(ColourChoiceHandlersTest, TheSmallHandlersForwardWhatTheyCaptured) {
    RecordedCallback recorded([] {});
    EXPECT_TRUE(recorded.NotRan());
    recorded();
    EXPECT_TRUE(recorded.Ran());

    auto first = Make<ClickableControl>({0, 0, 10, 10});
    auto second = Make<ClickableControl>({0, 0, 10, 10});
    std::vector<int32_t> clicks;
    first->Activated = [&] { clicks.push_back(1); };
    second->Activated = [&] { clicks.push_back(2); };
    // False activates the second control and true the first, which gives the order {2, 1}; the
    // handler returns true both times.
    EXPECT_TRUE(ColourChoiceHandlers::RunShortcut(*first, *second, false));
    EXPECT_TRUE(ColourChoiceHandlers::RunShortcut(*first, *second, true));
    EXPECT_EQ(clicks, (std::vector<int32_t>{2, 1}));
    handlers.OpenWithCallback(*first, 1, 2, 3, [] {});
    EXPECT_EQ(fake.opened, (std::vector<int32_t>{1, 2, 3}));

    // The deferred open: the callback now, the action at the next drain.
    std::vector<std::string> steps;
    // Only the callback without an argument runs at once. The action and its value wait for
    // RunDueDelayedActions, so steps, captured by reference, must live until then.
    ColourChoiceHandlers::DeferredOpen<std::string>(
        "lobby", [&](const std::string& value) { steps.push_back(value); }, [&] { steps.push_back("then"); });
    EXPECT_EQ(steps, std::vector<std::string>{"then"});
    RunDueDelayedActions();
    EXPECT_EQ(steps, (std::vector<std::string>{"then", "lobby"}));

    first->Visible = false;
    EXPECT_FALSE(ColourChoiceHandlers::VisibleLike(*first));
    EXPECT_TRUE(ColourChoiceHandlers::VisibleLike(*second));
    EXPECT_FALSE(ColourChoiceHandlers::CountAboveZero(0));
    EXPECT_TRUE(ColourChoiceHandlers::CountAboveZero(2));
}

class FakeTarget final : public OptionsPanelTarget {
public:
    std::optional<std::string> SelectedEntry() const override { return selected; }
    void SetSelectedEntry(const std::string& entry) override { selected = entry; }
    int32_t StoredValue() const override { return stored; }
    void SetStoredValue(int32_t value) override { stored = value; }
    int32_t Flags() const override { return flags; }
    void SetFlags(int32_t value) override { flags = value; }
    // The brackets make the display text differ from the key, so a row that showed the raw entry
    // would be caught.
    std::string EntryText(const std::string& entry) const override { return "<" + entry + ">"; }
    void Apply(int32_t value) override { applied.push_back(value); }
    void Changed() override { ++changes; }

    // Empty means that nothing is selected, and then no entry row counts as selected.
    std::optional<std::string> selected;
    int32_t stored = 0;
    int32_t flags = 0;
    std::vector<int32_t> applied;
    int32_t changes = 0;
};

TEST_F(ColourChoiceHandlersTest, OptionRowsSelectStoreAndFlipThroughTheTarget) {
    FakeTarget target;
    // Has no label child, unlike holder: value and flag rows are built from it without one,
    // whereas the entry rows below have their label looked up by id.
    ListRowControl rowTemplate;
    auto label = std::make_shared<TextLabelControl>();
    label->Id = std::string(OptionsPanelHandlers::RowLabelId);
    auto holder = std::make_shared<ListRowControl>();
    holder->AddChild(label);

    // Both rows come from one template yet keep their own entry. Their checks ask the target each
    // time, so choosing "hard" also turns "easy" off without touching that row.
    const auto easy = OptionsPanelHandlers::EntryRow(target, *holder, "easy");
    const auto hard = OptionsPanelHandlers::EntryRow(target, *holder, "hard");
    EXPECT_FALSE(easy->SelectedCheck());
    hard->Activated();
    EXPECT_TRUE(hard->SelectedCheck());
    EXPECT_FALSE(easy->SelectedCheck());
    EXPECT_EQ(target.changes, 1);
    EXPECT_EQ(hard->LabelTextSource(), "<hard>");
    EXPECT_EQ(hard->GetByIdOrFail<TextLabelControl>(OptionsPanelHandlers::RowLabelId).TextSource(), "<hard>");

    const auto three = OptionsPanelHandlers::ValueRow(target, rowTemplate, 3);
    EXPECT_FALSE(three->SelectedCheck());
    three->Activated();
    EXPECT_EQ(target.stored, 3);
    EXPECT_TRUE(three->SelectedCheck());

    const auto bit = OptionsPanelHandlers::FlagRow(target, rowTemplate, 4);
    // Set after the row was built, which shows that the row reads the flags when activated. Bit 4
    // is flipped and the others are kept: 1 becomes 5, then 1 again.
    target.flags = 1;
    bit->Activated();
    EXPECT_EQ(target.flags, 5);
    EXPECT_TRUE(bit->SelectedCheck());
    bit->Activated();
    EXPECT_EQ(target.flags, 1);
    EXPECT_FALSE(bit->SelectedCheck());
    // Only two more than after the entry row, although three activations have happened since.
    EXPECT_EQ(target.changes, 3);

    // The shared value is static, so it is set back to 0 once ForwardShared has passed on the 7.
    OptionsPanelHandlers::SetSharedValue(7);
    OptionsPanelHandlers::Forward(target, 9);
    OptionsPanelHandlers::ForwardOne(target);
    OptionsPanelHandlers::ForwardShared(target);
    OptionsPanelHandlers::SetSharedValue(0);
    EXPECT_EQ(target.applied, (std::vector<int32_t>{9, 1, 7}));
    // The child comes first and the parent second; swapping them gives false.
    EXPECT_TRUE(OptionsPanelHandlers::IsChildOf(*label, *holder));
    EXPECT_FALSE(OptionsPanelHandlers::IsChildOf(*holder, *label));
    const Veltor::Testing::MemoryFileSystem texts{{"options.ftl", "options-item-label = Build { $name }\n"}};
    const std::vector<std::string> manifest = {"options.ftl"};
    // Loads the text into the shared Localization instance, from which ItemLabel takes its message
    // and fills in the name.
    Localization::Shared().Initialize("en", manifest, texts);
    EXPECT_EQ(OptionsPanelHandlers::ItemLabel("tank"), "Build tank");
}

} // namespace ColourChoiceHandlersTests
} // namespace Veltor::Common
