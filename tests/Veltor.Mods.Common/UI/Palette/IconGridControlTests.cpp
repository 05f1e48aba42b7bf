// The production palette over the palette world's factory queue: its icons
// and scrolling, clicks and hotkeys, touches and the texts of an icon.

#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"

#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/CompactLayoutSwitch.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include "PaletteGridWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace IconGridControlTests {

// Runs a grid over the palette world's factory queue. SetUp builds world and grid but shows
// nothing, so a test can still set rows, columns or texts before it calls Show.
class IconGridControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettingsForTesting();
        InitializeSettings(LaunchArguments());
        const ::Veltor::Testing::MemoryFileSystem texts{
            {"palette.ftl", "palette-ready = READY\npalette-hold = HOLD\n"}};
        const std::vector<std::string> manifest = {"palette.ftl"};
        Localization::Shared().Initialize("en", manifest, texts);
        // World parts and types have to be registered before Start builds the world. The producer
        // key test later fetches this SelectionSet from the world entity.
        t.q.w.worldParts.push_back([] { return std::make_unique<SelectionSet>(); });
        t.q.Type("jeep", 50, 4);
        fonts.Add("tiny-bold");
        // Build1 is the only name given to the grid's HotkeyNames below, so the first icon has a
        // hotkey and the later ones have none.
        t.bindings->Chords["Build1"] = KeyChord(Keycode::Number1, ModifierKeys::None);
        t.bindings->Chords[std::string(IconGridControl::DefaultSelectProducerBinding)] =
            KeyChord(Keycode::P, ModifierKeys::None);
        t.Start();
        grid = std::make_shared<IconGridControl>(t.World(), t.renderer.get());
        grid->HotkeyNames = {"Build1"};
        grid->AddIconCountChanged([this](int32_t from, int32_t to) { counts.emplace_back(from, to); });
    }
    void TearDown() override {
        // Drops the fixture's hold on the grid while the world and renderer it was built with
        // still exist.
        grid.reset();
        // Undoes the layout that the touch test turns on, so it can't reach the tests that run
        // after it.
        ResponsiveLayoutSwitch::Use(false);
        ResetSettingsForTesting();
    }
    // Initialize comes first, then the queue, then a tick that fills the icons. Initialize is
    // where a bad column count is refused.
    void Show() {
        WidgetArgs args;
        grid->Initialize(args);
        grid->SetSource(t.q.queue);
        grid->Tick();
    }
    static PointerInput Pointer(PointerEventKind kind, Int2Pair at, PointerButtons button = PointerButtons::Left,
                                ModifierKeys modifiers = ModifierKeys::None) {
        PointerInput input;
        input.Kind = kind;
        input.Position = at;
        input.Buttons = button;
        input.Modifiers = modifiers;
        return input;
    }
    // Returns a reference into the grid's own icon list. Tests look the icon up again after a grid
    // tick instead of keeping the old reference. An unknown name throws, so a test can't go on
    // with a wrong icon.
    const IconGridIcon& IconOf(const std::string& name) {
        for (const IconGridIcon& icon : grid->Icons())
            if (icon.Name == name) return icon;
        throw KeyNotFoundError(name);
    }
    std::vector<std::string> Issued() {
        std::vector<std::string> texts;
        // The exchange empties the record, so each call tells only of commands issued since the
        // last one. A queued order for five jeeps reads "StartProduction jeep 5 queued".
        for (const CommandRecord& c : std::exchange(t.issued.Issued, {}))
            texts.push_back(c.Name() + " " + c.TargetText().value_or("") + " " + std::to_string(c.ExtraData()) +
                            (c.Queued() ? " queued" : ""));
        return texts;
    }

    Testing::PaletteGridWorld t;
    UiTesting::FakeFonts fonts;
    std::shared_ptr<IconGridControl> grid;
    std::vector<std::pair<int32_t, int32_t>> counts;
};

TEST_F(IconGridControlTest, EveryListedItemGetsAnIconInColumnsAndTheCountEventFollowsChanges) {
    Show();
    ASSERT_EQ(grid->ItemCount(), 7);
    EXPECT_EQ(grid->IconCount(), 7) << "the default rows show everything";
    EXPECT_FALSE(grid->CanScrollDown());
    EXPECT_EQ(grid->Icons()[0].Rect, IntRect(0, 0, 64, 48));
    // Three columns of 64 by 48: index 4 is column 1 of row 1, which puts it at 64, 48.
    EXPECT_EQ(grid->Icons()[4].Rect, IntRect(64, 48, 64, 48));
    EXPECT_NE(grid->Icons()[0].Hotkey, nullptr);
    EXPECT_EQ(grid->Icons()[1].Hotkey, nullptr);
    grid->Tick();
    EXPECT_EQ(counts, (std::vector<std::pair<int32_t, int32_t>>{{0, 7}})) << "an unchanged count is quiet";
    // Taking the source away empties the grid at once, without a tick. The second call finds the
    // count already at zero and raises no event.
    grid->SetSource(nullptr);
    grid->SetSource(nullptr);
    EXPECT_EQ(counts, (std::vector<std::pair<int32_t, int32_t>>{{0, 7}, {7, 0}}));
}

TEST_F(IconGridControlTest, TwoVisibleRowsOfSevenItemsScrollDownOnce) {
    // Seven items in three columns need three rows. Two visible rows show 6 of them and leave
    // exactly one step to scroll.
    grid->VisibleRows = 2;
    Show();
    EXPECT_EQ(grid->IconCount(), 6);
    EXPECT_TRUE(grid->CanScrollDown());
    EXPECT_TRUE(grid->ScrollDown());
    EXPECT_FALSE(grid->CanScrollDown());
    EXPECT_FALSE(grid->ScrollDown());
    // Rebuilds the icons for the new top row without waiting for a tick. Row 1 is full and row 2
    // holds the seventh item, which gives 3 + 1 = 4.
    grid->RebuildIcons();
    EXPECT_EQ(grid->IconCount(), 4) << "rows 1 and 2";
    EXPECT_TRUE(grid->CanScrollUp());
    grid->ScrollToTop();
    EXPECT_FALSE(grid->CanScrollUp());
}

TEST_F(IconGridControlTest, AColumnCountBelowOneIsRefusedWhenTheWidgetLoads) {
    grid->Columns = 0;
    WidgetArgs args;
    try {
        grid->Initialize(args);
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Columns"), std::string::npos) << e.what();
    }
}

TEST_F(IconGridControlTest, ClicksQueueHoldAndCancelWithTheirCounts) {
    Show();
    const IconGridIcon* jeep = &IconOf("jeep");
    // The second argument is the button and the third the modifiers. Without a modifier one item
    // is queued, with 1 five are, and with 4, which is Ctrl, the order is issued without the
    // queued mark.
    grid->HandleIconClick(*jeep, 1, 0);
    grid->HandleIconClick(*jeep, 1, 1);
    grid->HandleIconClick(*jeep, 1, 4);
    EXPECT_EQ(Issued(), (std::vector<std::string>{"StartProduction jeep 1 queued", "StartProduction jeep 5 queued",
                                                  "StartProduction jeep 1"}));
    // Puts the jeeps into the queue directly, so nothing shows up in the issued commands. The grid
    // then ticks and the icon is fetched anew before the next clicks.
    t.q.Order("jeep", 2);
    grid->Tick();
    jeep = &IconOf("jeep");
    grid->HandleIconClick(*jeep, 2, 0);
    grid->HandleIconClick(*jeep, 2, 4);
    // Button 4 cancels as well. With Ctrl both buttons ask for the 2 jeeps that are queued.
    grid->HandleIconClick(*jeep, 4, 4);
    grid->HandleIconClick(IconOf("tank"), 2, 0);
    EXPECT_EQ(Issued(), (std::vector<std::string>{"CancelProduction jeep 1", "CancelProduction jeep 2",
                                                  "CancelProduction jeep 2"}))
        << "nothing spent yet: cancel; Ctrl cancels every item of the queue; an icon without items does nothing";
    // Two world ticks spend part of the first jeep's price. From then on the same click that
    // cancelled before holds the item instead.
    t.q.Tick(2);
    grid->Tick();
    jeep = &IconOf("jeep");
    ASSERT_NE(IconGridControl::QueuedItemsOf(*jeep).front()->PriceLeft(),
              IconGridControl::QueuedItemsOf(*jeep).front()->Price());
    grid->HandleIconClick(*jeep, 2, 0);
    EXPECT_EQ(Issued(), (std::vector<std::string>{"PauseProduction jeep 1"})) << "an item under way is held";
}

TEST_F(IconGridControlTest, AHeldItemResumesAndAFinishedStructureStartsPlacing) {
    // The hut is finished before the grid is shown, so its icon is complete from the first tick
    // on.
    t.Finish("hut");
    Show();
    EXPECT_TRUE(grid->HandleIconClick(IconOf("hut"), 1, 0));
    EXPECT_NE(dynamic_cast<PlacementInputMode*>(t.World().InputMode()), nullptr);
    // Placing begins as a change of the world's input mode. No command goes out until the
    // structure is put somewhere.
    EXPECT_TRUE(Issued().empty());

    t.q.Order("jeep");
    t.q.Send(ProductionQueue::PauseCommand, "jeep", 1);
    grid->Tick();
    // The click that would start a new jeep resumes the held one. The command is the same as for
    // holding, with 0 instead of 1.
    grid->HandleIconClick(IconOf("jeep"), 1, 0);
    EXPECT_EQ(Issued(), (std::vector<std::string>{"PauseProduction jeep 0"}));
}

TEST_F(IconGridControlTest, HotkeysClickWithShiftAndTheProducerKeySelectsOrShowsTheFactory) {
    Show();
    const std::string first(grid->Icons()[0].Name);
    KeyboardInput key;
    key.KeyCode = Keycode::Number1;
    // The chord is bound without modifiers, yet it still matches with Shift down. Shift is passed
    // on to the click, which turns one item into five.
    key.Modifiers = ModifierKeys::Shift;
    EXPECT_TRUE(grid->HandleKey(key));
    key.Kind = KeyInputKind::Up;
    EXPECT_FALSE(grid->HandleKey(key)) << "releases are ignored";
    EXPECT_EQ(Issued(), (std::vector<std::string>{"StartProduction " + first + " 5 queued"}));

    // A fresh input drops the Shift and the release kind left from the steps before.
    key = KeyboardInput{};
    key.KeyCode = Keycode::P;
    SelectionSet& selection = t.World().WorldEntity()->Get<SelectionSet>();
    EXPECT_TRUE(grid->HandleKey(key));
    EXPECT_EQ(selection.Members(), (std::vector<SimEntity*>{t.q.factory.get()}));
    // With the factory already selected the key is still taken, and the selection stays as it was.
    EXPECT_TRUE(grid->HandleKey(key));
    EXPECT_EQ(selection.Members(), (std::vector<SimEntity*>{t.q.factory.get()}));
}

TEST_F(IconGridControlTest, ATouchIsATapWithinTwelvePixelsAndASwipeNeedsAFlatEnoughMove) {
    ResponsiveLayoutSwitch::Use(true);
    ASSERT_TRUE(CompactLayoutSwitch::InUse());
    // The grid hangs in the shared widget root here, so the root is reset at the end of the test.
    WidgetRoot::Instance().Root().AddChild(grid);
    Show();
    std::vector<int32_t> swipes;
    grid->SwipeHandler = [&](int32_t direction) {
        swipes.push_back(direction);
        return true;
    };
    // This point lies in the first icon, which covers 64 by 48 pixels, so a tap clicks that icon.
    const Int2Pair start{20, 20};
    struct Case {
        Int2Pair Move;
        bool Clicks;
        std::vector<int32_t> Swipes;
    };
    // 12 pixels are still a tap, while 13 are neither tap nor swipe. A move of 36 across and 24
    // down is a swipe, but one more pixel down is too steep. Rightward moves report 1 and leftward
    // ones 2.
    const Case cases[] = {
        {{12, 0}, true, {}},   {{13, 0}, false, {}},   {{36, 24}, false, {1}},
        {{36, 25}, false, {}}, {{-40, 0}, false, {2}},
    };
    for (const Case& c : cases) {
        swipes.clear();
        EXPECT_TRUE(grid->HandleMouse(Pointer(PointerEventKind::Down, start)));
        const Int2Pair end{start.X + c.Move.X, start.Y + c.Move.Y};
        grid->HandleMouse(Pointer(PointerEventKind::Move, end));
        grid->HandleMouse(Pointer(PointerEventKind::Up, end));
        EXPECT_EQ(Issued().size(), c.Clicks ? 1u : 0u) << c.Move.X << "," << c.Move.Y;
        EXPECT_EQ(swipes, c.Swipes) << c.Move.X << "," << c.Move.Y;
        // The release has to give the focus back whatever the touch turned out to be, or the next
        // case would not start afresh.
        EXPECT_FALSE(grid->HasMouseFocus());
    }
    WidgetRoot::Instance().Reset();
}

TEST_F(IconGridControlTest, TheTextsOfAnIconFollowItsFirstItem) {
    // These are keys of the palette.ftl text from SetUp, so the statuses below read READY and
    // HOLD.
    grid->ReadyText = "palette-ready";
    grid->HoldText = "palette-hold";
    Show();
    EXPECT_FALSE(grid->TextsOf(IconOf("jeep"), 0).Status.has_value());
    t.q.Order("jeep", 2);
    // One world tick puts the first jeep under way, and its icon then has a status. Before the
    // order there was none.
    t.q.Tick();
    grid->Tick();
    IconGridControl::IconTexts texts = grid->TextsOf(IconOf("jeep"), 0);
    ASSERT_TRUE(texts.Status.has_value());
    EXPECT_EQ(texts.Count, "2") << "the time of the item under way and the count";
    t.q.Send(ProductionQueue::PauseCommand, "jeep", 1);
    grid->Tick();
    EXPECT_EQ(grid->TextsOf(IconOf("jeep"), 0).Status, "HOLD");

    // Cancels both jeeps, the held one included, so the queue is free to finish the hut.
    t.q.Send(ProductionQueue::CancelCommand, "jeep", 2);
    t.Finish("hut");
    grid->Tick();
    t.World().SetTimestep(40);
    // At 40 ms a frame this is the first whole frame past the end of the visible phase. With a
    // phase of 400 ms it would be frame 11, at 440 ms.
    const int32_t blinkFrame = IconGridControl::BlinkMilliseconds / 40 + 1; // the second phase
    // The colours are above the largest signed 32-bit value and turn negative in the pair. The
    // cast to uint32_t below gives the same bits back.
    const std::pair<int32_t, int32_t> colours[] = {{1, 0xFFFFD700}, {0, 0xFFFFFFFF}};
    for (const auto& [style, colour] : colours) {
        // In the second phase style 1 gives the ready colour and style 0 white, while style 2
        // shows no text at all.
        grid->ReadyTextStyle = style;
        texts = grid->TextsOf(IconOf("hut"), blinkFrame);
        EXPECT_EQ(texts.Status, "READY");
        EXPECT_EQ(texts.StatusColour, ArgbColor(static_cast<uint32_t>(colour)));
    }
    grid->ReadyTextStyle = 2;
    EXPECT_FALSE(grid->TextsOf(IconOf("hut"), blinkFrame).Status.has_value()) << "blinks off";
    EXPECT_EQ(grid->TextsOf(IconOf("hut"), 0).Status, "READY");
}

// The world ticks between two ticks of the grid: a queue that grew (and so
// moved its items) or lost its producer is read as it is now by the clicks
// and the drawing that come before the grid's next tick.
TEST_F(IconGridControlTest, ClicksAndDrawingBetweenTwoGridTicksReadTheQueueAsTheWorldLeftIt) {
    grid->ReadyText = "palette-ready";
    grid->HoldText = "palette-hold";
    Show();
    UiTesting::RecordingDrawTarget target;
    const UiTesting::FakeFace& font = *fonts.faces.at("tiny-bold");
    t.q.Order("jeep");
    grid->Tick();
    // The grid last ticked with one jeep queued. Forty more arrive without a grid tick, so a count
    // kept from that tick would read 1 instead of 41.
    t.q.Order("jeep", 40);
    t.q.Tick(2);
    ASSERT_EQ(t.q.Names().size(), 41u);

    // This reference is used right up to the grid's last tick in this test, so no grid tick may
    // come before that.
    const IconGridIcon& jeep = IconOf("jeep");
    EXPECT_EQ(IconGridControl::QueuedItemsOf(jeep).size(), 41u);
    EXPECT_EQ(grid->TextsOf(jeep, 0).Count, "41");
    grid->DrawPassA();
    EXPECT_TRUE(std::any_of(font.draws.begin(), font.draws.end(), [](const auto& d) { return d.Text == "41"; }));
    // The two world ticks above put the first jeep under way, so this click holds it.
    grid->HandleIconClick(jeep, 2, 0);
    grid->HandleIconClick(jeep, 4, 4);
    EXPECT_EQ(Issued(), (std::vector<std::string>{"PauseProduction jeep 1", "CancelProduction jeep 41"}))
        << "the item under way is held; Ctrl cancels the 41 there are now";

    // Each step takes away one hold on the factory: the world's at the tick, the presenter's at
    // its next frame, then the two kept by the fixture.
    t.q.factory->Destroy();
    t.q.Tick();
    t.renderer->TickRender(); // the presenter lets go of what left the world, as before each frame
    std::erase(t.q.w.kept, t.q.factory);
    // Taken while the factory still exists. If some owner were left, the pointer would not expire
    // and the checks after it would prove nothing.
    const std::weak_ptr<SimEntity> producer = t.q.factory;
    t.q.factory.reset();
    // The queue is part of the factory, so this plain pointer must not outlive it.
    t.q.queue = nullptr;
    ASSERT_TRUE(producer.expired()) << "the world let the factory go";
    EXPECT_EQ(grid->Source(), nullptr);
    EXPECT_TRUE(IconGridControl::QueuedItemsOf(jeep).empty());
    // The click is still taken, although there's no queue left to order from. The icon itself
    // stays until the grid's next tick.
    EXPECT_TRUE(grid->HandleIconClick(jeep, 1, 0));
    EXPECT_TRUE(Issued().empty());
    grid->DrawPassA();
    grid->Tick();
    EXPECT_EQ(grid->IconCount(), 0);
}

TEST(IconGridHelpersTest, ScaleToFitNeverEnlargesAndTheMatchSearchStepsBothWays) {
    struct Case {
        float Width, Height, Scale;
    };
    // 128 wide into 64 gives 0.5, and 96 high into 48 gives 0.5, so the tighter side decides.
    // Smaller pictures keep scale 1, and so do zero or negative sizes.
    const Case cases[] = {{32, 24, 1.0f}, {128, 48, 0.5f}, {64, 96, 0.5f}, {0, 24, 1.0f}, {-1, -1, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(IconGridControl::ScaleToFit(c.Width, c.Height, 64, 48), c.Scale) << c.Width << "x" << c.Height;
    const auto even = [](int32_t i) { return i % 2 == 0; };
    // From index 1 the direction 2 steps forward to 2, and 1 steps back to 0. From the last index
    // forward there is no match and no wrap, hence -1.
    EXPECT_EQ(IconGridControl::FindNextMatchingIndex(1, 5, even, 2), 2);
    EXPECT_EQ(IconGridControl::FindNextMatchingIndex(1, 5, even, 1), 0);
    EXPECT_EQ(IconGridControl::FindNextMatchingIndex(4, 5, even, 2), -1);
    // The visible phase ends exactly at 400 ms.
    EXPECT_TRUE(IconGridControl::BlinkVisible(true, 399));
    EXPECT_FALSE(IconGridControl::BlinkVisible(true, 400));
    // With false as the second argument the text stays visible at 400 ms, where BlinkVisible with
    // true hides it.
    EXPECT_TRUE(IconGridControl::BlinkVisibleOr(true, false, 400));
}

} // namespace IconGridControlTests
} // namespace Veltor::Common
