/*
 * Checks the helpers that tie a settings field, given by name, to a toggle or slider found by id
 * in a panel, and the helper that hides empty settings rows. A binder looks up the field first and
 * the control second. A toggle reads its field at every call, while a slider copies the value once
 * and afterwards writes the field whenever it changes. That difference also decides when a field
 * of the wrong type is reported: at the first read for a toggle, at binding for a slider.
 */
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Settings/GraphicsSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Settings/SettingsBindings.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "../Layout/LayoutTestWidgets.h"
#include "TestSupport/ErrorMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Veltor::Common {
namespace SettingsBindingsTests {

using LayoutTesting::Child;

// Gives each test a fresh panel with one toggle and one slider. The panel is declared first
// because the two controls are added to it by their initialisers.
class SettingsBindingsTest : public ::testing::Test {
protected:
    std::shared_ptr<ContainerWidget> panel = std::make_shared<ContainerWidget>();
    std::shared_ptr<ToggleBoxControl> toggle = Child<ToggleBoxControl>(*panel, "TOGGLE");
    std::shared_ptr<SliderControl> slider = Child<SliderControl>(*panel, "SLIDER");
    GraphicsSettings graphics;
    GameSettings game;
};

TEST_F(SettingsBindingsTest, AMissingFieldBindsNothing) {
    // Cleared first, so that a function found here afterwards could only have come from a binder.
    toggle->CheckedSource = nullptr;
    toggle->Activated = nullptr;
    // The list compiles only while the three binders share one signature.
    const auto binders = {&SettingsBindings::BindToggleToNamedEntry, &SettingsBindings::BindFloatSliderToNamedEntry,
                          &SettingsBindings::BindIntSliderToNamedEntry};
    for (auto bind : binders) {
        try {
            // The control id names nothing either: the field is looked up first.
            bind(*panel, "MISSING", graphics, "NoSuchField");
            FAIL() << "no error";
        } catch (const InvalidOperationError& error) {
            EXPECT_STREQ(error.what(), "GraphicsSettings has no field named NoSuchField");
        }
    }
    EXPECT_FALSE(toggle->CheckedSource);
    EXPECT_FALSE(toggle->Activated);
    EXPECT_EQ(slider->ValueChanged.Count(), 0u);
    // With a field that does exist, the lookup gets as far as the control, and the missing id
    // becomes the error.
    EXPECT_THROW(SettingsBindings::BindToggleToNamedEntry(*panel, "MISSING", graphics, "VSync"), NullReferenceError);
}

TEST_F(SettingsBindingsTest, ToggleShowsAndFlipsItsField) {
    SettingsBindings::BindToggleToNamedEntry(*panel, "TOGGLE", graphics, "VSync");
    EXPECT_TRUE(toggle->CheckedSource());
    graphics.VSync = false;
    EXPECT_FALSE(toggle->CheckedSource()) << "read at every call";
    toggle->Activated();
    EXPECT_TRUE(graphics.VSync);
    toggle->Activated();
    EXPECT_FALSE(graphics.VSync) << "two clicks restore the field";
    // The click negates what the toggle shows, whatever shows it.
    toggle->CheckedSource = [] { return true; };
    toggle->Activated();
    EXPECT_FALSE(graphics.VSync);
}

TEST_F(SettingsBindingsTest, ToggleOnAnotherTypeFailsWhenAsked) {
    // Binding succeeds although the field is not a bool. The cast happens inside the source, so
    // the error appears when the toggle is first asked.
    SettingsBindings::BindToggleToNamedEntry(*panel, "TOGGLE", graphics, "MaxFramerate");
    EXPECT_THROW(toggle->CheckedSource(), InvalidCastError);
}

TEST_F(SettingsBindingsTest, SlidersStartUnclampedAndWriteOnChange) {
    slider->Minimum = 0.5f;
    slider->Maximum = 2.0f;
    // 3 lies above the slider's maximum of 2, and binding must show it as it is instead of
    // clamping it to 2.
    graphics.UIScale = 3.0f;
    int raised = 0;
    // Added before binding, so a change raised by the binder itself would be counted.
    slider->ValueChanged.Add([&raised](float) { ++raised; });
    SettingsBindings::BindFloatSliderToNamedEntry(*panel, "SLIDER", graphics, "UIScale");
    EXPECT_EQ(slider->Value, 3.0f) << "shown unclamped";
    EXPECT_EQ(raised, 0) << "binding raises no change";
    // SetValue raises the change that the binder listens to, which is what carries 1.25 into the
    // field.
    slider->SetValue(1.25f);
    EXPECT_EQ(graphics.UIScale, 1.25f);
    EXPECT_THROW(SettingsBindings::BindFloatSliderToNamedEntry(*panel, "SLIDER", graphics, "MaxFramerate"),
                 InvalidCastError);
}

TEST_F(SettingsBindingsTest, IntSliderTruncatesTowardZero) {
    slider->Minimum = -10.0f;
    slider->Maximum = 10.0f;
    game.EdgeScrollSpeed = 4;
    SettingsBindings::BindIntSliderToNamedEntry(*panel, "SLIDER", game, "EdgeScrollSpeed");
    EXPECT_EQ(slider->Value, 4.0f);
    // The negative values tell truncation from rounding down: -0.7 is stored as 0 and not -1, and
    // -2.5 as -2 and not -3. Likewise 3.99 gives 3, so there is no rounding to nearest either.
    for (auto [moved, stored] : {std::pair{2.9f, 2}, {3.99f, 3}, {-0.7f, 0}, {-0.5f, 0}, {-2.5f, -2}}) {
        slider->SetValue(moved);
        EXPECT_EQ(game.EdgeScrollSpeed, stored) << moved;
    }
    // Neither slider binder converts between number types, so a float field is refused as soon as
    // it is bound.
    EXPECT_THROW(SettingsBindings::BindIntSliderToNamedEntry(*panel, "SLIDER", game, "ZoomSpeed"), InvalidCastError);
}

TEST(SettingsBindingsRows, EmptyRowsDisappearAndTheRestMoveUp) {
    auto area = std::make_shared<ScrollAreaControl>();
    ScrollAreaControl& list = *area;
    // Without outer spacing the rows of height 20 start at 0, 20, 40 and 60, which keeps the
    // expected positions simple.
    list.TopBottomSpacing = 0;
    auto addRow = [&list](int controls, bool visible) {
        auto row = std::make_shared<ContainerWidget>();
        row->Bounds = {0, 0, 100, 20};
        for (int i = 0; i < controls; ++i) {
            auto control = std::make_shared<ContainerWidget>();
            // At most the last control is visible, so a row has to be searched to its end before
            // it counts as empty.
            control->Visible = visible && i == controls - 1;
            row->AddChild(control);
        }
        // The list places a row below the earlier ones as it is added, so the bounds must be set
        // before this call.
        list.AddChild(row);
        return row;
    };
    auto first = addRow(2, true);   // its last control is visible
    auto hidden = addRow(2, false); // every control hidden
    auto bare = addRow(0, true);    // no controls: left alone
    auto last = addRow(1, true);
    ASSERT_EQ(last->Bounds.Y, 60);
    // Hiding the second row closes its gap of 20: the bare row moves from 40 to 20 and the last
    // from 60 to 40. The three rows left make a content height of 60.
    SettingsBindings::HideEmptySettingsRows(list);
    EXPECT_TRUE(first->Visible);
    EXPECT_FALSE(hidden->Visible);
    EXPECT_TRUE(bare->Visible);
    EXPECT_EQ(bare->Bounds.Y, 20);
    EXPECT_EQ(last->Bounds.Y, 40);
    EXPECT_EQ(list.ContentHeight, 60);
}

} // namespace SettingsBindingsTests
} // namespace Veltor::Common
