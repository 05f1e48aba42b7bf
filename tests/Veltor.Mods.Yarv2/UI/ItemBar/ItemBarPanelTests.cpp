/*
 * Drives an ItemBarPanel as the game would, with a template of buttons, pointer events through the
 * widget root and a tick after them. The tests follow the selection from the settings file or the
 * defaults into the shown buttons, through taps and drags in edit mode, and back into the file.
 * Layout is checked in exact units for the small and the large bar. The fixture owns the panel and
 * the screen size, while the widget root and the current host are shared state that it resets
 * around each test.
 */
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarPanel.h"

#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/NamedSpriteControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/RegisterTypes.h"
#include "Veltor.Mods.Common/UI/UiMetrics.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarCatalogue.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarHost.h"
#include "Veltor.Mods.Yarv2/UI/ItemBar/ItemBarSettings.h"

#include "TestSupport/Files/TempSupportDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ItemBarPanelTests {

using Common::ClickableControl;
using Names = std::vector<std::string>;
using Kind = PointerEventKind;

// The template's item buttons: deploy (0), guard (1), stop (2), waypoint
// (6, never in a large bar), chat (15, not in the defaults) and the fixed
// pair menu (24) and options (13).
const Names TemplateItems = {"deploy", "guard", "stop", "waypoint", "chat", "menu", "options"};

// Keeps every registration it receives, so a test can count them and call the callbacks they
// carry. The shows flag is the answer given to whoever asks whether bars are visible.
class FakeHost final : public ItemBarHost {
public:
    void RegisterItemBar(const Registration& registration) override { registrations.push_back(registration); }
    bool ShowsItemBars() const override { return shows; }
    std::vector<Registration> registrations;
    bool shows = true;
};

class ItemBarPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.Reset();
        // The lambda reads screen anew at each call, so a test changes the resolution by assigning
        // to screen.
        panel->Metrics = [this] { return Common::UiMetrics::CreateForSize(true, screen.X, screen.Y); };
        root.Root().AddChild(panel);
    }
    void TearDown() override {
        // A test sets a plain pointer to one of its own locals as the host, and that local is gone
        // by now. The pointer is therefore cleared before the root lets go of the panel.
        ItemBarHost::SetCurrent(nullptr);
        root.Reset();
    }

    // The template with buttons for the names (each with a label and an
    // icon), the edit and size buttons and the hint line.
    void BuildTemplate(const Names& items = TemplateItems) {
        auto container = std::make_shared<ContainerWidget>();
        // The panel finds its template by this id, and each button inside it by the item's name.
        container->Id = std::string(ItemBarPanel::TemplateId);
        panel->AddChild(container);
        for (const std::string& name : items) {
            auto button = Add<ClickableControl>(*container, name);
            Add<Common::TextLabelControl>(*button, ItemBarPanel::LabelId);
            Add<Common::NamedSpriteControl>(*button, ItemBarPanel::IconId);
        }
        Add<ClickableControl>(*container, ItemBarPanel::EditButtonId);
        auto size = Add<ClickableControl>(*container, ItemBarPanel::SizeButtonId);
        Add<Common::NamedSpriteControl>(*size, ItemBarPanel::SizeIconId);
        Add<Common::TextLabelControl>(*container, ItemBarPanel::HintLineId);
    }
    template <class T>
    std::shared_ptr<T> Add(WidgetNode& parent, std::string_view id) {
        // The widget is returned after joining its parent, so that children can be added to it in
        // turn.
        auto widget = std::make_shared<T>();
        widget->Id = std::string(id);
        parent.AddChild(widget);
        return widget;
    }

    // Events go through the root rather than straight to the panel, so they take the same way to a
    // widget as real input.
    void Send(Kind kind, Int2Pair at, PointerButtons buttons = PointerButtons::Left) {
        PointerInput input;
        input.Kind = kind;
        input.Buttons = buttons;
        input.Position = at;
        input.TapCount = 1;
        root.HandleMouseInput(input);
    }
    // Presses at from, moves to each point with a tick after each move,
    // releases at the last one and ticks.
    void Drag(Int2Pair from, std::initializer_list<Int2Pair> path) {
        Send(Kind::Down, from);
        panel->Tick();
        // Starting with the press point lets an empty path stand for a tap: the release then comes
        // where the press was.
        Int2Pair last = from;
        for (Int2Pair to : path) {
            Send(Kind::Move, to);
            panel->Tick();
            last = to;
        }
        Send(Kind::Up, last);
        panel->Tick();
    }
    // The middle of the item's button on the screen.
    Int2Pair Centre(std::string_view name) const {
        // RenderBounds are in screen units, as pointer events are, while Bounds are relative to
        // the parent. The name must have a button, since the pointer is used without a test.
        const UiRect bounds = panel->ItemButton(name)->RenderBounds();
        return {bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2};
    }
    // Reads the file again on each call, so it shows what has been saved and not what the panel
    // currently holds.
    ItemBarSettings Saved() const { return ItemBarSettings::Load(); }

    // Declared ahead of the panel, so it is in place before the panel is made and is removed after
    // it.
    Veltor::Testing::TempSupportDirectory support;
    WidgetRoot& root = WidgetRoot::Instance();
    Int2Pair screen{1024, 768};
    std::shared_ptr<ItemBarPanel> panel = std::make_shared<ItemBarPanel>();
};

// The template still has its edit and size buttons, but these alone do not bind the bar. Neither
// the tick nor the press may write a settings file.
TEST_F(ItemBarPanelTest, ATemplateWithoutItemButtonsLeavesTheBarUnboundAndInert) {
    BuildTemplate({});
    panel->Tick();
    Send(Kind::Down, {500, 740});
    EXPECT_FALSE(panel->Initialised());
    EXPECT_TRUE(panel->Selection().empty());
    EXPECT_FALSE(std::filesystem::exists(ItemBarSettings::FilePath()));
}

TEST_F(ItemBarPanelTest, TheSelectionIsTheLoadedOneOrTheDefaultsLimitedToTheButtonsThere) {
    struct Case {
        const char* file; // null: no file
        Names items;
        Names selection;
        bool large;
    };
    // The second case keeps the file's order and adds the fixed pair at the end, although the file
    // does not name it. The third has no Large line and gives a small bar.
    const Case cases[] = {
        // The defaults without waypoint (never large), then options.
        {nullptr, TemplateItems, {"deploy", "guard", "stop", "menu", "options"}, false},
        {"Version: 4\nItems: stop,chat,guard\nLarge: True\n",
         TemplateItems,
         {"stop", "chat", "guard", "menu", "options"},
         true},
        // Nothing loaded has a button here, not even the fixed pair: the
        // defaults with buttons.
        {"Items: pause,menu\n", {"guard", "stop", "waypoint", "chat"}, {"guard", "stop"}, false},
    };
    for (const Case& c : cases) {
        // Clears what the previous round left behind, so that a null file really means no file.
        std::filesystem::remove(ItemBarSettings::FilePath());
        if (c.file != nullptr) {
            // Opening a stream for writing does not create missing folders. The temporary stream
            // closes at the end of its statement, so the text is on disk before the panel loads
            // it.
            std::filesystem::create_directories(ItemBarSettings::FilePath().parent_path());
            std::ofstream(ItemBarSettings::FilePath()) << c.file;
        }
        root.Reset();
        // Each round needs a new panel, since the previous one is already bound to its own
        // selection. It repeats what SetUp does.
        panel = std::make_shared<ItemBarPanel>();
        panel->Metrics = [this] { return Common::UiMetrics::CreateForSize(true, screen.X, screen.Y); };
        root.Root().AddChild(panel);
        BuildTemplate(c.items);
        panel->Tick();
        ASSERT_TRUE(panel->Initialised());
        EXPECT_EQ(panel->Selection(), c.selection) << (c.file != nullptr ? c.file : "no file");
        EXPECT_EQ(panel->Large(), c.large);
    }
}

TEST_F(ItemBarPanelTest, TheBarIsCentredAboveTheBottomAndAtLeast360WideUnlessTheScreenIsNarrower) {
    BuildTemplate();
    panel->Tick();
    // Small: deploy, guard and stop 44 wide, menu and options 56, gaps 2;
    // the size button 44 + 2, margins 6: 6 + 254 + 46 + 6 = 312.
    const IntRect content = panel->Metrics().ContentBounds();
    // The content needs 312 units, less than the minimum of 360, so the bar is 360 wide and
    // centred. It ends 12 above the bottom and is 56 high: a 44 slot with a margin of 6 on both
    // sides.
    EXPECT_EQ(panel->Bounds, UiRect(content.X + (content.Width - 360) / 2, content.Bottom() - 12 - 56, 360, 56));
    EXPECT_EQ(panel->ItemButton("deploy")->Bounds, UiRect(6, 6, 44, 44));
    // Three small slots of 44 with their gaps of 2 come first: 6 + 3 * 46 = 144. The items start
    // at the left margin even though the bar is wider than they need.
    EXPECT_EQ(panel->ItemButton("menu")->Bounds, UiRect(6 + 3 * 46, 6, 56, 44));
    screen = {300, 200};
    panel->Tick();
    const IntRect narrow = panel->Metrics().ContentBounds();
    // The case makes sense only if the content area really is narrower than the minimum.
    ASSERT_LT(narrow.Width, 360);
    EXPECT_EQ(panel->Bounds, UiRect(narrow.X, narrow.Bottom() - 12 - 56, narrow.Width, 56))
        << "laid out again for the new screen";
}

// Small mode shows its items in its own order, so "guard,chat,deploy" appears as deploy, guard. If
// none of the selected items belongs to small mode, all of its items appear instead of an empty
// bar.
TEST_F(ItemBarPanelTest, SmallModeShowsTheSelectedSmallModeItemsOrAllOfThem) {
    struct Case {
        const char* names;
        Names shown;
    };
    const Case cases[] = {
        {"guard,chat,deploy", {"deploy", "guard"}},
        // Neither is a small-mode item.
        {"chat,waypoint", {"deploy", "guard", "stop"}},
    };
    for (const Case& c : cases) {
        // A large bar of these names always holds the fixed pair; without
        // their buttons it keeps just the names.
        root.Reset();
        panel = std::make_shared<ItemBarPanel>();
        panel->Metrics = [this] { return Common::UiMetrics::CreateForSize(true, screen.X, screen.Y); };
        root.Root().AddChild(panel);
        // FromText parses the names as it would from a file, and Save writes them for the new
        // panel to load.
        ItemBarSettings::Save(ItemBarSettings::FromText(std::string("Items: ") + c.names).Names, false);
        BuildTemplate({"deploy", "guard", "stop", "waypoint", "chat"});
        panel->Tick();
        EXPECT_EQ(panel->ShownItems(), c.shown) << c.names;
        // Collected from the buttons themselves, to check that what is visible agrees with what
        // ShownItems reports. There are no menu and options buttons here, so ItemButton gives null
        // for them.
        Names visible;
        for (const std::string& name : TemplateItems)
            if (ClickableControl* button = panel->ItemButton(name); button != nullptr && button->Visible)
                visible.push_back(name);
        EXPECT_EQ(visible, c.shown) << c.names;
    }
}

TEST_F(ItemBarPanelTest, EditModeOffersTheOtherItemsAndATapTogglesButTheFixedAndTheLastStay) {
    BuildTemplate();
    panel->Tick();
    // Editing switches a small bar to large and saves that at once, before any item has changed.
    panel->ToggleEdit();
    EXPECT_TRUE(panel->Large()) << "editing needs the large bar";
    EXPECT_TRUE(panel->Editing());
    EXPECT_TRUE(Saved().Large);
    // Items that have a button but are not selected are on offer. The waypoint item has a button
    // too, but a large bar never takes it.
    EXPECT_EQ(panel->AvailableItems(), Names{"chat"});
    EXPECT_FALSE(panel->ItemButton("waypoint")->Visible);
    // Two rows of 52: 2 * 52 + 34; the second row at 52 + 12.
    EXPECT_EQ(panel->Bounds.Height, 138);
    EXPECT_EQ(panel->ItemButton("chat")->Bounds, UiRect(6, 64, 48, 52));

    // A drag of fewer than 9 units is a tap.
    const Int2Pair chat = Centre("chat");
    // Moves 5 right and 6 down, about 7.8 in a straight line and so under 9. Adding the two
    // distances would give 11 and make it a drag.
    Drag(chat, {{chat.X + 5, chat.Y + 6}});
    EXPECT_EQ(panel->Selection(), (Names{"deploy", "guard", "stop", "menu", "options", "chat"}));
    EXPECT_EQ(Saved().Names, (Names{"deploy", "guard", "stop", "menu", "options"})) << "a tap saves nothing yet";
    // Of these two taps the first removes guard, while the second changes nothing because menu is
    // fixed.
    Drag(Centre("guard"), {});
    Drag(Centre("menu"), {});
    EXPECT_EQ(panel->Selection(), (Names{"deploy", "stop", "menu", "options", "chat"}));

    // A secondary click toggles too.
    Send(Kind::Up, Centre("chat"), PointerButtons::Right);
    EXPECT_EQ(panel->Selection(), (Names{"deploy", "stop", "menu", "options"}));

    // Leaving edit mode is what writes the tapped changes to the file.
    panel->ToggleEdit();
    EXPECT_FALSE(panel->Editing());
    EXPECT_EQ(Saved().Names, (Names{"deploy", "stop", "menu", "options"}));
    // The buttons have their own clicks again.
    int clicks = 0;
    // During editing a press on an item belongs to the panel. Afterwards it must reach the
    // button's own handler and leave the selection at four items.
    panel->ItemButton("stop")->Activated = [&clicks] { ++clicks; };
    Drag(Centre("stop"), {});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panel->Selection().size(), 4u);
}

// Without menu and options buttons nothing here is fixed, and chat is not a default, so deploy is
// the whole selection. Toggling it must not empty the bar.
TEST_F(ItemBarPanelTest, TheLastItemCannotBeTappedAway) {
    BuildTemplate({"deploy", "chat"});
    panel->Tick();
    panel->ToggleEdit();
    ASSERT_EQ(panel->Selection(), Names{"deploy"});
    panel->ToggleItem("deploy");
    EXPECT_EQ(panel->Selection(), Names{"deploy"});
}

TEST_F(ItemBarPanelTest, DraggingMovesAlongTheBandAndBelowItRemovesAllButTheFixedItems) {
    BuildTemplate();
    panel->Tick();
    panel->ToggleEdit();
    const Int2Pair origin = panel->RenderOrigin();
    // A screen position 19 units under the lower edge of the 52-high band, counted from the
    // panel's top.
    const int32_t belowBand = origin.Y + 52 + 9 + 10;

    // Along the band, past options: to the end.
    const Int2Pair deploy = Centre("deploy");
    // The first move of 20 exceeds the tap distance and makes this a drag; the second carries the
    // item past the last one.
    Drag(deploy, {{deploy.X + 20, deploy.Y}, {origin.X + 200, deploy.Y}});
    EXPECT_EQ(panel->Selection(), (Names{"guard", "stop", "menu", "options", "deploy"}));
    EXPECT_EQ(Saved().Names, panel->Selection()) << "saved when the moved drag ended";
    EXPECT_FALSE(panel->Dragged());

    // While held below the band the button follows the pointer in the
    // second row.
    const Int2Pair stop = Centre("stop");
    // The release is held back so that the button can be looked at in the middle of the drag.
    Send(Kind::Down, stop);
    Send(Kind::Move, {stop.X, belowBand});
    panel->Tick();
    EXPECT_EQ(panel->ItemButton("stop")->Bounds.Y, 52 + 12);
    // The pointer's position relative to the panel, less 24, which is half of the 48-wide slot:
    // the button stays centred under the pointer.
    EXPECT_EQ(panel->ItemButton("stop")->Bounds.X, stop.X - origin.X - 24);
    // Letting go below the band removes the item and saves at once, whereas a tap waits for the
    // end of editing.
    Send(Kind::Up, {stop.X, belowBand});
    panel->Tick();
    EXPECT_EQ(panel->Selection(), (Names{"guard", "menu", "options", "deploy"}));
    EXPECT_EQ(Saved().Names, panel->Selection());

    for (const char* fixed : {"menu", "options"}) {
        // Measured anew for each item, as a drag may have moved the buttons. A fixed item dropped
        // below the band returns to its old place, so the order stays the same.
        const Int2Pair at = Centre(fixed);
        Drag(at, {{at.X, belowBand}});
        EXPECT_EQ(panel->Selection(), (Names{"guard", "menu", "options", "deploy"})) << fixed;
    }
}

TEST_F(ItemBarPanelTest, TheSizeToggleSavesAndAReloadedBarComesBackTheSame) {
    BuildTemplate();
    panel->Tick();
    panel->ToggleEdit();
    // At this point chat is selected but not yet saved. ToggleSize ends the editing first, and
    // that is how chat gets into the file.
    panel->ToggleItem("chat");
    panel->ToggleSize();
    EXPECT_FALSE(panel->Editing()) << "leaving edit mode first";
    EXPECT_FALSE(panel->Large());
    const ItemBarSettings saved = Saved();
    EXPECT_FALSE(saved.Large);
    EXPECT_EQ(saved.Names, (Names{"deploy", "guard", "stop", "menu", "options", "chat"}));
    EXPECT_FALSE(panel->GetByIdOrFail(ItemBarPanel::EditButtonId).Visible) << "no edit button on a small bar";

    auto again = std::make_shared<ItemBarPanel>();
    again->Metrics = panel->Metrics;
    // The old panel is taken out while the fixture still holds it; assigning the new one
    // afterwards drops that share. BuildTemplate then fills the new panel, because it works on the
    // member.
    root.Root().RemoveChild(panel.get());
    panel = again;
    root.Root().AddChild(panel);
    BuildTemplate();
    panel->Tick();
    EXPECT_EQ(panel->Selection(), saved.Names);
    EXPECT_FALSE(panel->Large());
}

TEST_F(ItemBarPanelTest, TheHostGetsTheButtonsAgainWhenTheModeOrTheHostChanges) {
    FakeHost host;
    ItemBarHost::SetCurrent(&host);
    BuildTemplate();
    // The second tick must not register again, as neither the mode nor the host has changed.
    panel->Tick();
    panel->Tick();
    ASSERT_EQ(host.registrations.size(), 1u);
    EXPECT_FALSE(host.registrations[0].Large);
    // The seven items, then the edit and the size button.
    ASSERT_EQ(host.registrations[0].Buttons.size(), 9u);
    // The host gets the very widgets of the template, in template order, not copies.
    EXPECT_EQ(host.registrations[0].Buttons[0], panel->ItemButton("deploy"));
    host.registrations[0].ToggleSize();
    ASSERT_EQ(host.registrations.size(), 2u);
    EXPECT_TRUE(host.registrations[1].Large);

    FakeHost other;
    ItemBarHost::SetCurrent(&other);
    // The panel notices a new host at its next tick and registers with it, though the bar itself
    // is unchanged.
    panel->Tick();
    EXPECT_EQ(other.registrations.size(), 1u);
    // No tick follows, so both the panel and the registered callback must ask the host at the
    // moment of the call.
    other.shows = false;
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(other.registrations[0].BarsShown());
}

TEST_F(ItemBarPanelTest, SlotsPlaceLabelsAndIconsAndOnlyTheFixedIconsFillTheirSlot) {
    BuildTemplate();
    panel->Tick();
    // All buttons use the same ids for their label and icon, so the search has to start at the one
    // button.
    const auto label = [this](const char* name) {
        return panel->ItemButton(name)->GetById<Common::TextLabelControl>(ItemBarPanel::LabelId);
    };
    const auto icon = [this](const char* name) {
        return panel->ItemButton(name)->GetById<Common::NamedSpriteControl>(ItemBarPanel::IconId);
    };
    EXPECT_FALSE(label("stop")->Visible) << "small items have no label";
    // The 26-unit icon is centred in the 44 slot: (44 - 26) / 2 = 9 on each axis.
    EXPECT_EQ(icon("stop")->Bounds, UiRect(9, 9, 26, 26));
    EXPECT_FALSE(icon("stop")->FillBounds);
    EXPECT_TRUE(label("menu")->Visible);
    // The label starts 16 above the lower edge of the slot and is 14 high, which leaves 2 units
    // below it.
    EXPECT_EQ(label("menu")->Bounds, UiRect(0, 44 - 16, 56, 14));
    EXPECT_TRUE(icon("menu")->FillBounds);

    panel->ToggleSize();
    // In the large bar an ordinary item shows its label. With a width of 40 the icon is centred at
    // (40 - 26) / 2 = 7, and the label starts at 52 - 16 = 36.
    panel->ApplyFixedSlot("stop", 40);
    EXPECT_TRUE(label("stop")->Visible);
    EXPECT_EQ(label("stop")->Bounds, UiRect(0, 36, 40, 14));
    EXPECT_EQ(icon("stop")->Bounds, UiRect(7, 6, 26, 26));
}

// The layout mixes controls of the Common module with the panel of this one, so both sets of types
// are needed.
void RegisterBothModules(TypeRegistry& registry) {
    Common::RegisterTypes(registry);
    RegisterTypes(registry);
}

TEST_F(ItemBarPanelTest, ALayoutBuildsABarThatBindsToItsTemplate) {
    // The menu and options buttons have no label or icon here, and the bar must bind all the same.
    Veltor::Testing::TestLayoutContent content(
        {{"ui/item-bar.yaml", "ItemBarPanel@item-bar:\n"
                              "    Children:\n"
                              "        Container@ITEM_TEMPLATE:\n"
                              "            Children:\n"
                              "                Clickable@stop:\n"
                              "                    Children:\n"
                              "                        TextLabel@LABEL:\n"
                              "                        NamedSprite@ICON:\n"
                              "                Clickable@menu:\n"
                              "                Clickable@options:\n"
                              "                Clickable@ITEM_BAR_EDIT:\n"
                              "                Clickable@ITEM_BAR_SIZE:\n"
                              "                    Children:\n"
                              "                        NamedSprite@ITEM_BAR_SIZE_ICON:\n"
                              "                TextLabel@ITEM_BAR_HINT:\n"}},
        &RegisterBothModules);
    LayoutRegistry layouts(content);
    WidgetArgs args;
    // The builder returns a general widget, and the cast gives null for a different type, hence
    // the test before use.
    auto built = std::dynamic_pointer_cast<ItemBarPanel>(layouts.BuildByName(args, &root.Root(), "item-bar"));
    ASSERT_NE(built, nullptr);
    // The fixture's own panel has no template in this test; it just lends its metrics function.
    built->Metrics = panel->Metrics;
    built->Tick();
    ASSERT_TRUE(built->Initialised());
    // With no settings saved, the defaults are cut down to the three items that this layout has.
    EXPECT_EQ(built->Selection(), (Names{"stop", "menu", "options"}));
    EXPECT_EQ(built->ShownItems(), (Names{"stop", "menu", "options"}));
    EXPECT_TRUE(built->ItemButton("stop")->Visible);
    built->ToggleEdit();
    EXPECT_TRUE(built->GetByIdOrFail(ItemBarPanel::HintLineId).Visible);
}

} // namespace ItemBarPanelTests
} // namespace Veltor::Yarv2
