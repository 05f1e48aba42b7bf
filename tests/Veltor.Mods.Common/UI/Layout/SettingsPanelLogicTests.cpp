/*
 * Drives SettingsPanelLogic against a small hand-built window and checks tabs, pages, restart and
 * reset prompts, saving, closing and the responsive layout. The fixture builds the widget tree,
 * passes panel keys and a tab stride as arguments, and replaces the outside services with lambdas
 * that record calls in fixture members. Page contents come from a fake loader that hands its
 * restart and reset answers to the window through the registration callback. Tests change the
 * recorded state between steps, so the order of clicks, prompts and counter checks matters. The
 * responsive tests must turn the layout switch on before the logic is built.
 */
#include "Veltor.Game/Application/Display/DisplayState.h"
#include "Veltor.Game/Application/Display/SafeAreaInsets.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetLoader.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPageScaling.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsPanelLogic.h"
#include "Veltor.Mods.Common/UI/Layout/SettingsSpecialPage.h"
#include "Veltor.Mods.Common/UI/Layout/SidePanelLayout.h"
#include "Veltor.Mods.Common/UI/Layout/WidgetEntries.h"
#include "Veltor.Mods.Common/UI/ResponsiveLayoutSwitch.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "../../../Veltor.Game/Graphics/RendererFixture.h"
#include "LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace SettingsPanelLogicTests {

using LayoutTesting::Child;
using Ids = SettingsWindowIds;

// Builds each panel's page: a list of rows (a row with one small control,
// a spacer, a mouse-only and a touch-only row), or the music page's parts,
// and registers the tab through the window's callback.
class PanelLoader final : public WidgetLoader {
public:
    // Everything is attached directly to the parent, and the same rows are built for each key, so
    // pages differ only by the extra parts of the special page. Rows go into the scroll area in a
    // fixed order that the compact test relies on by index: ROW, SPACER, mouse row, touch row.
    std::shared_ptr<WidgetNode> LoadWidget(std::string_view id, WidgetNode* parent, WidgetArgs& args) override {
        const std::string key(id);
        auto scroll = Child<ScrollAreaControl>(*parent, SettingsPageIds::ScrollArea, {0, 0, 500, 300});
        auto row = Child(*scroll, "ROW", {0, 0, 476, 40});
        auto cell = Child(*row, "CELL", {0, 0, 200, 40});
        // The height of 24 inside a row of 40 is what the responsive test measures: the row is
        // expected to grow to 48, a factor of 1.2.
        Child<ClickableControl>(*cell, "BUTTON", {10, 8, 100, 24});
        // The design height is zero, so the height of 8 expected later can only come from the
        // responsive pass.
        Child(*scroll, "SPACER", {3, 50, 476, 0});
        Child<ClickableControl>(*Child(*scroll, "MOUSE_SCROLL_ROW", {0, 60, 476, 40}), "M");
        Child<ClickableControl>(*Child(*scroll, "TOUCH_SCROLL_ROW", {0, 100, 476, 40}), "T");
        // These parts are added to the page itself, not to the scroll area. A page under another
        // key lacks them, which the compact test uses to provoke an error.
        if (key == SettingsPageIds::SpecialPage) {
            for (std::string_view part :
                 {SettingsPageIds::TitleLabel, SettingsPageIds::TitleControl, SettingsPageIds::SecondLabel,
                  SettingsPageIds::SecondControl, SettingsPageIds::NowPlaying, SettingsPageIds::ThirdButton})
                Child(*parent, part);
        }
        // The cast needs the argument to hold exactly a RegisterTab; another stored type would
        // throw std::bad_any_cast.
        const auto& registerTab =
            std::any_cast<const SettingsPanelLogic::RegisterTab&>(*args.Find(std::string(Ids::RegisterTabArgument)));
        // Each outer lambda takes the page and returns the action to run later. The restart action
        // looks its key up only when called, so a test can change the answer after the window is
        // built; a key that was never set reads as false. Both capture this, so the loader must
        // outlive the logic.
        registerTab(
            key, "label-" + key, [this, key](WidgetNode&) { return [this, key] { return restart[key]; }; },
            [this, key](WidgetNode&) { return [this, key] { resets.push_back(key); }; });
        // The widgets already hang under the parent, so there is no separate root to return.
        return nullptr;
    }

    std::map<std::string, bool> restart;
    std::vector<std::string> resets;
};

// Holds the loader, the recorded service calls and the counters that the lambdas write through
// this. The logic objects are locals of the test bodies, so they are destroyed before the members
// they point back to. Counters are not reset within a test, so later expectations in the same test
// are running totals.
class SettingsWindowTest : public Veltor::Testing::RendererTest {
protected:
    // Prepares the state the window reads while it is being built: window size, view metrics, page
    // loader and translations. All of it has to be in place before Make runs.
    void SetUp() override {
        RendererTest::SetUp();
        MakeRenderer();
        // A wide window is the starting size; the responsive test later swaps the two numbers to
        // imitate a rotation.
        Window().pixelSize = {1180, 720};
        DisplayState::SetViewMetrics({0, 0}, SafeAreaInsets::Zero);
        WidgetRoot::Instance().SetLoader(&loader);
        const std::vector<std::string> translations = {"settings.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
    }
    // The layout switch and the widget loader are reached through static calls and would carry
    // over into the next test. The loader pointer is cleared here because it points at a member of
    // the fixture that is about to be destroyed.
    void TearDown() override {
        ResponsiveLayoutSwitch::Use(false);
        WidgetRoot::Instance().SetLoader(nullptr);
        RendererTest::TearDown();
    }

    // Builds the design tree with one template for tabs and one for pages. The logic changes the
    // tree it is given, for example by taking the tab template out of the strip, so each logic
    // needs a new tree, and the caller must keep the returned root alive while using it.
    static std::shared_ptr<ContainerWidget> BuildWindow() {
        auto root = std::make_shared<ContainerWidget>();
        root->Bounds = {0, 0, 640, 480};
        auto pages = Child(*root, Ids::PagesContainer, {0, 0, 600, 400});
        Child(*pages, Ids::PageTemplate, {10, 40, 500, 300});
        auto tabs = Child(*root, Ids::TabContainer, {0, 0, 100, 300});
        Child<ClickableControl>(*tabs, Ids::TabTemplate, {5, 5, 90, 30});
        Child<TextLabelControl>(*root, Ids::Title);
        Child<ClickableControl>(*root, Ids::BackButton);
        Child<ClickableControl>(*root, Ids::ResetButton);
        return root;
    }

    SettingsWindowServices Services() {
        SettingsWindowServices s;
        s.RunningContentId = []() -> std::optional<std::string> { return "tesk"; };
        // Reads the member at call time, so clearing installed also affects a logic built earlier.
        s.IsInstalled = [this](const std::string&) { return installed; };
        // Nothing is switched here. The failure callback is kept so that a test can fire it later
        // and play a failed restart.
        s.SwitchContent = [this](const std::string& id, bool relaunch, std::function<void()> onFailure) {
            switched.push_back(id);
            EXPECT_FALSE(relaunch);
            switchFailure = std::move(onFailure);
        };
        s.ShowDialog = [this](const SettingsDialogRequest& r) { dialogs.push_back(r); };
        s.SaveSettings = [this] { ++saves; };
        s.CloseWindow = [this] { ++closes; };
        return s;
    }

    // Packs the keys into the argument form the logic parses: a stride written as text and a list
    // of panels whose values are title keys such as title-B. The settings object is a local that
    // dies when Make returns, so the pointer is good only during construction.
    std::unique_ptr<SettingsPanelLogic> Make(WidgetNode& root, const std::vector<std::string>& keys,
                                             std::string stride = "0, 35") {
        std::vector<TextEntry> panels;
        for (const std::string& key : keys) panels.emplace_back(key, "title-" + key, SharedText());
        WidgetLogicSettings arguments;
        arguments.Set(std::string(Ids::TabOffsetKey), TextNode(SharedText(stride)));
        arguments.Set(std::string(Ids::PanelsKey), TextNode(SharedText(), std::move(panels)));
        return std::make_unique<SettingsPanelLogic>(
            root, [this] { ++exits; }, &arguments, Services());
    }

    // Flattens the tree into one list, root included, in walk order. Two lists compare equal only
    // if the trees have the same number of widgets with the same bounds in the same order.
    static std::vector<IntRect> AllBounds(WidgetNode& root) {
        std::vector<IntRect> bounds;
        for (WidgetNode* widget : EnumerateEntries(root)) bounds.push_back(widget->Bounds);
        return bounds;
    }

    // Only panel B has texts, so the tests that check translated labels and titles use B.
    Veltor::Testing::MemoryFileSystem texts{{"settings.ftl", "label-B = Sound\ntitle-B = Sound settings\n"}};
    PanelLoader loader;
    bool installed = true;
    std::vector<std::string> switched;
    // Empty until SwitchContent has been called; calling it before that would throw
    // std::bad_function_call.
    std::function<void()> switchFailure;
    std::vector<SettingsDialogRequest> dialogs;
    int saves = 0;
    int closes = 0;
    int exits = 0;
};

// The switch is off here, so tabs follow the stride argument: with 0, 35 the Y positions are 5, 40
// and 75. The click at the end must move the current key, the shown page and the emphasis
// together.
TEST_F(SettingsWindowTest, TabsPagesAndTouchRows) {
    auto root = BuildWindow();
    auto logic = Make(*root, {"A", "B", "C"});
    ASSERT_EQ(logic->TabButtons().size(), 3u);
    EXPECT_EQ(logic->CurrentKey(), "A");
    EXPECT_TRUE(logic->Page("A")->IsShown());
    EXPECT_FALSE(logic->Page("B")->IsShown());
    EXPECT_FALSE(logic->Page("C")->IsShown());
    EXPECT_EQ(logic->TabButtons()[0]->Bounds, IntRect(5, 5, 90, 30)) << "the first keeps the template's place";
    EXPECT_EQ(logic->TabButtons()[1]->Bounds, IntRect(5, 40, 90, 30));
    EXPECT_EQ(logic->TabButtons()[2]->Bounds, IntRect(5, 75, 90, 30));
    EXPECT_EQ(root->GetById(Ids::TabTemplate), nullptr) << "the template leaves the strip";
    EXPECT_EQ(root->GetById(Ids::TabContainer)->Children().size(), 3u);
    EXPECT_EQ(*logic->TabButtons()[1]->LabelTextSource(), "Sound");
    EXPECT_TRUE(logic->TabButtons()[0]->EmphasisCheck());
    EXPECT_FALSE(logic->TabButtons()[1]->EmphasisCheck());
    // Without touch the mouse rows show and the touch rows do not.
    EXPECT_TRUE(logic->Page("B")->GetById("MOUSE_SCROLL_ROW")->Visible);
    EXPECT_FALSE(logic->Page("B")->GetById("TOUCH_SCROLL_ROW")->Visible);
    // A row without an id and a row with an ordinary id both stay shown; neither is one of the two
    // scroll rows that depend on touch.
    EXPECT_TRUE(SettingsPanelLogic::IsShownFor(true, std::nullopt));
    EXPECT_TRUE(SettingsPanelLogic::IsShownFor(true, "ROW"));

    logic->TabButtons()[2]->Activated();
    EXPECT_EQ(logic->CurrentKey(), "C");
    EXPECT_TRUE(logic->Page("C")->IsShown());
    EXPECT_FALSE(logic->Page("A")->IsShown());
    EXPECT_TRUE(logic->TabButtons()[2]->EmphasisCheck());
}

// Each case spoils one thing in an otherwise complete window: the stride text, the tab template,
// or the type of the page template. The constructor has to throw in all three, so no logic object
// exists afterwards.
TEST_F(SettingsWindowTest, MalformedArgumentsMakeNoWindow) {
    auto root = BuildWindow();
    EXPECT_THROW(Make(*root, {"A"}, "1, x"), Error) << "the parser's error";
    auto noTemplate = BuildWindow();
    noTemplate->GetById(Ids::TabContainer)->RemoveChildren();
    EXPECT_THROW(Make(*noTemplate, {"A"}), InvalidDataError);
    auto plainTemplate = BuildWindow();
    WidgetNode& pages = *plainTemplate->GetById(Ids::PagesContainer);
    pages.RemoveChildren();
    // The id is right but the widget is a label, so finding the template by id is not enough to
    // pass.
    Child<TextLabelControl>(pages, Ids::PageTemplate);
    EXPECT_THROW(Make(*plainTemplate, {"A"}), InvalidDataError) << "the page template must be a container";
}

// Each tab click first applies the panel being left, then saves. A yes from any of those checks
// stays set, so the second click, which leaves B with its answer of no, does not clear it. The
// three clicks give three saves, the last one on the tab that is already current.
TEST_F(SettingsWindowTest, TabClicksCollectRestarts) {
    auto root = BuildWindow();
    auto logic = Make(*root, {"A", "B"});
    loader.restart["A"] = true;
    logic->ClickTab("B");
    EXPECT_TRUE(logic->RestartNeeded());
    EXPECT_EQ(saves, 1);
    logic->ClickTab("A");
    EXPECT_TRUE(logic->RestartNeeded()) << "a later check answering no leaves it";
    loader.restart["A"] = false;
    logic->TabButtons()[0]->Activated();
    EXPECT_EQ(logic->CurrentKey(), "A") << "the current tab applies and saves again";
    EXPECT_EQ(saves, 3);
}

// The three blocks share the fixture, so closes and exits count up from 1 to 3 across them. They
// cover leaving with no restart, with a restart prompt, and with content that is not installed.
TEST_F(SettingsWindowTest, LeavingTheWindow) {
    {
        auto root = BuildWindow();
        auto logic = Make(*root, {"A", "B"});
        // No restart was asked for, so one click saves, closes and runs the exit callback without
        // a dialog.
        TypeCast<ClickableControl>(root->GetById(Ids::BackButton))->Activated();
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(exits, 1);
        EXPECT_TRUE(dialogs.empty());
    }
    {
        // A restart asked for at an earlier tab switch still prompts.
        auto root = BuildWindow();
        auto logic = Make(*root, {"A", "B"});
        loader.restart["A"] = true;
        logic->ClickTab("B");
        loader.restart["A"] = false;
        logic->LeaveWindow();
        ASSERT_EQ(dialogs.size(), 1u);
        ASSERT_TRUE(dialogs[0].OnConfirm);
        EXPECT_EQ(closes, 1) << "nothing closes before the answer";
        dialogs[0].OnConfirm();
        EXPECT_EQ(switched, std::vector<std::string>{"tesk"});
        // Plays the failure after the confirm. The notice it adds has no confirm action, and the
        // window is still open until the first dialog's cancel runs.
        switchFailure();
        ASSERT_EQ(dialogs.size(), 2u) << "a failed restart shows the notice";
        EXPECT_FALSE(dialogs[1].OnConfirm);
        dialogs[0].OnCancel();
        EXPECT_EQ(closes, 2);
        EXPECT_EQ(exits, 2);
    }
    {
        // With the running content reported as not installed, the same restart request gives a
        // notice without a confirm action. Dismissing it still closes the window.
        installed = false;
        dialogs.clear();
        auto root = BuildWindow();
        loader.restart["A"] = true;
        auto logic = Make(*root, {"A"});
        logic->LeaveWindow();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].TitleKey, SettingsWindowTexts::NoticeTitle);
        EXPECT_FALSE(dialogs[0].OnConfirm);
        dialogs[0].OnCancel();
        EXPECT_EQ(closes, 3);
        EXPECT_EQ(exits, 3);
    }
}

TEST_F(SettingsWindowTest, ResetPromptResetsTheCurrentPanel) {
    auto root = BuildWindow();
    auto logic = Make(*root, {"A", "B"});
    logic->ClickTab("B");
    // The tab click has already saved once; clearing the counter leaves only the save made by the
    // reset.
    saves = 0;
    TypeCast<ClickableControl>(root->GetById(Ids::ResetButton))->Activated();
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_EQ(dialogs[0].TitleArguments.size(), 1u);
    EXPECT_EQ(dialogs[0].TitleArguments[0].first, SettingsWindowTexts::ResetPanelArgument);
    EXPECT_EQ(dialogs[0].TitleArguments[0].second, "Sound settings");
    // Cancel runs first to show that it resets nothing; the confirm that follows must then reset
    // only B, the current panel.
    dialogs[0].OnCancel();
    EXPECT_TRUE(loader.resets.empty());
    dialogs[0].OnConfirm();
    EXPECT_EQ(loader.resets, std::vector<std::string>{"B"});
    EXPECT_EQ(saves, 1);
}

// Checks that each responsive pass is computed from the design bounds and not from the result of
// the pass before. A pass that scaled its own output would take the row from 40 to 48 and then
// further on the next run.
TEST_F(SettingsWindowTest, ResponsivePassesStartFromTheDesign) {
    ResponsiveLayoutSwitch::Use(true);
    auto root = BuildWindow();
    auto logic = Make(*root, {"A", "B"});
    const SidePanelLayout l = SidePanelLayout::Create(true, 1180, 720);
    EXPECT_EQ(root->Bounds, l.Frame());
    // Tab bounds are relative to the strip, so the strip's own Y is subtracted from the tab's
    // position in the window.
    EXPECT_EQ(logic->TabButtons()[1]->Bounds,
              IntRect(0, l.TabRect(1).Y - l.TabStrip().Y, l.TabStrip().Width, l.TabHeight()));
    WidgetNode& page = *logic->Page("B");
    EXPECT_EQ(page.Bounds.Size(), l.Body().Size());
    // The row's smallest control is 24 high in a 40-high design: 1.2.
    WidgetNode& row = *page.GetById("ROW");
    EXPECT_EQ(row.Bounds.Height, 48);
    WidgetNode& spacer = *page.GetById("SPACER");
    EXPECT_EQ(spacer.Bounds.Height, 8) << "a spacer gets a fixed height";
    EXPECT_TRUE(page.GetById("TOUCH_SCROLL_ROW")->Visible);
    EXPECT_FALSE(page.GetById("MOUSE_SCROLL_ROW")->Visible);
    EXPECT_TRUE(TypeCast<ScrollAreaControl>(page.GetById(SettingsPageIds::ScrollArea))->TouchDragScrolling);

    const std::vector<IntRect> once = AllBounds(*root);
    logic->Relayout();
    EXPECT_EQ(AllBounds(*root), once) << "passes never accumulate";
    const int32_t layouts = logic->LayoutCount();
    logic->Tick();
    EXPECT_EQ(logic->LayoutCount(), layouts) << "nothing changed";

    // The first tick sees the new size and lays out; the second finds nothing changed. The count
    // therefore rises by one, not two.
    Window().pixelSize = {720, 1180};
    logic->Tick();
    logic->Tick();
    EXPECT_EQ(logic->LayoutCount(), layouts + 1) << "a rotation lays out once";
    // A window built directly at the rotated size is the reference: the relaid one must match it
    // widget for widget.
    auto fresh = BuildWindow();
    auto direct = Make(*fresh, {"A", "B"});
    EXPECT_EQ(AllBounds(*root), AllBounds(*fresh));
}

TEST_F(SettingsWindowTest, CompactMusicPage) {
    ResponsiveLayoutSwitch::Use(true);
    Window().pixelSize = {500, 400};
    auto root = BuildWindow();
    auto logic = Make(*root, {std::string(SettingsPageIds::SpecialPage)});
    WidgetNode& page = *logic->Page(SettingsPageIds::SpecialPage);
    auto& scroll = *TypeCast<ScrollAreaControl>(page.GetById(SettingsPageIds::ScrollArea));
    EXPECT_EQ(scroll.ScrollbarPlacement, ScrollAreaControl::ScrollbarNone);
    EXPECT_EQ(scroll.ScrollbarWidth, 0);
    const SidePanelLayout l = SidePanelLayout::Create(true, 500, 400);
    ASSERT_TRUE(l.Compact());
    EXPECT_EQ(scroll.Bounds, RelativeTo(l.BodyMiddle(), l.Body().Location()));
    // One column: each row under the last, as wide as one item.
    const WidgetNode& first = *scroll.Children()[0];
    // Index 1 is the spacer, so index 2 is the next child that holds a control.
    const WidgetNode& second = *scroll.Children()[2];
    EXPECT_EQ(first.Bounds.X, 0);
    EXPECT_EQ(second.Bounds.X, 0);
    EXPECT_GT(second.Bounds.Y, first.Bounds.Y);
    EXPECT_EQ(first.Bounds.Width, l.ItemWidth(scroll.Bounds.Width));
    EXPECT_EQ(page.GetById(SettingsPageIds::NowPlaying)->Bounds, RelativeTo(l.BodyBottom(), l.Body().Location()));

    // The title row's controls are required.
    auto broken = BuildWindow();
    loader.restart.clear();
    auto logicOk = Make(*broken, {"A"});
    // Page A was loaded without the title parts, so the window itself builds normally and only
    // this direct call throws.
    EXPECT_THROW(LayoutSpecialPage(*logicOk, *logicOk->Page("A"), l), InvalidOperationError);
}

} // namespace SettingsPanelLogicTests
} // namespace Veltor::Common
