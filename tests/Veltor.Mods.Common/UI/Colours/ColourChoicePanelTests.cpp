/*
 * Drives the whole colour choice panel over a hand-built widget tree that has the ids the panel
 * looks up. Constructing the panel fills the swatch grids from their templates and sets the
 * initial colour; the tests then work the tabs, swatches and store button through their callbacks
 * and read the controls, the reported colours and the player settings. Settings are global and the
 * open tab is static, so the fixture resets both before and after each test.
 */
#include "Veltor.Mods.Common/UI/Colours/ColourChoicePanel.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Graphics/Sprites/Sheet.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourFieldControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"

#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ColourChoicePanelTests {

using LayoutTesting::Child;
using P = ColourChoicePanel;

class ColourChoicePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettingsForTesting();
        // Points the settings at a temporary directory, so what the store button saves lands
        // there.
        const std::string file = "SettingsFile=" + (temp / "settings.yaml").string();
        InitializeSettings(LaunchArguments(std::vector<std::string>{file}));
        P::SetPaletteTabOpen(false);
        // Full ranges let pure colours through unchanged. The presets have saturation and value 1,
        // which narrower limits would cut, and the exact comparisons would then fail.
        rules.SaturationRange = {0.0f, 1.0f};
        rules.ValueRange = {0.0f, 1.0f};
        rules.SimilarityThreshold = 0;
        rules.PresetColours = {ArgbColor(0xFFFF0000u), ArgbColor(0xFF00FF00u), ArgbColor(0xFF0000FFu)};
        // The children must exist before Make is called, because the constructor throws when parts
        // are missing.
        field = Child<ColourFieldControl>(*widget, P::FieldId);
        slider = Child<SliderControl>(*widget, P::HueSliderId);
        mixer = Child(*widget, P::MixerContainerId);
        mixerTab = Child<ClickableControl>(*widget, P::MixerTabButtonId);
        palette = Child(*widget, P::PaletteContainerId);
        paletteTab = Child<ClickableControl>(*widget, P::PaletteTabButtonId);
        presets = Child(*widget, P::PresetGridId);
        // The grid makes its swatches from this template, so its width of 10 sets their spacing.
        Child<ColourBlockControl>(*presets, P::PresetTemplateId, IntRect(0, 0, 10, 12));
        customs = Child(*widget, P::CustomGridId);
        Child<ColourBlockControl>(*customs, P::CustomTemplateId, IntRect(0, 0, 10, 12));
        store = Child<ClickableControl>(*widget, P::StoreButtonId);
    }
    void TearDown() override {
        P::SetPaletteTabOpen(false);
        ResetSettingsForTesting();
    }
    // Tests keep the result in a local variable, so the panel is gone before TearDown resets the
    // settings. With values null the panel uses its default grid sizes.
    std::unique_ptr<P> Make(ArgbColor initial, const WidgetLogicSettings* values = nullptr) {
        return std::make_unique<P>(
            *widget, rules, std::vector<ArgbColor>{}, std::vector<ArgbColor>{}, initial,
            [this](ArgbColor c) { reported.push_back(c.Argb); }, [this](WidgetNode&) { ++ready; }, values);
    }
    ColourBlockControl& Swatch(WidgetNode& grid, std::size_t index) {
        return *TypeCast<ColourBlockControl>(grid.Children().at(index).get());
    }
    float PictureHue() const {
        uint8_t b[4];
        // Samples the middle of the picture, where saturation and value are both about one half
        // and the hue can therefore be read.
        std::memcpy(b, field->FieldSheet()->Data().data() + (static_cast<size_t>(128) * 256 + 128) * 4, 4);
        return ArgbColor(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24).ToAhsv().H;
    }

    Veltor::Testing::TempDirectory temp;
    ColourPickerConfig rules;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ColourFieldControl> field;
    std::shared_ptr<SliderControl> slider;
    std::shared_ptr<ContainerWidget> mixer, palette, presets, customs;
    std::shared_ptr<ClickableControl> mixerTab, paletteTab, store;
    std::vector<uint32_t> reported;
    int ready = 0;
};

TEST_F(ColourChoicePanelTest, StoringPutsTheColourFirstAndKeepsTheGrid) {
    const ArgbColor a(0xFF112233u), b(0xFF445566u), c(0xFF778899u);
    struct Case {
        std::vector<ArgbColor> stored;
        ArgbColor colour;
        std::vector<ArgbColor> expected;
    };
    std::vector<ArgbColor> eight;
    for (uint32_t i = 0; i < 8; ++i) eight.push_back(ArgbColor(0xFF000010u + i));
    std::vector<ArgbColor> ninth{c};
    // The expected result for a full list: the new colour, then the first seven of the eight, with
    // the last one dropped.
    ninth.insert(ninth.end(), eight.begin(), eight.end() - 1);
    for (const Case& t :
         {Case{{a, b}, a, {a, b}}, Case{{a, b, c}, c, {c, a, b}}, Case{{}, a, {a}}, Case{eight, c, ninth}}) {
        const std::vector<ArgbColor> got = P::StoredWith(t.colour, t.stored, 8);
        // Stops the test on a size mismatch, which keeps the indexing below within both lists.
        ASSERT_EQ(got.size(), t.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].Argb, t.expected[i].Argb) << i;
    }
    // With room for no colours, even the new one is left out.
    EXPECT_TRUE(P::StoredWith(a, {}, 0).empty());
}

TEST_F(ColourChoicePanelTest, TheStoreButtonSavesAndLightsThePaletteTabForFourTicksFromTheMixer) {
    auto panel = Make(ArgbColor::FromHsv(0.25f, 0.5f, 0.5f));
    EXPECT_FALSE(paletteTab->EmphasisCheck());
    EXPECT_TRUE(mixerTab->EmphasisCheck());
    store->Activated();
    // A reference to the live settings, so it shows what the button has just stored.
    const std::vector<ArgbColor>& saved = CurrentSettings().Player.SavedColours;
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Argb, field->GetColour().Argb);
    EXPECT_TRUE(std::filesystem::exists(temp / "settings.yaml"));
    // Checked before each tick: the tab is lit after 0, 1, 2 and 3 ticks and dark after the
    // fourth.
    for (int tick = 0; tick < 4; ++tick) {
        EXPECT_TRUE(paletteTab->EmphasisCheck()) << tick;
        panel->Tick();
    }
    EXPECT_FALSE(paletteTab->EmphasisCheck());
    EXPECT_EQ(panel->HighlightCountdown(), 0);

    paletteTab->Activated();
    EXPECT_TRUE(palette->IsShown());
    EXPECT_FALSE(mixer->IsShown());
    store->Activated();
    // With the palette already open the store button starts no countdown.
    EXPECT_EQ(panel->HighlightCountdown(), 0) << "stored while the palette is open";
}

TEST_F(ColourChoicePanelTest, SwatchesShowPresetsAndTheStoredColours) {
    auto panel = Make(ArgbColor::FromHsv(0.0f, 0.5f, 0.5f));
    ASSERT_EQ(presets->Children().size(), 3u) << "three presets for a grid of sixteen";
    EXPECT_EQ(Swatch(*presets, 2).CurrentColour().Argb, 0xFF0000FFu);
    EXPECT_EQ(Swatch(*presets, 2).Bounds.X, 20);
    // All eight swatches exist from the start, even with nothing stored, and the empty ones are
    // merely hidden. That lets a colour stored later appear without rebuilding the grid.
    ASSERT_EQ(customs->Children().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_FALSE(Swatch(*customs, i).IsShown()) << i;

    // Changed behind the panel's back: the swatches read the settings each time, so index 1 shows
    // at once and index 2 stays hidden.
    CurrentSettings().Player.SavedColours = {ArgbColor(0xFF204080u), ArgbColor(0xFF804020u)};
    EXPECT_TRUE(Swatch(*customs, 1).IsShown());
    EXPECT_FALSE(Swatch(*customs, 2).IsShown());
    EXPECT_EQ(Swatch(*customs, 1).CurrentColour().Argb, 0xFF804020u);

    reported.clear();
    Swatch(*presets, 1).Pressed(PointerInput{});
    EXPECT_EQ(field->GetColour().Argb, 0xFF00FF00u);
    // Pressing the green preset moves the slider too, to green's hue of 1/3.
    EXPECT_NEAR(slider->Value, 1.0f / 3.0f, 1e-4f);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 0xFF00FF00u);
}

TEST_F(ColourChoicePanelTest, TheInitialHueRendersTheFieldForHueZeroThenForIt) {
    std::vector<float> seenBeforeTheHueChange;
    // Attached before the panel exists, so it runs ahead of the panel's own handler and sees the
    // picture that was there before the new hue is drawn.
    slider->ValueChanged.Add(
        [this, &seenBeforeTheHueChange](float) { seenBeforeTheHueChange.push_back(PictureHue()); });
    const ArgbColor initial = ArgbColor::FromHsv(0.5f, 0.6f, 0.7f);
    auto panel = Make(initial);
    EXPECT_NEAR(slider->Value, 0.5f, 1e-3f);
    // Exactly one slider change: the picture is drawn for hue 0 first, and then the slider goes
    // straight to 0.5.
    ASSERT_EQ(seenBeforeTheHueChange.size(), 1u);
    EXPECT_NEAR(seenBeforeTheHueChange[0], 0.0f, 0.01f);
    EXPECT_NEAR(PictureHue(), 0.5f, 0.01f);
    EXPECT_EQ(ready, 1);
    ASSERT_FALSE(reported.empty());
    // Searches the whole list, because setting the initial colour may report more than once and
    // the order is not what matters here.
    EXPECT_NE(std::find(reported.begin(), reported.end(), initial.Argb), reported.end());
}

TEST_F(ColourChoicePanelTest, TheLastTabIsOpenInTheNextChooser) {
    {
        // The first panel is destroyed at the end of this block, so only the static flag can carry
        // the open tab to the next one.
        auto first = Make(ArgbColor(0xFF808080u));
        paletteTab->Activated();
    }
    auto second = Make(ArgbColor(0xFF808080u));
    EXPECT_TRUE(palette->IsShown());
    EXPECT_TRUE(paletteTab->EmphasisCheck());
    mixerTab->Activated();
    EXPECT_TRUE(mixer->IsShown());
}

TEST_F(ColourChoicePanelTest, GridSizesComeFromTheLayout) {
    WidgetLogicSettings values;
    // Two columns and three custom rows give 2 * 3 = 6 custom swatches. The preset rows keep their
    // default of two, so there are four cells for three presets.
    values.Add(std::string(P::ColumnsValue), TextNode(SharedText(std::string("2"))));
    values.Add(std::string(P::CustomRowsValue), TextNode(SharedText(std::string("3"))));
    auto panel = Make(ArgbColor(0xFF808080u), &values);
    EXPECT_EQ(panel->Columns(), 2);
    EXPECT_EQ(customs->Children().size(), 6u);
    EXPECT_EQ(presets->Children().size(), 3u) << "two rows of two, three presets";

    WidgetLogicSettings bad;
    bad.Add(std::string(P::PresetRowsValue), TextNode(SharedText(std::string("two"))));
    try {
        // Text that is not a number throws, and the message ends with the offending text. The
        // fallback of 2 is not used in that case.
        P::GridSize(&bad, P::PresetRowsValue, 2);
        ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()), std::string(P::BadGridSizeText) + "two");
    }
    // Without layout values the fallback is returned.
    EXPECT_EQ(P::GridSize(nullptr, P::ColumnsValue, 8), 8);
}

TEST_F(ColourChoicePanelTest, MissingPartsAndAWrongSwatchTemplate) {
    auto bare = std::make_shared<ContainerWidget>();
    EXPECT_THROW(P(*bare, rules, {}, {}, ArgbColor(0xFF808080u), {}, {}, nullptr), NullReferenceError);

    customs->RemoveChildren();
    // Same id but the wrong type: the lookup succeeds and the cast to a colour block is what
    // throws.
    Child<ClickableControl>(*customs, P::CustomTemplateId);
    EXPECT_THROW(Make(ArgbColor(0xFF808080u)), InvalidCastError);
}

} // namespace ColourChoicePanelTests
} // namespace Veltor::Common
