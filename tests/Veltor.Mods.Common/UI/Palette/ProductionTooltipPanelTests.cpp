// The production icon's tooltip: its texts and colours, its layout, and
// the change test that keeps repeated passes cheap.

#include "Veltor.Mods.Common/UI/Palette/ProductionTooltipPanel.h"

#include "Veltor.Game/Application/KeyBindings/KeyChordDisplay.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Economy/SupplyContributionComponent.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Markers/ViewerNameComponent.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/UI/Palette/IconGridControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Tooltips/TooltipHostControl.h"

#include "Veltor.Mods.Common/Production/QueueWorld.h"
#include "Veltor.Mods.Common/UI/Layout/LayoutTestWidgets.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "Veltor.Mods.Common/UI/UiDrawingFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common::Testing {
namespace ProductionTooltipPanelTests {

using LayoutTesting::Child;

// The argument is a translation key, not the shown text; the tooltip has to look it up in the
// texts below.
std::shared_ptr<ViewerNameComponentConfig> ShownName(const std::string& key) {
    auto name = std::make_shared<ViewerNameComponentConfig>();
    name->Name = key;
    return name;
}

// The sign carries the meaning: a positive amount provides supply and a negative one uses it.
std::shared_ptr<SupplyContributionComponentConfig> Contribution(int32_t amount) {
    auto part = std::make_shared<SupplyContributionComponentConfig>();
    part->Amount = amount;
    return part;
}

// "tank" (cost 100, 1000 ticks at 40 ms, uses 20 supply) needs the
// barracks, the works and two hidden names; "scout" needs hidden names only and
// uses no supply. "gen" and "use" entities move the owner's supply by 10.
// Every character is one unit wide, lines 10 high; the name label sits at
// X 4 and the time icon at X 3 (the gap).
class ProductionTooltipTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so texts can serve the translations.
    // Types, descriptors and the queue config are filled in before the start, and the widgets
    // follow last.
    ProductionTooltipTest() {
        const std::vector<std::string> translations = {"tooltip.ftl"};
        Localization::Shared().Initialize("en", translations, texts);
        std::shared_ptr<ProducibleConfig> tank = q.Type("tank", 100, 1000, {ShownName("tank-name"), Contribution(-20)});
        // "Barracks" is written with a capital while its descriptor is "barracks", so the name is
        // only found if case is ignored. The last two entries carry the prefixes that keep a
        // requirement out of the text.
        tank->Prerequisites = {"Barracks", "works", "~hidden", "!gone"};
        tank->Description = "tank-desc";
        q.Type("scout", 50, 10)->Prerequisites = {"~hidden", "!gone"};
        q.w.AddDescriptor("barracks", {ShownName("barracks-name")});
        // "works" is no type: the type that provides it gives its name.
        auto works = std::make_shared<PrerequisiteSourceConfig>();
        works->Name = "works";
        q.w.AddDescriptor("east-works", {works, ShownName("works-name")});
        q.w.AddDescriptor("gen", {Contribution(10)});
        q.w.AddDescriptor("use", {Contribution(-10)});
        // At 200 percent, short supply doubles the build time, so the tank's 40 seconds become 80.
        q.queueConfig->ShortSupplyTimePercent = 200;
        q.Start();
        // 1000 ticks of 40 ms are 40000 ms, the 40 seconds that the time label shows.
        q.w.World().SetTimestep(40);

        widget->Bounds = {0, 0, 200, 30};
        // These are the bounds before any layout. The requirements and the description start at
        // the same Y of 14, so the description must move down when requirements are shown and stay
        // put when they are not.
        for (auto [id, bounds] : {std::pair{ProductionTooltipPanel::NameLabelId, IntRect{4, 2, 0, 10}},
                                  std::pair{ProductionTooltipPanel::HotkeyLabelId, IntRect{0, 2, 0, 10}},
                                  std::pair{ProductionTooltipPanel::RequiresLabelId, IntRect{4, 14, 0, 10}},
                                  std::pair{ProductionTooltipPanel::DescriptionLabelId, IntRect{4, 14, 0, 5}},
                                  std::pair{ProductionTooltipPanel::CostLabelId, IntRect{0, 2, 0, 10}},
                                  std::pair{ProductionTooltipPanel::TimeLabelId, IntRect{0, 12, 0, 10}},
                                  std::pair{ProductionTooltipPanel::SupplyLabelId, IntRect{0, 22, 0, 10}}}) {
            auto label = Child<TextLabelControl>(*widget, id, bounds);
            // The name has to match the face added to the fake fonts, because the layout measures
            // its texts with it.
            label->FontName = "F";
            labels.push_back(label);
        }
        Child<ContainerWidget>(*widget, ProductionTooltipPanel::CostIconId, IntRect{0, 2, 8, 8});
        Child<ContainerWidget>(*widget, ProductionTooltipPanel::TimeIconId, IntRect{3, 12, 8, 8});
        Child<ContainerWidget>(*widget, ProductionTooltipPanel::SupplyIconId, IntRect{0, 22, 8, 8});
        icon.Descriptor = q.w.World().EntityDescriptors()->TryGetValue("tank");
        icon.Source = HeldProductionQueue(q.queue);
    }
    // The callback is asked again whenever the panel needs the icon. A test can therefore change
    // icon or shown after Make, and a null result means that there is no icon to describe.
    void Make() {
        panel = std::make_unique<ProductionTooltipPanel>(
            *widget, host, q.owner, [this]() -> const IconGridIcon* { return shown ? &icon : nullptr; });
    }
    TextLabelControl& Label(std::string_view id) { return widget->GetByIdOrFail<TextLabelControl>(id); }
    // A label without any text value reads as "-", which keeps it apart from a label whose text is
    // empty.
    std::string Text(std::string_view id) { return Label(id).TextSource().value_or("-"); }
    WidgetNode& Node(std::string_view id) { return widget->GetByIdOrFail(id); }
    // Counts UTF-16 units, which equals the drawn width because the fake face makes each character
    // one unit wide.
    static int32_t Width(const std::string& text) { return static_cast<int32_t>(ToUtf16Units(text).size()); }
    // Calls add up, since nothing is removed: each call puts further entities into the world and
    // shifts the balance by 10 for each of them.
    void Supply(int32_t generators, int32_t users) {
        for (int i = 0; i < generators; ++i) q.Make("gen", q.owner);
        for (int i = 0; i < users; ++i) q.Make("use", q.owner);
    }
    static std::string Seconds(int32_t seconds) { return FormatClockText(seconds, true); }

    Veltor::Testing::MemoryFileSystem texts{{"tooltip.ftl",
                                             "tank-name = Tank\nbarracks-name = Barracks\nworks-name = Works\n"
                                             "tank-desc = Heavy armour\n"
                                             "production-requires = Needs { $prerequisites }\n"}};
    QueueWorld q;
    UiTesting::FakeFonts fonts;
    // Refers to an entry inside fonts, so fonts has to be declared before it.
    UiTesting::FakeFace& face = fonts.Add("F");
    TooltipHostControl host;
    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::vector<std::shared_ptr<TextLabelControl>> labels;
    IconGridIcon icon;
    bool shown = true;
    // Declared last and so destroyed first, while the widget, the host and the icon it works with
    // still exist.
    std::unique_ptr<ProductionTooltipPanel> panel;
};

TEST_F(ProductionTooltipTest, ShowsTheNameRequirementsDescriptionCostTimeAndSupplyAndLaysThemOut) {
    Make();
    // The panel hooks its pass into the host when it is built, so calling this does what drawing
    // the tooltip would do.
    host.DrawCallback();
    EXPECT_EQ(Text(ProductionTooltipPanel::NameLabelId), "Tank");
    const std::string needs = Text(ProductionTooltipPanel::RequiresLabelId);
    // Only the two visible requirements appear, in the order of the config and under their shown
    // names. The second one comes from the type that provides "works".
    EXPECT_EQ(needs, LocalizeText("production-requires", {"prerequisites", "Barracks, Works"}));
    EXPECT_TRUE(Label(ProductionTooltipPanel::RequiresLabelId).IsShown());
    EXPECT_FALSE(Label(ProductionTooltipPanel::HotkeyLabelId).IsShown()) << "no hotkey";
    EXPECT_EQ(Text(ProductionTooltipPanel::DescriptionLabelId), "Heavy armour");
    EXPECT_EQ(Text(ProductionTooltipPanel::CostLabelId), "100");
    EXPECT_EQ(Text(ProductionTooltipPanel::TimeLabelId), Seconds(40)) << "1000 ticks of 40 ms";
    EXPECT_EQ(Text(ProductionTooltipPanel::SupplyLabelId), "-20");
    EXPECT_TRUE(Label(ProductionTooltipPanel::SupplyLabelId).IsShown());
    EXPECT_TRUE(Node(ProductionTooltipPanel::SupplyIconId).IsShown());

    const WidgetNode& description = Node(ProductionTooltipPanel::DescriptionLabelId);
    // The description moves down by the 10 of the requirements line, and its height is its
    // original 5 plus one text line of 10.
    EXPECT_EQ(description.Bounds, IntRect(4, 14 + 10, Width("Heavy armour"), 5 + 10)) << "below the requirements";
    // The left column is as wide as its widest text. "Tank" takes 4 and "Heavy armour" 12, so the
    // requirements decide.
    const int32_t left = std::max({4, Width(needs), Width("Heavy armour")});
    // The right column is measured over the cost "100", the time and the supply "-20"; the two
    // outer ones are 3 wide.
    const int32_t right = std::max({3, Width(Seconds(40)), 3});
    EXPECT_EQ(Node(ProductionTooltipPanel::TimeIconId).Bounds.X, left + 8);
    EXPECT_EQ(Node(ProductionTooltipPanel::CostIconId).Bounds.X, left + 8);
    // Left column plus a margin of 4 on both sides, then the icon's width of 8 and the gap of 3.
    EXPECT_EQ(Label(ProductionTooltipPanel::CostLabelId).Bounds.X, left + 8 + 8 + 3);
    EXPECT_EQ(Label(ProductionTooltipPanel::SupplyLabelId).Bounds.X, left + 8 + 8 + 3);
    // The 12 are three margins of 4: before the left column, between the columns and after the
    // right one. The icon's 8 and the gap of 3 come on top.
    EXPECT_EQ(widget->Bounds.Width, left + right + 12 + 8 + 3);
    // The supply icon ends at 30 and asks for 32. The description ends at 39 and asks for 43 with
    // its margin, so the height is 43.
    EXPECT_EQ(widget->Bounds.Height, std::max(22 + 8 + 2, 4 + 24 + 15));

    const KeyChord key(Keycode::A, ModifierKeys::Ctrl);
    const KeyChordRef binding([key] { return key; });
    icon.Hotkey = &binding;
    host.DrawCallback();
    const std::string hotkey = "(" + KeyChordDisplayText(key) + ")";
    EXPECT_TRUE(Label(ProductionTooltipPanel::HotkeyLabelId).IsShown());
    EXPECT_EQ(Text(ProductionTooltipPanel::HotkeyLabelId), hotkey);
    // The hotkey follows the name: X 4, the 4 units of "Tank" and another margin of 4 give 12.
    EXPECT_EQ(Label(ProductionTooltipPanel::HotkeyLabelId).Bounds.X, 4 + 8);
    // The binding is a local of this test while icon belongs to the fixture, so the pointer is
    // cleared before the binding goes.
    icon.Hotkey = nullptr;
}

TEST_F(ProductionTooltipTest, HiddenRequirementsLeaveTheDescriptionAtItsPlaceAndNoSupplyLineWithoutUse) {
    icon.Descriptor = q.w.World().EntityDescriptors()->TryGetValue("scout");
    Make();
    host.DrawCallback();
    EXPECT_FALSE(Label(ProductionTooltipPanel::RequiresLabelId).IsShown());
    EXPECT_EQ(Node(ProductionTooltipPanel::DescriptionLabelId).Bounds.Y, 14);
    EXPECT_EQ(Text(ProductionTooltipPanel::DescriptionLabelId), "");
    EXPECT_EQ(Text(ProductionTooltipPanel::NameLabelId), "scout") << "no shown name: the type's own";
    EXPECT_FALSE(Label(ProductionTooltipPanel::SupplyLabelId).IsShown());
    EXPECT_FALSE(Node(ProductionTooltipPanel::SupplyIconId).IsShown());
    // The hidden supply icon no longer counts. The time icon asks for 22, but the description, one
    // line high even when empty, asks for 33 and decides.
    EXPECT_EQ(widget->Bounds.Height, std::max(12 + 8 + 2, 4 + 14 + 15)) << "the time icon is the lowest";
    // A known name is found regardless of case, and a name without a type comes back unchanged.
    EXPECT_EQ(panel->DisplayName("BARRACKS"), "Barracks");
    EXPECT_EQ(panel->DisplayName("~hidden"), "~hidden");
}

TEST_F(ProductionTooltipTest, APassLaysOutAgainOnlyWhenTheTypeTheHotkeyOrTheSupplyStateChanged) {
    Make();
    // The widget's visibility is read through the same callback, so it changes at once, without a
    // draw.
    shown = false;
    EXPECT_FALSE(widget->IsShown());
    host.DrawCallback();
    EXPECT_EQ(panel->Rebuilds(), 0) << "no icon";
    shown = true;
    // A default icon has no descriptor. It must count as nothing to show, just like a missing
    // icon.
    const IconGridIcon untyped;
    const IconGridIcon kept = icon;
    icon = untyped;
    EXPECT_FALSE(widget->IsShown());
    host.DrawCallback();
    EXPECT_EQ(panel->Rebuilds(), 0) << "an icon without type";
    icon = kept;
    EXPECT_TRUE(widget->IsShown());

    // The second pass finds nothing changed and leaves the count at 1.
    host.DrawCallback();
    host.DrawCallback();
    EXPECT_EQ(panel->Rebuilds(), 1);
    EXPECT_EQ(Label(ProductionTooltipPanel::TimeLabelId).TextColourSource(), ArgbColor(0xFFFFFFFFu));

    // Nothing is provided and 10 are consumed, so supply is short.
    Supply(0, 1); // short: twice the time, in red
    host.DrawCallback();
    EXPECT_EQ(panel->Rebuilds(), 2);
    EXPECT_EQ(Text(ProductionTooltipPanel::TimeLabelId), Seconds(80));
    EXPECT_EQ(Label(ProductionTooltipPanel::TimeLabelId).TextColourSource(), ArgbColor(0xFFFF0000u));
    // 10 provided against 10 consumed is enough again; the change back needs a rebuild as well, or
    // the red 80 seconds would stay.
    Supply(1, 0);
    host.DrawCallback();
    EXPECT_EQ(panel->Rebuilds(), 3);
    EXPECT_EQ(Text(ProductionTooltipPanel::TimeLabelId), Seconds(40));

    KeyChordRef hotkey([] { return KeyChord(Keycode::B, ModifierKeys::None); });
    icon.Hotkey = &hotkey;
    host.DrawCallback();
    EXPECT_EQ(panel->Rebuilds(), 4);
    // Nothing has changed since the last pass, so this fifth rebuild is due to the invalidation
    // alone.
    panel->Invalidate();
    host.DrawCallback();
    EXPECT_EQ(panel->Rebuilds(), 5);
    icon.Hotkey = nullptr;
}

TEST_F(ProductionTooltipTest, OnlyAChangeOfTheSupplyStateLaysTheTooltipOutAgain) {
    Supply(6, 6); // 60 provided
    Make();
    host.DrawCallback();
    struct Case {
        int32_t Users; // consumed: 10 each
        int32_t Rebuilds;
    };
    // 60 / 60 normal, 60 / 100 low, 60 / 110 still low, 60 / 120 critical.
    int32_t users = 6;
    // The first pass has already made one rebuild. The step from 100 to 110 consumed changes the
    // numbers but not the state, so the count stays at 2. At 120 the provided 60 are just half of
    // the use, and the state changes.
    for (const Case c : {Case{10, 2}, Case{11, 2}, Case{12, 3}}) {
        // Supply only adds entities, so the difference to the previous case is passed: 4, then 1,
        // then 1.
        Supply(0, c.Users - users);
        users = c.Users;
        host.DrawCallback();
        EXPECT_EQ(panel->Rebuilds(), c.Rebuilds) << c.Users;
    }
}

TEST_F(ProductionTooltipTest, CostAndSupplyTurnRedOnlyWhenTheyCannotBeCovered) {
    Make();
    host.DrawCallback();
    // Asks the label for its colour at each call. The colour follows the account without another
    // pass, as no draw happens between the changes below.
    const auto cost = [&] { return Label(ProductionTooltipPanel::CostLabelId).TextColourSource(); };
    // Cash and resources count together: 60 + 40 covers the cost of 100, while 60 + 39 is one
    // short.
    q.Account(q.owner).SetCash(60);
    q.Account(q.owner).SetResources(40);
    EXPECT_EQ(cost(), ArgbColor(0xFFFFFFFFu)) << "exactly enough";
    q.Account(q.owner).SetResources(39);
    EXPECT_EQ(cost(), ArgbColor(0xFFFF0000u));

    Supply(3, 1); // 30 provided, 10 consumed: a surplus of 20
    struct Case {
        int32_t Sum;
        uint32_t Colour;
    };
    // A use of 20 takes up the surplus exactly and stays white, and 21 exceeds it. Sums of 0 or
    // more use nothing and cannot turn red.
    for (const Case c : {Case{-20, 0xFFFFFFFFu}, Case{-21, 0xFFFF0000u}, Case{0, 0xFFFFFFFFu}, Case{50, 0xFFFFFFFFu}})
        EXPECT_EQ(panel->SupplyColour(c.Sum), ArgbColor(c.Colour)) << c.Sum;
    // Five more users bring the use to 60 against 30 provided, a shortage of 30.
    Supply(0, 5);
    EXPECT_EQ(panel->SupplyColour(5), ArgbColor(0xFFFFFFFFu)) << "a producer is never red";
    EXPECT_EQ(Label(ProductionTooltipPanel::SupplyLabelId).TextColourSource(), ArgbColor(0xFFFF0000u))
        << "the tank's 20 against a shortage";
}

TEST_F(ProductionTooltipTest, WithoutAQueueTheTypesOwnCostShowsAndShortSupplyReadsNoRate) {
    // The slowdown percentage belongs to the queue's config. Without a queue there is no rate to
    // apply, so the time reads 0 and stays white even though supply is short.
    icon.Source = HeldProductionQueue();
    Supply(0, 1);
    Make();
    host.DrawCallback();
    EXPECT_EQ(Text(ProductionTooltipPanel::CostLabelId), "100");
    EXPECT_EQ(Text(ProductionTooltipPanel::TimeLabelId), Seconds(0));
    EXPECT_EQ(Label(ProductionTooltipPanel::TimeLabelId).TextColourSource(), ArgbColor(0xFFFFFFFFu));
}

TEST_F(ProductionTooltipTest, AMissingChildOrParticipantFailsTheSetUp) {
    // All children are still in place here, so the missing participant is the only cause of this
    // error.
    EXPECT_THROW(ProductionTooltipPanel(*widget, host, nullptr, [] { return nullptr; }), ArgumentNullError);
    // Taking away a single required child is enough to make the construction fail.
    widget->RemoveChild(&Node(ProductionTooltipPanel::SupplyIconId));
    EXPECT_THROW(Make(), InvalidOperationError);
}

} // namespace ProductionTooltipPanelTests
} // namespace Veltor::Common::Testing
