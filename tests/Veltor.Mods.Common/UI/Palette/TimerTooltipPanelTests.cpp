/*
 * Tests a tooltip panel that arranges name, hotkey, time and description labels for a charge
 * timer. The fixture ticks a small world until the timer has a known remainder, builds the label
 * widgets with a fake font, and gives the panel a callback that supplies the icon while one is
 * shown. The tests change the icon, the timer or the screen, fire the host's draw callback, and
 * then read label texts and bounds. The font's measure counter tells whether a draw worked the
 * layout out again.
 */
#include "Veltor.Game/Application/Display/DisplayMetrics.h"
#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Mods.Common/Abilities/ChargeTimer.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Palette/ChargeTimerPaletteControl.h"
#include "Veltor.Mods.Common/UI/Layout/CurrentScreen.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Palette/TimerTooltipPanel.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Mods.Common/Abilities/ChargeWorld.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {
namespace TimerTooltipPanelTests {

using LayoutTesting::Child;

// The answer is fixed, so in the test that installs it only the screen size changes from case to
// case.
class CompactOn final : public CompactLayoutSwitch {
public:
    bool CompactLayoutInUse() const override { return true; }
};

// A charge of 4500 ticks at 40 ms a tick, run down to 1500 ticks (60 s of
// 180 s); every character is one unit wide, lines 10 high. The widget is
// 30 high as laid out, the time label sits at X 10.
class TimerTooltipTest : public ::testing::Test {
protected:
    TimerTooltipTest() {
        const std::vector<std::string> translations = {"timer.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
        t.ability->ChargeTicks = 4500;
        t.ability->Name = "Strike";
        t.ability->Description = "Hits hard";
        t.Start();
        t.Caster();
        t.World().SetTimestep(40);
        // Remaining counts hundredths of a tick: 150000 is 1500 ticks, or 60 s at 40 ms. From 4500
        // ticks the loop needs about 3000 turns; the cap of 5000 ends it if the timer does not
        // appear, which the first test's assertions then report.
        for (int i = 0; i < 5000 && (t.Timer() == nullptr || t.Timer()->Remaining() > 150000); ++i) t.Tick();
        widget->Bounds = {0, 0, 200, 30};
        // The order of this list fixes the indices used with labels and Text. The time label's X
        // of 10 comes back in the expected widths as the gap in front of the time.
        for (auto [id, bounds] : {std::pair{TimerTooltipPanel::NameLabelId, IntRect{4, 0, 0, 10}},
                                  std::pair{TimerTooltipPanel::HotkeyLabelId, IntRect{0, 0, 0, 10}},
                                  std::pair{TimerTooltipPanel::TimeLabelId, IntRect{10, 0, 0, 10}},
                                  std::pair{TimerTooltipPanel::DescriptionLabelId, IntRect{4, 20, 100, 10}}}) {
            auto label = Child<TextLabelControl>(*widget, id, bounds);
            label->FontName = "F";
            labels.push_back(label);
        }
        icon.Entry = t.Timer();
        // The callback reads shown and icon at each call, so a test can change either one after
        // the panel exists.
        panel = std::make_unique<TimerTooltipPanel>(
            *widget, host, [this] { return shown ? std::optional(icon) : std::nullopt; }, t.World());
    }
    // The body runs before the members are destroyed, so the switch is taken out while compact
    // still exists, and no later test meets this test's switch or screen.
    ~TimerTooltipTest() override {
        CompactLayoutSwitch::Install(nullptr);
        TimerTooltipPanel::SetScreenSource(nullptr);
    }
    std::string Text(int i) const { return labels[i]->TextSource().value_or("-"); }
    void UseScreen(int32_t width, int32_t height) {
        // The size is captured by value because the source is called after this function has
        // returned.
        TimerTooltipPanel::SetScreenSource([width, height] {
            return CurrentScreen{{width, height}, DisplayMetrics({width, height}, {width, height}, {})};
        });
    }

    Veltor::Testing::MemoryFileSystem texts{{"timer.ftl", "unused = x\n"}};
    ChargeWorld t;
    UiTesting::FakeFonts fonts;
    UiTesting::FakeFace& face = fonts.Add("F");
    TooltipHostControl host;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::vector<std::shared_ptr<TextLabelControl>> labels; // name, hotkey, time, description
    ChargeTimerPaletteIcon icon;
    bool shown = true;
    CompactOn compact;
    // Declared last so that it is destroyed first, ahead of the widget, host and world it was
    // built from.
    std::unique_ptr<TimerTooltipPanel> panel;
};

TEST_F(TimerTooltipTest, ShowsTheTimesAndRefreshesOncePerSecond) {
    ASSERT_NE(t.Timer(), nullptr);
    ASSERT_EQ(t.Timer()->Remaining(), 150000);
    EXPECT_TRUE(widget->IsShown());
    host.DrawCallback();
    const std::string time = FormatClockText(60, false) + " / " + FormatClockText(180, false);
    EXPECT_EQ(Text(0), "Strike");
    EXPECT_EQ(Text(2), time);
    EXPECT_EQ(Text(3), "Hits hard");
    EXPECT_FALSE(labels[1]->IsShown()) << "no hotkey";
    // Name of 6, gap of 10, then the time. With n characters of time the widget is n + 24 wide:
    // the name runs from 4 to 10, the time from 20 to n + 20, and 4 remain on the right. The
    // description's 9 is narrower and does not count.
    const int32_t line = 6 + static_cast<int32_t>(time.size()) + 10;
    EXPECT_EQ(widget->Bounds.Width, std::max(9, line) + 8);
    EXPECT_EQ(widget->Bounds.Height, 30 + 10);
    EXPECT_EQ(labels[2]->Bounds.X, widget->Bounds.Width - static_cast<int32_t>(time.size()) - 4);
    EXPECT_EQ(labels[3]->Bounds, IntRect(4, 20, 100, 10));

    EXPECT_EQ(labels[2]->TextColourSource(), ArgbColor(0xFFFFFFFFu));
    t.Timer()->SetActive(false);
    EXPECT_EQ(labels[2]->TextColourSource(), ArgbColor(0xFFFF0000u)) << "inactive: red";
    t.Timer()->SetActive(true);

    // Texts are measured when the layout is worked out, so an unchanged count means that the draw
    // kept the last one.
    const int measured = face.measures;
    host.DrawCallback();
    EXPECT_EQ(face.measures, measured) << "nothing shown changed";
    // 25 ticks of 40 ms are 1000 ms, just enough to turn 60 into 59.
    t.Tick(25);
    host.DrawCallback();
    EXPECT_GT(face.measures, measured) << "a second later";
    EXPECT_EQ(Text(2), FormatClockText(59, false) + " / " + FormatClockText(180, false));

    shown = false;
    EXPECT_FALSE(widget->IsShown());
    EXPECT_EQ(labels[2]->TextColourSource(), ArgbColor(0xFFFFFFFFu));
    const int before = face.measures;
    host.DrawCallback();
    EXPECT_EQ(face.measures, before);
}

TEST_F(TimerTooltipTest, AHotkeySitsAfterTheName) {
    const KeyChord key(Keycode::A, ModifierKeys::Ctrl);
    icon.Hotkey = KeyChordRef([key] { return key; });
    host.DrawCallback();
    const std::string text = "(" + KeyChordDisplayText(key) + ")";
    EXPECT_TRUE(labels[1]->IsShown());
    EXPECT_EQ(Text(1), text);
    // The name starts at 4 and ends at 10, which leaves 4 free before the hotkey at 14.
    EXPECT_EQ(labels[1]->Bounds.X, 6 + 8);
    const std::string time = FormatClockText(60, false) + " / " + FormatClockText(180, false);
    // The hotkey adds its own width and 8 to the line; the last 10 and 8 are the gap before the
    // time and the two margins, as without a hotkey.
    EXPECT_EQ(widget->Bounds.Width,
              6 + static_cast<int32_t>(time.size()) + static_cast<int32_t>(text.size()) + 8 + 10 + 8);
}

TEST_F(TimerTooltipTest, CompactScreensCutTheTimeFirstThenTheHotkey) {
    CompactLayoutSwitch::Install(&compact);
    icon.Hotkey = KeyChordRef([] { return KeyChord(Keycode::A, ModifierKeys::Ctrl); });
    struct Case {
        int32_t width;
        bool hotkey;
    };
    // 400: everything fits; 40: 24 left after the margin, 16 for the texts;
    // 10: the least room, 1.
    for (const Case c : {Case{400, true}, Case{40, false}, Case{10, false}}) {
        SCOPED_TRACE(c.width);
        UseScreen(c.width, 300);
        host.DrawCallback();
        const int32_t available = std::max(1, c.width - 16);
        const int32_t room = std::max(1, available - 8);
        EXPECT_LE(widget->Bounds.Width, available);
        EXPECT_EQ(labels[3]->Bounds.Width, room);
        EXPECT_EQ(labels[1]->IsShown(), c.hotkey);
        const int32_t time = face.Measure(Text(2)).X;
        // With a room of 16 the time may take up to 8; with a room of 1 nothing is left for it and
        // it has to go.
        EXPECT_LE(time, std::max(0, room - 8)) << "the time keeps room for the name";
        EXPECT_LE(face.Measure(Text(0)).X, std::max(1, room - time - (time > 0 ? 4 : 0)));
        if (c.width == 400) {
            EXPECT_EQ(Text(0), "Strike");
            EXPECT_EQ(Text(2), FormatClockText(60, false) + " / " + FormatClockText(180, false));
        }
    }

    // Read after the loop, because the checks in the loop measure texts themselves.
    const int measured = face.measures;
    host.DrawCallback();
    EXPECT_EQ(face.measures, measured) << "the same screen";
    UseScreen(300, 10);
    host.DrawCallback();
    EXPECT_GT(face.measures, measured) << "a new screen size, the same timer and seconds";
    EXPECT_LE(widget->Bounds.Height, 1) << "no room below the margin";
}

} // namespace TimerTooltipPanelTests
} // namespace Veltor::Common::Testing
