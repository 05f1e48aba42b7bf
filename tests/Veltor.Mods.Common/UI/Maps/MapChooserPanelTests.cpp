/*
 * Drives the map chooser panel through its widgets, from searching and ordering to deleting maps.
 * A test adds maps to FakeChooserSource, opens a panel on the fixture's window, presses controls
 * and reads the outcome from the panel, the labels or the recorded callbacks. Delayed checks wait
 * in the source until PassDelay runs them, so no test depends on real time. Because opening a
 * panel uses up the row template, a second one needs BuildWindow first. The last fixture tests
 * MapCacheChooserSource over a real map cache and real folders.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/FolderPackage.h"
#include "Veltor.Game/Content/ObjectCreator.h"
#include "Veltor.Game/Content/Packages/PackageLoader.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/RegisterTypes.h"
#include "Veltor.Game/Services/CachedMapEntrySource.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapCacheChooserSource.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapChooserSource.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/UI/DropDownListTypes.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Worlds/MapFixtures.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Content/QueueDispatcher.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Files/TempSupportDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"

#include <fmt/format.h>
#include "TestSupport/Widgets/WidgetParts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MapChooserPanelTests {

// A plain label under a type name that the prompt layout below can use. The layout writes the name
// without the "Widget" ending.
class ChooserDialogLabel final : public TextLabelControl {
public:
    static const TypeInfo& StaticType() {
        // Built on the first call and shared afterwards, so each call gives the same description.
        // Creatable lets the layout loader make the widget from its name.
        static const TypeInfo& info =
            TypeInfo::Describe<ChooserDialogLabel>("ChooserDialogLabelWidget").Base<TextLabelControl>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};
// The confirm button of the delete prompt is of this type, which is why the deletion test may cast
// it to ClickableControl.
class ChooserDialogButton final : public ClickableControl {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ChooserDialogButton>("ChooserDialogButtonWidget").Base<ClickableControl>().Creatable();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};
// Passed to the layout content together with Layouts. The names used in that text have to be
// registered here or in RegisterDropDownTypes for the prompt and the lists to be created.
void RegisterChooserTypes(TypeRegistry& registry) {
    UiTesting::RegisterDropDownTypes(registry);
    registry.Add<ChooserDialogLabel>();
    registry.Add<ChooserDialogButton>();
}
// The drop-down templates followed by the prompt that a deletion opens. The deletion test finds
// its button by the id CONFIRM_BUTTON, so that id must stay as it is.
const std::string Layouts = std::string(UiTesting::DropDownTemplates) + "Container@TWOBUTTON_PROMPT:\n"
                                                                        "    Width: 300\n"
                                                                        "    Height: 100\n"
                                                                        "    Children:\n"
                                                                        "        ChooserDialogLabel@PROMPT_TITLE:\n"
                                                                        "            Height: 20\n"
                                                                        "        ChooserDialogLabel@PROMPT_TEXT:\n"
                                                                        "            Height: 20\n"
                                                                        "        ChooserDialogButton@CONFIRM_BUTTON:\n"
                                                                        "            Height: 20\n"
                                                                        "        ChooserDialogButton@CANCEL_BUTTON:\n"
                                                                        "            Height: 20\n";

// A cache entry whose details the test sets and changes.
class ChooserMap final : public MapCacheEntry {
public:
    ChooserMap(std::string uid, MapEntryDetails details) : MapCacheEntry(std::move(uid)) {
        SetDetails(std::make_shared<MapEntryDetails>(std::move(details)));
    }
};

// The defaults describe a map that an ordinary Open lists on tab 1, so a test names just what
// differs. Designated initialisers must follow the order of these fields, so moving a field breaks
// the calls.
struct MapSpec {
    std::string uid;
    std::string title{};
    // Decides the tab outside a remote pool: 1 holds the shipped maps and 2 the user's own, which
    // are the ones that can be deleted.
    int32_t classification = 1;
    int32_t players = 2;
    std::vector<std::string> categories = {"Conquest"};
    std::string author = "Ann";
    int32_t width = 64;
    int32_t height = 64;
    int64_t time = 0;
    // Matched with the filter given to Open: with the default filter 1, maps with flags 2 or 4
    // stay hidden, and filter 4 brings up those with 4.
    uint32_t flags = 1;
    // 0 is available, 1 counts as not found and 2 as still being searched. The panel lists maps
    // with status 0.
    int32_t status = 0;
};

// A map source held in memory. Deleting changes a status, remote queries are recorded and delayed
// actions wait for the test, so each step can be checked on its own.
class FakeChooserSource final : public MapChooserSource {
public:
    // Splits the description in two: what MapEntryDetails holds goes into the map, while author,
    // players and time go into facts under the uid. A uid added twice would replace the facts, yet
    // Get would still find the first map.
    ChooserMap& Add(const MapSpec& spec) {
        MapEntryDetails details;
        details.Status = spec.status;
        details.Classification = spec.classification;
        details.Flags = spec.flags;
        details.Categories = spec.categories;
        details.Title = spec.title;
        details.Width = spec.width;
        details.Height = spec.height;
        // Held by pointer so that the reference returned here stays valid when later calls make
        // the vector grow. Tests keep such references to change a map's status.
        maps.push_back(std::make_unique<ChooserMap>(spec.uid, details));
        facts[spec.uid] = MapChoiceFacts{spec.author, spec.players, spec.time};
        return *maps.back();
    }
    // Gives the maps in the order added, unavailable ones included, and leaves the filtering to
    // the panel. The pointers remain owned by this source.
    std::vector<MapCacheEntry*> Entries() override {
        std::vector<MapCacheEntry*> all;
        for (const auto& map : maps) all.push_back(map.get());
        return all;
    }
    MapCacheEntry& Get(const std::string& uid) override {
        for (const auto& map : maps)
            if (map->Uid() == uid) return *map;
        // An unknown uid yields this shared entry with an empty uid instead of an error.
        return placeholder;
    }
    // The map when available, else the first available one.
    std::optional<std::string> ChooseInitialMap(const std::optional<std::string>& uid, MtRandom&) override {
        // The address check turns down a uid that no map has, whatever status the placeholder
        // carries. The fallback ignores the random generator and takes the first available map, so
        // the result is fixed.
        if (uid && Get(*uid).Details()->Status == 0 && &Get(*uid) != &placeholder) return uid;
        for (const auto& map : maps)
            if (map->Details()->Status == 0) return map->Uid();
        return std::nullopt;
    }
    // The lookup inserts empty facts for a uid it does not know, so it does not throw.
    MapChoiceFacts FactsOf(const MapCacheEntry& entry) override { return facts[entry.Uid()]; }
    bool RemoteSearchAllowed() override { return remoteAllowed; }
    // Keeps the latest request and drops earlier ones.
    void QueryRemoteDetails(const std::vector<std::string>& uids) override { queried = uids; }
    void Delete(MapCacheEntry& entry) override {
        // Thrown before the status changes, so a map that fails to delete stays exactly as it was.
        // After a success the entry remains in maps, but its unknown status takes it off the
        // lists.
        if (failing.contains(entry.Uid())) throw InvalidOperationError("Permission denied");
        entry.SetStatus(MapEntryDetails::UnknownStatus);
    }
    void LoadPreview(MapCacheEntry&) override { ++previews; }
    void RunAfterDelay(int32_t milliseconds, std::function<void()> action) override {
        // Delays are kept for the whole test, while the actions leave the queue once PassDelay has
        // taken them.
        delays.push_back(milliseconds);
        pending.push_back(std::move(action));
    }
    // The clock passes the delay: the actions due run.
    void PassDelay() {
        // The queue is moved out before anything runs, because an action may ask for another
        // check. That new action then waits for the next call, and the loop does not walk a vector
        // that is growing.
        std::vector<std::function<void()>> due = std::move(pending);
        // A moved-from vector has no promised content, so it is emptied explicitly before new
        // actions are added.
        pending.clear();
        for (auto& action : due) action();
    }

    ChooserMap placeholder{"", MapEntryDetails{}};
    std::vector<std::unique_ptr<ChooserMap>> maps;
    std::map<std::string, MapChoiceFacts> facts;
    bool remoteAllowed = true;
    std::vector<std::string> queried;
    std::set<std::string> failing;
    int previews = 0;
    std::vector<int32_t> delays;
    std::vector<std::function<void()>> pending;
};

class MapChooserPanelTest : public ButtonTesting::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        UiTesting::LoadTestChrome(content,
                                  (std::string(ButtonTesting::ButtonChrome) + UiTesting::DropDownArrowChrome).c_str());
        // The root needs this loader before a prompt or a drop-down list is opened from a layout.
        root.SetLoader(&registry);
        const std::vector<std::string> manifest = {"chooser.ftl"};
        // The shared translations are set before a panel is opened, since the expected labels,
        // such as "by Ann", come from these texts.
        Localization::Shared().Initialize("en", manifest, texts);
        BuildWindow();
    }
    // A new window of every part (a panel takes the row template out).
    void BuildWindow() {
        // The old window leaves its parent first, so its widgets do not stay beside new ones with
        // the same ids. On the first call there is none yet.
        if (window != nullptr) panel->RemoveChild(window.get());
        window = Add<ContainerWidget>(*panel, "MAP_CHOOSER", {0, 0, 400, 300});
        // Button places its widget in the current window, so the window has to be assigned before
        // this loop.
        for (std::string_view id :
             {MapChooserPanel::SelectButtonId, MapChooserPanel::BackButtonId, MapChooserPanel::RandomButtonId,
              MapChooserPanel::DeleteButtonId, MapChooserPanel::DeleteAllButtonId})
            Button<ClickableControl>(id);
        Button<ChoiceButtonControl>(MapChooserPanel::CategoryId);
        Button<ChoiceButtonControl>(MapChooserPanel::OrderingId);
        search = Add<TextInputControl>(*window, MapChooserPanel::SearchId, {0, 0, 100, 20});
        search->FontName = "Regular";
        Add<TextLabelControl>(*window, MapChooserPanel::RemoteNoticeId, {0, 0, 200, 10})->FontName = "Regular";
        // The template for the rows, with the labels the panel fills for each map. The panel takes
        // it out of the window when opened.
        auto row = Add<ListRowControl>(*window, MapChooserPanel::RowTemplateId, {0, 0, 100, 120});
        Add<HintLabelControl>(*row, MapChooserPanel::RowTitleId, {0, 0, 100, 10})->FontName = "Regular";
        Add<TextLabelControl>(*row, MapChooserPanel::RowDetailsId, {0, 10, 300, 10})->FontName = "Regular";
        Add<TextLabelControl>(*row, MapChooserPanel::RowAuthorId, {0, 20, 300, 10})->FontName = "Regular";
        Add<TextLabelControl>(*row, MapChooserPanel::RowSizeId, {0, 30, 300, 10})->FontName = "Regular";
        // The lists of the tabs share one id, so each sits in the panel of its own tab, and a
        // lookup has to go through that panel.
        for (const MapChooserPanel::TabIds& tab : MapChooserPanel::Tabs) {
            Button<ClickableControl>(tab.Button);
            auto tabPanel = Add<ContainerWidget>(*window, tab.Panel, {0, 40, 400, 260});
            Add<ScrollAreaControl>(*tabPanel, MapChooserPanel::ListId, {0, 0, 400, 260});
        }
    }
    void TearDown() override {
        // The registry is a member of this class and is destroyed before the base's parts, so the
        // root must let go of it here.
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> Add(WidgetNode& parent, std::string_view id, IntRect bounds) {
        return ::Veltor::Testing::AddWidgetPart<T>(parent, id, bounds);
    }
    template <class T>
    void Button(std::string_view id) {
        Make<T>({0, 0, 60, 20}, window.get())->Id = std::string(id);
    }
    template <class T = ClickableControl>
    T& Get(std::string_view id) {
        return window->GetByIdOrFail<T>(id);
    }
    // The defaults open tab 1 with no initial map, no remote pool and filter 1. Selections go to
    // selected and exits are counted, so the test can check both after the presses.
    std::unique_ptr<MapChooserPanel> Open(std::optional<std::string> initial = std::nullopt, int32_t tab = 1,
                                          MapChooserPanel::Pool pool = nullptr, int32_t filter = 1,
                                          bool selectable = true) {
        // Stays empty when selectable is false, which the panel answers by disabling its select
        // button.
        MapChooserPanel::SelectAction select;
        if (selectable) select = [this](const std::optional<std::string>& uid) { selected.push_back(uid); };
        return std::make_unique<MapChooserPanel>(
            *window, source, std::move(initial), tab, [this] { ++exits; }, select, std::move(pool), filter);
    }
    ScrollAreaControl& List(int32_t tab) {
        // Searches by tab number, as the position in Tabs is something else: the first entry is
        // tab 2 and the second is tab 1.
        for (const MapChooserPanel::TabIds& ids : MapChooserPanel::Tabs)
            if (ids.Tab == tab)
                return window->GetByIdOrFail(ids.Panel).GetByIdOrFail<ScrollAreaControl>(MapChooserPanel::ListId);
        throw InvalidOperationError("no tab");
    }
    ListRowControl& Row(int32_t tab, std::size_t i) {
        // A row that does not exist throws from at. The cast relies on rows being copies of the
        // ListRowControl template.
        return static_cast<ListRowControl&>(*List(tab).Children().at(i));
    }
    void Search(std::string text) {
        search->SetText(text);
        // Runs the edit handler by hand, since no key press passes through this helper.
        search->OnTextEdited();
    }

    // Must stay above the registry, which is built from it: members are initialised in the order
    // of their declaration.
    Veltor::Testing::TestLayoutContent layouts{{{"ui/chooser.yaml", Layouts}}, &RegisterChooserTypes};
    LayoutRegistry registry{layouts};
    Veltor::Testing::MemoryFileSystem texts{{"chooser.ftl", "map-chooser-all-categories = All\n"
                                                            "map-chooser-players = { $players } players\n"
                                                            "map-chooser-author = by { $author }\n"
                                                            "map-chooser-size-tiny = tiny\n"
                                                            "map-chooser-size-small = small\n"
                                                            "map-chooser-size-medium = medium\n"
                                                            "map-chooser-size-large = large\n"
                                                            "map-chooser-remote-unavailable = { $count } not found\n"
                                                            "map-chooser-remote-searching = Searching { $count }\n"
                                                            "map-chooser-order-players = Players\n"}};
    FakeChooserSource source;
    std::shared_ptr<ContainerWidget> window;
    std::shared_ptr<TextInputControl> search;
    // Holds one entry per press of the select button, empty when nothing was selected.
    std::vector<std::optional<std::string>> selected;
    int exits = 0;
};

TEST(MapChooserSizes, TheAreaGivesTheSizeClass) {
    struct Case {
        int32_t width, height, size;
    };
    // The area counts, not one side: 60 by 60 is 3600 cells and class 2, while 59 by 60 is 3540
    // and class 1. An empty map falls into the smallest class.
    for (const Case& c : {Case{120, 120, 4}, Case{90, 90, 3}, Case{60, 60, 2}, Case{59, 60, 1}, Case{0, 0, 1}})
        EXPECT_EQ(MapChooserPanel::SizeClass(c.width, c.height), c.size) << c.width << "x" << c.height;
}

TEST_F(MapChooserPanelTest, ASearchOfDigitsMatchesTitleAuthorOrTheExactPlayerCount) {
    // A search for "2" finds a by its title, b by its author and c by its two players. The twelve
    // players of d contain the digit but are not equal to 2, so d drops out.
    source.Add({.uid = "a", .title = "Alpha 2", .players = 4});
    source.Add({.uid = "b", .title = "Beta", .players = 3, .author = "Team 2"});
    source.Add({.uid = "c", .title = "Gamma", .players = 2});
    source.Add({.uid = "d", .title = "Delta", .players = 12});
    auto logic = Open();
    // Counts are compared as numbers, 2, 3, 4 and 12. As text, 12 would come first.
    EXPECT_EQ(logic->VisibleMaps(), (std::vector<std::string>{"c", "b", "a", "d"})) << "by player count";
    Search("2");
    EXPECT_EQ(logic->VisibleMaps(), (std::vector<std::string>{"c", "b", "a"}));
    Search("aLPHA");
    EXPECT_EQ(logic->VisibleMaps(), std::vector<std::string>{"a"}) << "case does not matter";
    EXPECT_EQ(List(1).Children().size(), 1u);
    // Escape clears a text first, then leaves.
    EXPECT_TRUE(search->OnEscapeKey(KeyboardInput{}));
    // The first press is used up by clearing the text, which brings back the four maps without
    // leaving.
    EXPECT_EQ(logic->VisibleMaps().size(), 4u);
    EXPECT_EQ(exits, 0);
    search->OnEscapeKey(KeyboardInput{});
    EXPECT_EQ(exits, 1);
}

TEST_F(MapChooserPanelTest, RowsShowTheMapAndTabsFollowClassAndVisibilityFilter) {
    source.Add({.uid = "shipped",
                .title = "Shipped",
                .players = 6,
                .categories = {"Naval", "Conquest"},
                .width = 120,
                .height = 120});
    // Two maps that must not be listed: this one has flags that filter 1 does not match, and
    // "gone" has status 1.
    source.Add({.uid = "hidden", .title = "Hidden", .flags = 2});
    source.Add({.uid = "mine", .title = "Mine", .classification = 2, .author = ""});
    source.Add({.uid = "gone", .title = "Gone", .status = 1});
    // Open asks for tab 1, but the initial map is of class 2, and its tab wins.
    auto logic = Open(std::string("mine"));
    EXPECT_EQ(logic->CurrentTab(), 2) << "the tab that holds the initial map";
    EXPECT_EQ(logic->SelectedMap(), "mine");
    EXPECT_TRUE(Get(MapChooserPanel::Tabs[0].Button).IsShown());
    EXPECT_TRUE(Get(MapChooserPanel::Tabs[1].Button).IsShown());
    EXPECT_FALSE(Get(MapChooserPanel::Tabs[2].Button).IsShown()) << "no remote pool, no remote maps";
    EXPECT_TRUE(Get(MapChooserPanel::DeleteButtonId).IsShown());
    EXPECT_FALSE(Get(MapChooserPanel::DeleteButtonId).IsDisabled());
    const auto& noAuthor = Row(2, 0).GetByIdOrFail<TextLabelControl>(MapChooserPanel::RowAuthorId);
    // Either no text source at all or one that gives nothing is accepted.
    EXPECT_TRUE(!noAuthor.TextSource || noAuthor.TextSource().value_or("").empty()) << "no author, no author text";

    Get(MapChooserPanel::Tabs[1].Button).Activated();
    EXPECT_EQ(logic->CurrentTab(), 1);
    EXPECT_TRUE(Get(MapChooserPanel::Tabs[1].Button).EmphasisCheck());
    EXPECT_FALSE(Get(MapChooserPanel::DeleteButtonId).IsShown()) << "deleting is for the user's own maps";
    EXPECT_FALSE(Get(MapChooserPanel::DeleteAllButtonId).IsShown());
    EXPECT_EQ(logic->VisibleMaps(), std::vector<std::string>{"shipped"}) << "the filter and the status";
    ListRowControl& row = Row(1, 0);
    // Of the two categories just the first is shown, with the player count after it.
    EXPECT_EQ(row.GetByIdOrFail<TextLabelControl>(MapChooserPanel::RowDetailsId).TextSource(), "Naval, 6 players");
    EXPECT_EQ(row.GetByIdOrFail<TextLabelControl>(MapChooserPanel::RowAuthorId).TextSource(), "by Ann");
    // 120 by 120 is size class 4, which takes the "large" text.
    EXPECT_EQ(row.GetByIdOrFail<TextLabelControl>(MapChooserPanel::RowSizeId).TextSource(), "120x120 large");
    // At least one preview for each of the two rows shown so far. Loading more often is allowed.
    EXPECT_GE(source.previews, 2);

    row.Activated();
    EXPECT_EQ(logic->SelectedMap(), "shipped");
    EXPECT_TRUE(row.SelectedCheck());
    Get(MapChooserPanel::SelectButtonId).Activated();
    EXPECT_EQ(selected, std::vector<std::optional<std::string>>{"shipped"});
}

TEST_F(MapChooserPanelTest, ASelectWithoutSelectionPassesNoneAndWithoutCallbackIsDisabled) {
    // The only map belongs to tab 2, so tab 1 opens empty and with no selection. The select button
    // still calls back, with no uid.
    source.Add({.uid = "a", .title = "A", .classification = 2});
    auto logic = Open(std::nullopt, 1);
    EXPECT_FALSE(logic->SelectedMap());
    Get(MapChooserPanel::SelectButtonId).Activated();
    EXPECT_EQ(selected, std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_TRUE(Get(MapChooserPanel::RandomButtonId).IsDisabled()) << "nothing listed";

    BuildWindow();
    // Tab 2 lists one map, so the random pick can have just one outcome.
    auto unselectable = Open(std::nullopt, 2, nullptr, 1, false);
    EXPECT_TRUE(Get(MapChooserPanel::SelectButtonId).IsDisabled());
    EXPECT_FALSE(Get(MapChooserPanel::RandomButtonId).IsDisabled());
    Get(MapChooserPanel::RandomButtonId).Activated();
    EXPECT_EQ(unselectable->SelectedMap(), "a");
}

TEST_F(MapChooserPanelTest, OrderingsEndWithTheTitleAndCategoriesNarrowTheList) {
    // The values contain ties on purpose of the orderings: b and c have two players each, and a
    // and b the same time. The areas are 100 for b, 400 for a and 25 for c.
    source.Add({.uid = "b", .title = "B", .players = 2, .categories = {"Naval"}, .width = 10, .height = 10, .time = 5});
    source.Add({.uid = "a",
                .title = "A",
                .players = 4,
                .categories = {"Naval", "Duel"},
                .width = 20,
                .height = 20,
                .time = 5});
    source.Add({.uid = "c", .title = "C", .players = 2, .categories = {}, .width = 5, .height = 5, .time = 9});
    // These have flags 4 and stay hidden under filter 1, so they affect neither the lists nor the
    // counts until the panel is opened again with filter 4.
    for (int i = 0; i < 10; ++i)
        source.Add({.uid = "x" + std::to_string(i), .title = "X", .categories = {"K" + std::to_string(i)}, .flags = 4});
    auto logic = Open();
    EXPECT_EQ(logic->VisibleMaps(), (std::vector<std::string>{"b", "c", "a"}));
    auto& ordering = Get<ChoiceButtonControl>(MapChooserPanel::OrderingId);
    EXPECT_EQ(ordering.LabelTextSource(), "Players");
    // In turn by players, title, newest time and smallest area, with the title settling ties. By
    // time, c with 9 comes first, then a before b, both with 5.
    const std::vector<std::vector<std::string>> expected = {
        {"b", "c", "a"}, {"a", "b", "c"}, {"c", "a", "b"}, {"c", "b", "a"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ordering.PressStarted(PointerInput{});
        auto list = std::dynamic_pointer_cast<ScrollAreaControl>(ordering.AttachedPanel());
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->Children().size(), 4u);
        static_cast<ListRowControl&>(*list->Children()[i]).Activated();
        EXPECT_EQ(logic->VisibleMaps(), expected[i]) << i;
        // Closes the list so that the next press opens a new one.
        ordering.RemovePanel();
    }

    auto& category = Get<ChoiceButtonControl>(MapChooserPanel::CategoryId);
    // Counts the maps that pass the filter, including c, which has no category.
    EXPECT_EQ(category.LabelTextSource(), "All (3)");
    category.PressStarted(PointerInput{});
    auto categories = std::dynamic_pointer_cast<ScrollAreaControl>(category.AttachedPanel());
    ASSERT_NE(categories, nullptr);
    std::vector<std::string> rows;
    for (const auto& child : categories->Children())
        rows.push_back(child->GetByIdOrFail<TextLabelControl>("LABEL").TextSource().value_or(""));
    // The categories are sorted by name after the "All" row. Map a belongs to two of them and is
    // counted in both.
    EXPECT_EQ(rows, (std::vector<std::string>{"All (3)", "Duel (1)", "Naval (2)"}));
    static_cast<ListRowControl&>(*categories->Children()[2]).Activated();
    EXPECT_EQ(category.LabelTextSource(), "Naval (2)");
    // The ordering chosen last, by area, still holds: b with 100 comes before a with 400.
    EXPECT_EQ(logic->VisibleMaps(), (std::vector<std::string>{"b", "a"}));
    category.RemovePanel();
    EXPECT_EQ(MapChooserPanel::OrderingListHeight, 500);

    // Ten categories more than fill the list, which stops at 210.
    BuildWindow();
    auto& wideCategory = Get<ChoiceButtonControl>(MapChooserPanel::CategoryId);
    // Filter 4 lists the ten hidden maps. Their ten categories and the "All" row make eleven rows.
    auto wide = Open(std::nullopt, 1, nullptr, 4);
    wideCategory.PressStarted(PointerInput{});
    auto tall = std::dynamic_pointer_cast<ScrollAreaControl>(wideCategory.AttachedPanel());
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->Children().size(), 11u);
    EXPECT_EQ(tall->Bounds.Height, 210);
}

TEST_F(MapChooserPanelTest, TheRemoteTabChecksAgainWhileMapsAreSearchedAndStopsWhenNoneIs) {
    // The pool will hold one map not found, one still searched and one available, so both counts
    // start at one. "local" lies outside the pool.
    ChooserMap& lost = source.Add({.uid = "r1", .title = "Lost", .status = 1});
    ChooserMap& sought = source.Add({.uid = "r2", .title = "Sought", .status = 2});
    source.Add({.uid = "r3", .title = "Found", .classification = 4});
    source.Add({.uid = "local", .title = "Local"});
    auto pool = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"r1", "r2", "r3"});
    auto logic = Open(std::string("r3"), 1, pool);
    // The whole pool is asked for, even the map that is already available.
    EXPECT_EQ(source.queried, *pool);
    EXPECT_EQ(logic->CurrentTab(), 4);
    EXPECT_EQ(logic->VisibleMaps(), std::vector<std::string>{"r3"});
    EXPECT_TRUE(Get(MapChooserPanel::Tabs[2].Button).IsShown());
    EXPECT_FALSE(Get(MapChooserPanel::Tabs[1].Button).IsShown()) << "with a pool only the remote tab";
    auto& notice = Get<TextLabelControl>(MapChooserPanel::RemoteNoticeId);
    EXPECT_TRUE(notice.IsShown());
    // One map is already not found, but the searching text comes first while a search is open.
    EXPECT_EQ(notice.TextSource(), "Searching 1");
    // One check has been asked for, a second after opening.
    EXPECT_EQ(source.delays, std::vector<int32_t>{1000});

    // The map was added with class 1 and still appears on the remote tab, so with a pool the class
    // does not decide. With equal player counts, "Found" comes before "Sought" by title.
    sought.SetStatus(0);
    source.PassDelay();
    EXPECT_EQ(logic->VisibleMaps(), (std::vector<std::string>{"r3", "r2"})) << "fewer counted: listed again";
    EXPECT_EQ(notice.TextSource(), "1 not found");
    EXPECT_TRUE(source.pending.empty()) << "nothing searched: no more checks";
    (void)lost;

    // Every map unavailable: the count shows and the checking ends.
    sought.SetStatus(1);
    ChooserMap& other = source.Add({.uid = "r4", .status = 2});
    BuildWindow();
    auto second =
        Open(std::nullopt, 1, std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"r2", "r4"}));
    // The last open search ends without a result. The due check must then count two maps as not
    // found and ask for no further check.
    other.SetStatus(1);
    source.PassDelay();
    EXPECT_EQ(second->UnavailableCount(), 2);
    EXPECT_EQ(second->SearchingCount(), 0);
    EXPECT_EQ(Get<TextLabelControl>(MapChooserPanel::RemoteNoticeId).TextSource(), "2 not found");
    EXPECT_TRUE(source.pending.empty());
}

TEST_F(MapChooserPanelTest, ACheckDueAfterTheWindowClosedDoesNothing) {
    ChooserMap& sought = source.Add({.uid = "r1", .status = 2});
    auto logic =
        Open(std::nullopt, 1, std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"r1"}));
    ASSERT_EQ(source.pending.size(), 1u);
    // Dispose does not take the waiting action out of the source. PassDelay still runs it, so the
    // action itself must notice that the panel is closed.
    logic->Dispose();
    sought.SetStatus(1);
    source.PassDelay();
    // The map is no longer searched, but the panel keeps its old count of 1, which shows that the
    // check did not touch it.
    EXPECT_EQ(logic->SearchingCount(), 1) << "not refreshed";
    EXPECT_TRUE(source.pending.empty());
    logic.reset();
    ChooserMap& again = source.Add({.uid = "r2", .status = 2});
    BuildWindow();
    auto gone = Open(std::nullopt, 1, std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"r2"}));
    // This time the panel is destroyed outright, with its check still waiting in the source.
    gone.reset();
    again.SetStatus(1);
    source.PassDelay(); // the panel is destroyed: nothing runs
    EXPECT_TRUE(source.pending.empty());
}

TEST_F(MapChooserPanelTest, DeletingAsksFirstAFailureKeepsTheMapAndTheLastOneSwitchesTabs) {
    source.Add({.uid = "m1", .title = "Mine 1", .classification = 2});
    source.Add({.uid = "m2", .title = "Mine 2", .classification = 2});
    source.Add({.uid = "s1", .title = "Shipped", .classification = 1});
    source.failing = {"m2"};
    auto logic = Open(std::nullopt, 2);
    EXPECT_EQ(logic->SelectedMap(), "m1");
    auto confirm = [this] {
        // Looked up from the root, as the prompt is not part of the chooser window. A failed
        // ASSERT leaves just this lambda, not the test.
        WidgetNode* dialog = root.Root().GetById("CONFIRM_BUTTON");
        ASSERT_NE(dialog, nullptr);
        static_cast<ClickableControl&>(*dialog).Activated();
    };
    // With m1 gone the selection moves on to m2, and the tab stays because it still has a map.
    Get(MapChooserPanel::DeleteButtonId).Activated();
    confirm();
    EXPECT_EQ(logic->VisibleMaps(), std::vector<std::string>{"m2"});
    EXPECT_EQ(logic->SelectedMap(), "m2");
    EXPECT_EQ(logic->CurrentTab(), 2);

    // The source throws for m2. The panel has to handle that error itself, or it would end the
    // test here.
    Get(MapChooserPanel::DeleteButtonId).Activated();
    confirm();
    EXPECT_EQ(logic->VisibleMaps(), std::vector<std::string>{"m2"}) << "a failed delete leaves the map listed";
    EXPECT_EQ(logic->CurrentTab(), 2);

    // Now m2 can be deleted. Tab 2 is then empty, so its button disappears and the selection moves
    // to the shipped map on tab 1.
    source.failing.clear();
    Get(MapChooserPanel::DeleteAllButtonId).Activated();
    confirm();
    EXPECT_EQ(logic->SelectedMap(), "s1");
    EXPECT_EQ(logic->CurrentTab(), 1) << "the tab of the new selection";
    EXPECT_FALSE(Get(MapChooserPanel::Tabs[0].Button).IsShown()) << "no map of the user's left";
}

// A content with a shipped map folder and a user folder, one map in each.
class MapCacheChooserSourceTest : public ::testing::Test {
protected:
    MapCacheChooserSourceTest() {
        namespace fs = std::filesystem;
        registry.AddModule(TypeRegistry::EngineModuleName, &Veltor::RegisterTypes);
        // The manifest marks one folder as System and the other as User, which is the difference
        // the deletion test relies on.
        Veltor::Testing::WriteFileText(
            temp / "alpha" / "manifest.yaml",
            "Packages: Default\nContextObject: None\nMapFoldersSection:\n    alpha|maps: System\n    alpha|mine: User\n");
        package = std::make_shared<FolderPackage>((temp / "alpha").string());
        manifest = std::make_unique<ContentManifest>("alpha", package, "manifest.yaml");
        ObjectCreator creator(*manifest, registry);
        manifest->LoadCustomSections(creator);
        files = std::make_unique<ContentFileSystem>("alpha", nullptr, std::vector<std::unique_ptr<PackageLoader>>{});
        // Mounted under the name that stands before the bar in the folder entries of the manifest.
        files->Mount(package, "alpha");
        // The order of the folders fixes the uids: index 0 is the shipped map and index 1 the
        // user's.
        for (const char* folder : {"maps", "mine"}) {
            const fs::path map = temp / "alpha" / folder / "one";
            // Maps of two sizes, so of two uids.
            const int32_t size = std::string(folder) == "mine" ? 10 : 8;
            // The bounds leave one cell free on each side: a size of 10 gives "1,1,8,8" and a size
            // of 8 gives "1,1,6,6".
            Veltor::Testing::WriteFileText(
                map / "map.txt", Veltor::Testing::MapText(size, size, fmt::format("1,1,{},{}", size - 2, size - 2)));
            std::vector<uint8_t> binary = Veltor::Testing::Format2Bytes(size, size, {});
            // The temporary stream is closed when this statement ends, so the file is complete
            // before the uid is computed from the folder.
            std::ofstream(map / "map.bin", std::ios::binary)
                .write(reinterpret_cast<const char*>(binary.data()), static_cast<std::streamsize>(binary.size()));
            uids.push_back(GridMap::ComputeUid(FolderPackage(map.string())));
        }
        MapCache::Setup setup;
        // The setup takes plain pointers, so the manifest and the file system must outlive the
        // cache.
        setup.Manifest = manifest.get();
        setup.FileSystem = files.get();
        setup.Mode = MapCacheKind::NoPreviews;
        setup.Owner = dispatcher;
        setup.Source = std::make_shared<CachedMapEntrySource>(CachedMapEntrySource::Options{});
        cache = std::make_unique<MapCache>(std::move(setup));
        // Scanning comes last, when both map folders are on disk.
        cache->ScanMapFolders();
    }
    // Disposes the cache while the other members still exist. It is also declared after the
    // manifest and the file system, so it is destroyed before them.
    ~MapCacheChooserSourceTest() override { cache->Dispose(); }

    Veltor::Testing::TempSupportDirectory support;
    Veltor::Testing::TempDirectory temp;
    TypeRegistry registry;
    std::shared_ptr<FolderPackage> package;
    std::unique_ptr<ContentManifest> manifest;
    std::unique_ptr<ContentFileSystem> files;
    std::vector<std::string> uids;
    std::shared_ptr<Veltor::Testing::QueueDispatcher> dispatcher = std::make_shared<Veltor::Testing::QueueDispatcher>();
    std::unique_ptr<MapCache> cache;
    GameSettings settings;
};

TEST_F(MapCacheChooserSourceTest, OnlyMapsInTheUsersFoldersAreDeleted) {
    MapCacheChooserSource source(*cache, settings);
    ASSERT_EQ(uids.size(), 2u);
    // With equal uids, both lookups below would ask for the same entry and the test would prove
    // nothing.
    ASSERT_NE(uids[0], uids[1]);
    MapCacheEntry& shipped = source.Get(uids[0]);
    MapCacheEntry& mine = source.Get(uids[1]);
    ASSERT_NE(shipped.MapObject(), nullptr);
    ASSERT_NE(mine.MapObject(), nullptr);
    EXPECT_EQ(source.FactsOf(mine).Author, mine.MapObject()->Author());
    // The time comes from files just written, so the test asks for a positive value and no exact
    // one.
    EXPECT_GT(source.FactsOf(mine).ModifiedTime, 0);

    // The refusal must have no effect: the folder is still there and both status values still say
    // available.
    EXPECT_THROW(source.Delete(shipped), InvalidOperationError);
    EXPECT_TRUE(std::filesystem::exists(temp / "alpha" / "maps" / "one"));
    EXPECT_EQ(shipped.MapObject()->Status(), MapEntryStatus::Available);
    EXPECT_EQ(shipped.Details()->Status, MapEntryDetails::AvailableStatus);

    // Here the folder is really removed from the disk, and the entry stays usable with an unknown
    // status.
    source.Delete(mine);
    EXPECT_FALSE(std::filesystem::exists(temp / "alpha" / "mine" / "one"));
    EXPECT_EQ(mine.Details()->Status, MapEntryDetails::UnknownStatus);
    // The wanted map is gone and one available map is left, so the random choice has a fixed
    // result.
    EXPECT_EQ(source.ChooseInitialMap(uids[1], Veltor::ProcessRandom()), uids[0]) << "the other map";
}

} // namespace MapChooserPanelTests
} // namespace Veltor::Common
