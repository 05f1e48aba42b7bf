/*
 * Checks when a tooltip host shows a tooltip, which request may hide it and where it is placed.
 * ShowTooltip only stores a template id and arguments; the widget is built by the loader once the
 * host is asked whether it is shown and the pointer has rested long enough. Pointer moves go
 * through the shared WidgetRoot and time comes from a manual clock, so each test sets both
 * exactly. The tests therefore move the pointer, show, advance the clock and ask IsShown before
 * they look at the widget.
 */
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Threading/MillisecondClock.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include <gtest/gtest.h>

#include <any>

namespace Veltor::Common {
namespace TooltipHostControlTests {

// Builds a plain widget (one that can take the hover) of the template's
// size ("tip-WxH") under the parent and keeps the arguments it was given.
class SizedLoader final : public WidgetLoader {
public:
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        ids.emplace_back(id);
        lastArguments = args;
        auto widget = std::make_shared<WidgetNode>();
        const auto x = id.find('x');
        // For "tip-50x30" the 'x' is at 6, so the width is the two characters from 4 on and the
        // height is the rest. The prefix must be four characters without an 'x'; an id without
        // numbers makes stoi throw.
        widget->Bounds =
            IntRect(0, 0, std::stoi(std::string(id.substr(4, x - 4))), std::stoi(std::string(id.substr(x + 1))));
        if (parent != nullptr) parent->AddChild(widget);
        return widget;
    }
    std::vector<std::string> ids;
    WidgetArgs lastArguments;
};

// In force for as long as the object lives, so a test limits the compact layout to a scope.
class CompactOn final : public CompactLayoutSwitch {
public:
    CompactOn() { Install(this); }
    ~CompactOn() override { Install(nullptr); }
    bool CompactLayoutInUse() const override { return true; }
};

class TooltipHostTest : public ::testing::Test {
protected:
    TooltipHostTest() {
        // The root is a single instance shared by the tests, so whatever an earlier one left in it
        // is dropped before this setup.
        root.Reset();
        root.SetClock(clock);
        root.SetLoader(&loader);
        root.SetLayoutWindowSize({800, 600});
        root.Root().AddChild(host);
    }
    // Runs before the members are destroyed, so the root is reset while the loader and the clock
    // it was given still exist.
    ~TooltipHostTest() override { root.Reset(); }

    void MoveTo(int32_t x, int32_t y) {
        PointerInput move;
        move.Kind = PointerEventKind::Move;
        move.Position = {x, y};
        root.HandleMouseInput(move);
    }
    WidgetArgs ArgsWith(int value) {
        WidgetArgs args;
        args.Set("value", value);
        return args;
    }

    WidgetRoot& root = WidgetRoot::Instance();
    ManualMillisecondClock clock{5000};
    SizedLoader loader;
    std::shared_ptr<TooltipHostControl> host = std::make_shared<TooltipHostControl>();
};

TEST_F(TooltipHostTest, IdsStartAtOneAndOnlyTheCurrentIdHides) {
    // With nothing shown this does nothing and uses up no id.
    host->HideCurrent();
    EXPECT_EQ(host->CurrentId(), 0);
    EXPECT_EQ(host->ShowTooltip("tip-10x10", ArgsWith(1)), 1);
    host->HideTooltip(7);
    EXPECT_EQ(host->TemplateId(), "tip-10x10");
    EXPECT_EQ(host->ShowTooltip("tip-20x10", ArgsWith(2)), 2);
    // The id of a replaced tooltip no longer counts, so a late hide from its owner cannot remove
    // the newer one.
    host->HideTooltip(1);
    EXPECT_EQ(host->TemplateId(), "tip-20x10");
    host->DrawCallback = [] {};
    host->HideTooltip(2);
    EXPECT_FALSE(host->TemplateId().has_value());
    // Hiding twice is harmless, and hiding does not turn the counter back: the next tooltip gets
    // 3, so an old id cannot match it.
    host->HideTooltip(2);
    EXPECT_EQ(host->CurrentId(), 2);
    EXPECT_EQ(host->ShowTooltip("tip-10x10", {}), 3);
}

TEST_F(TooltipHostTest, TheWidgetIsBuiltOnlyAfterThePointerRestedMoreThanTheDelay) {
    MoveTo(100, 100);
    host->ShowTooltip("tip-30x10", ArgsWith(7));
    EXPECT_EQ(host->TooltipWidget(), nullptr);
    // Exactly 200 is not enough; the rest has to be longer than the delay, so one more unit of
    // time makes the difference.
    clock.Advance(200);
    EXPECT_FALSE(host->IsShown());
    EXPECT_TRUE(loader.ids.empty());
    clock.Advance(1);
    // Asking is what builds the widget, so this has to come before the checks on it. Asking again
    // below loads nothing more.
    EXPECT_TRUE(host->IsShown());
    ASSERT_NE(host->TooltipWidget(), nullptr);
    EXPECT_EQ(host->Children().size(), 1u);
    // The stored arguments and the host itself.
    EXPECT_EQ(std::any_cast<int>(*loader.lastArguments.Find("value")), 7);
    // The cast needs the exact stored type, so the host has to be passed as a plain
    // TooltipHostControl pointer.
    EXPECT_EQ(std::any_cast<TooltipHostControl*>(*loader.lastArguments.Find(TooltipHostControl::HostArgument)),
              host.get());
    EXPECT_TRUE(host->IsShown());
    EXPECT_EQ(loader.ids.size(), 1u);

    // A move hides it; the widget stays until the pointer rests again.
    MoveTo(101, 100);
    EXPECT_FALSE(host->IsShown());
    EXPECT_NE(host->TooltipWidget(), nullptr);

    // A new tooltip drops the old widget at once.
    host->ShowTooltip("tip-40x10", {});
    EXPECT_EQ(host->TooltipWidget(), nullptr);
    EXPECT_TRUE(host->Children().empty());
    clock.Advance(201);
    EXPECT_TRUE(host->IsShown());
    EXPECT_EQ(loader.ids.back(), "tip-40x10");
}

TEST_F(TooltipHostTest, HidingClearsTheWidgetAndTheDrawCallback) {
    int draws = 0;
    host->ShowTooltip("tip-10x10", {});
    clock.Advance(500);
    ASSERT_TRUE(host->IsShown());
    // Each draw pass calls it once. After the hide a second pass leaves the count at 1, which
    // shows that the callback was dropped along with the widget.
    host->DrawCallback = [&] { ++draws; };
    root.DrawPassAAll();
    EXPECT_EQ(draws, 1);
    host->HideCurrent();
    EXPECT_TRUE(host->Children().empty());
    root.DrawPassAAll();
    EXPECT_EQ(draws, 1);
    // Nothing pending: the host may show, but builds nothing.
    EXPECT_TRUE(host->IsShown());
    EXPECT_EQ(host->TooltipWidget(), nullptr);
}

TEST_F(TooltipHostTest, ThePointerIsNeverTakenNorTheHoverStolen) {
    auto button = std::make_shared<WidgetNode>();
    button->Bounds = IntRect(0, 0, 800, 600);
    root.Root().AddChild(button);
    // Adding the host again puts it after the button among the children. Otherwise the button,
    // which fills the window, would come later and could win the hover for that reason alone.
    root.Root().RemoveChild(host.get());
    root.Root().AddChild(host);
    // The tooltip covers the whole window with a widget that can take the hover, so the button is
    // found only if the host keeps its children out of it.
    host->ShowTooltip("tip-800x600", {});
    clock.Advance(500);
    ASSERT_TRUE(host->IsShown());
    EXPECT_FALSE(host->HitTest({10, 10}));
    MoveTo(10, 10);
    EXPECT_EQ(root.Hovered(), button.get());
}

TEST_F(TooltipHostTest, BesideThePointerMovedLeftAtTheEdgeAndAboveAtTheBottom) {
    struct Case {
        Int2Pair pointer;
        std::string tip;
        bool doubled;
        Int2Pair origin;
    };
    // The usual origin is 20 below the pointer, or 40 when doubled. At the right edge 780 + 50
    // passes 800, so X becomes 800 - 50 = 750. At the bottom 570 + 20 + 30 passes 600, so Y
    // becomes 570 - 5 - 30 = 535, or 530 with the gap doubled to 10. The last tip is too large
    // both ways: 800 - 900 = -100 and 10 - 5 - 700 = -695.
    const Case cases[] = {
        {{100, 100}, "tip-50x30", false, {100, 120}},
        {{100, 100}, "tip-50x30", true, {100, 140}},
        {{780, 100}, "tip-50x30", false, {750, 120}},
        {{100, 570}, "tip-50x30", false, {100, 535}},
        {{100, 570}, "tip-50x30", true, {100, 530}},
        // Nothing moves a tooltip that leaves at the left or top.
        {{100, 10}, "tip-900x700", false, {-100, -695}},
    };
    // The settings are shared as well, so they are made anew before the first use and cleared
    // again at the end.
    ResetSettingsForTesting();
    InitializeSettings(LaunchArguments());
    for (const Case& c : cases) {
        CurrentSettings().Graphics.DoublesDistances = c.doubled;
        // A new host has no widget yet, so the first origin is the plain offset with no correction
        // at the edges, even for the pointer at 570.
        host = std::make_shared<TooltipHostControl>();
        MoveTo(c.pointer.X, c.pointer.Y);
        EXPECT_EQ(host->ChildOrigin(), Int2Pair(c.pointer.X, c.pointer.Y + (c.doubled ? 40 : 20))) << c.tip;
        host->ShowTooltip(c.tip, {});
        clock.Advance(201);
        ASSERT_TRUE(host->IsShowing());
        EXPECT_EQ(host->ChildOrigin(), c.origin) << c.pointer.X << "," << c.pointer.Y << " " << c.tip;
    }
    // The responsive layout holds it inside the screen.
    CompactOn compact;
    CurrentSettings().Graphics.DoublesDistances = false;
    // The host of the last case is still showing its 900 by 700 tip, so the origin held inside the
    // screen replaces (-100, -695).
    EXPECT_EQ(host->ChildOrigin(), Int2Pair(0, 0));
    ResetSettingsForTesting();
}

} // namespace TooltipHostControlTests
} // namespace Veltor::Common
