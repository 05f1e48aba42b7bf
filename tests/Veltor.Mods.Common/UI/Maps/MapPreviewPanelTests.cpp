/*
 * Builds a MapPreviewPanel over a hand-made widget tree and checks which widgets it shows, what
 * they say and which service calls it makes. A test picks a map and flags with Show, sets the
 * map's status, calls Tick so the panel chooses its view, and then reads View, Shown and the
 * sources of labels and buttons. The panel asks for its map through a callback into the fixture,
 * so the map may change after the panel is made. The fake services hold the same map, which lets a
 * search alter its status in the middle of a tick.
 */
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Web/RemoteDetailsQuery.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewServices.h"
#include "Veltor.Mods.Common/UI/Displays/ProgressBarControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "Veltor.Mods.Common/UI/Lobby/LobbyPanelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MapPreviewPanelTests {

using LobbyTesting::LobbyChild;

// A cache entry with details the test changes and a map record by Bob.
class PreviewMap final : public MapCacheEntry {
public:
    // The uid goes to both the cache entry and the map record, so the two stand for the same map.
    PreviewMap(std::string uid, int32_t status) : MapCacheEntry(uid), map_(nullptr, uid, 0, nullptr) {
        auto details = std::make_shared<MapEntryDetails>();
        details->Status = status;
        details->Title = "Twin Rivers";
        details->Categories = {"Conquest", "Naval"};
        SetDetails(details);
        // The author reaches the record through this text, and the author label later shows Bob
        // from it. The text names no title and no category, so those labels depend on the details
        // set above.
        const TextNode text(SharedText(), ParseTextString("Downloadable: true\nAuthor: Bob\nBounds: 0,0,10,10\n",
                                                          SharedText("details"), true));
        map_.UpdateFromRemote(RemoteMapEntry::AvailableRemotely, &text, nullptr, nullptr);
    }
    // Points at a member, so the pointer is good for as long as the entry lives. Tests write
    // download numbers through it, and the panel's label and bar read them back from the same
    // record.
    MapEntry* MapObject() noexcept override { return &map_; }

private:
    MapEntry map_;
};

// Records the searches and downloads; a download of a failed map starts it
// again, a search may turn the map to searching.
class FakePreviewServices final : public MapPreviewServices {
public:
    const MapCacheEntry& Placeholder() override { return placeholder; }
    // An id without an entry in updates is answered with itself, which the panel takes as "no
    // newer map": status 1 then leads to view 8, while a different id leads to view 9.
    std::optional<std::string> UpdatedMapId(const std::string& uid) override {
        const auto found = updates.find(uid);
        return found != updates.end() ? found->second : std::optional(uid);
    }
    // The status changes inside the call, while the panel is still in the tick that asked for the
    // search, so that tick can already end in the searching view. Without a map in current the
    // search is just recorded.
    void QueryDetails(const std::string& uid) override {
        searches.push_back(uid);
        if (searchTurnsToSearching && current != nullptr) current->SetStatus(MapEntryDetails::SearchingStatus);
    }
    // The entry moves to status 4 at once, but the panel's view follows at the next Tick, where
    // status 4 gives view 6.
    void Download(MapCacheEntry& entry) override {
        downloads.push_back(entry.Uid());
        entry.SetStatus(4);
    }

    // Its status of 1 gives an ordinary map view 8, yet the panel answers the placeholder with
    // view 0, so the panel tells it apart by something other than the status.
    PreviewMap placeholder{"", 1};
    // Not owned. It has to be the map the panel shows, or a search would change the wrong entry;
    // Show sets both together.
    MapCacheEntry* current = nullptr;
    std::map<std::string, std::string> updates;
    std::vector<std::string> searches;
    std::vector<std::string> downloads;
    bool searchTurnsToSearching = false;
};

// The panel keeps callbacks into this fixture and works on its window and services. Tests hold the
// panel in a local variable declared after the map, so it is destroyed before the map and before
// the fixture.
class MapPreviewPanelTest : public LobbyTesting::LobbyPanelTest {
protected:
    void SetUp() override {
        LobbyPanelTest::SetUp();
        // The shared localisation is loaded again for each test from previewTexts, so expected
        // strings such as "by Bob" depend on no text outside this fixture.
        const std::vector<std::string> files = {"preview.ftl"};
        Localization::Shared().Initialize("en", files, previewTexts);
        // Children are created in the order in which Shown later lists them, and the expected
        // lists rely on it: the two roots, the view panels, the progress panel, then the action
        // and update buttons.
        window = LobbyChild<ContainerWidget>(*panel, "MAP_WINDOW", {0, 0, 300, 200});
        for (std::string_view id : {MapPreviewPanel::LargeContainerId, MapPreviewPanel::SmallContainerId}) {
            auto container = LobbyChild<ContainerWidget>(*window, id, {0, 0, 200, 200});
            LobbyChild<MapPreviewControl>(*container, MapPreviewPanel::PreviewId, {0, 0, 200, 180});
            LobbyChild<TextLabelControl>(*container, MapPreviewPanel::TitleId, {0, 180, 200, 10});
        }
        for (std::string_view id : MapPreviewPanel::PanelIds) LobbyChild<ContainerWidget>(*window, id, {0, 0, 100, 50});
        // The panels at index 0 and 3 hold labels with the same ids, and the install buttons at 3
        // and 8 share one as well. A lookup for these has to start at the panel, since from the
        // window it could find the other one.
        for (std::string_view id : {MapPreviewPanel::PanelIds[0], MapPreviewPanel::PanelIds[3]}) {
            LobbyChild<TextLabelControl>(Panel(id), MapPreviewPanel::CategoryId, {0, 0, 100, 10});
            LobbyChild<TextLabelControl>(Panel(id), MapPreviewPanel::AuthorId, {0, 10, 100, 10});
        }
        for (std::string_view id : {MapPreviewPanel::PanelIds[3], MapPreviewPanel::PanelIds[8]})
            LobbyChild<ClickableControl>(Panel(id), MapPreviewPanel::InstallButtonId, {0, 20, 60, 20});
        // Made apart from the loop over PanelIds because it needs a bar and a label of its own.
        // The last test removes it to provoke a failed lookup.
        auto progress = LobbyChild<ContainerWidget>(*window, MapPreviewPanel::ProgressPanelId, {0, 0, 100, 50});
        LobbyChild<ProgressBarControl>(*progress, MapPreviewPanel::ProgressBarId, {0, 0, 100, 10});
        LobbyChild<TextLabelControl>(*progress, MapPreviewPanel::ProgressLabelId, {0, 10, 200, 10});
        // Both buttons hang directly on the window rather than in a view panel, so Shown lists
        // them beside the panel of the view that uses them.
        LobbyChild<ClickableControl>(*window, MapPreviewPanel::ActionButtonId, {0, 60, 60, 20});
        LobbyChild<ClickableControl>(*window, MapPreviewPanel::UpdateButtonId, {0, 60, 60, 20});
    }

    WidgetNode& Panel(std::string_view id) { return window->GetByIdOrFail(id); }
    template <class T = ClickableControl>
    T& Get(std::string_view id) {
        return window->GetByIdOrFail<T>(id);
    }

    // The map, the flags and the occupants are passed as lambdas, so the panel sees later changes
    // to the fixture; the occupant lambda returns a copy of the table at each call. No provider is
    // given for disabled spawns, which leaves the preview control's own in place.
    std::unique_ptr<MapPreviewPanel> Make() {
        return std::make_unique<MapPreviewPanel>(
            *window, services,
            [this] {
                return MapPreviewPanel::MapAndFlags{shown, flags};
            },
            nullptr, [this] { return occupants; }, true, [this](const std::string& uid) { updatedTo.push_back(uid); },
            nullptr, true);
    }
    // Flags fall back to 0 unless given, so a setting from an earlier call does not linger. The
    // view stays as it was until the next Tick.
    void Show(MapCacheEntry* map, int32_t setupFlags = 0) {
        shown = map;
        services.current = map;
        flags = setupFlags;
    }
    // The ids of the view widgets that are shown, in the panel's order.
    std::vector<std::string> Shown() {
        // Looks at direct children and not deeper, so titles and labels inside the roots do not
        // appear. Id is dereferenced unchecked, so a widget added straight to the window needs an
        // id.
        std::vector<std::string> ids;
        for (const std::shared_ptr<WidgetNode>& child : window->Children())
            if (child->IsShown()) ids.push_back(*child->Id);
        return ids;
    }

    Veltor::Testing::MemoryFileSystem previewTexts{{"preview.ftl",
                                                    "map-preview-retry = Retry\n"
                                                    "map-preview-search = Search\n"
                                                    "map-preview-author = by { $author }\n"
                                                    "map-preview-waiting = Waiting\n"
                                                    "map-preview-received = { $size } KiB\n"
                                                    "map-preview-progress = { $size } KiB, { $percent }%\n"}};
    std::shared_ptr<ContainerWidget> window;
    FakePreviewServices services;
    // Starts at the placeholder, so the panel has a map to ask for even when Make runs before
    // Show.
    MapCacheEntry* shown = &services.placeholder;
    int32_t flags = 0;
    MapPreviewControl::OccupantTable occupants;
    std::vector<std::string> updatedTo;
};

TEST_F(MapPreviewPanelTest, TheViewFollowsTheStatusAndTheFlagsOfAnAvailableMap) {
    PreviewMap map("rivers", 3);
    auto logic = Make();
    EXPECT_TRUE(Shown().empty()) << "nothing shows before the first tick";

    struct Step {
        int32_t status;
        int32_t flags;
        int32_t view;
        std::vector<std::string> shown;
    };
    // The rows run on one panel and depend on their order: status 0 without flags keeps view 3
    // from the row before. Where several flags are set, 2 wins over 4 and 4 over 1, so 2 | 4 | 1
    // gives view 1, 4 | 1 gives view 2 and 1 alone gives view 3.
    const std::vector<Step> steps = {
        {3, 0, 4, {"MAP_SMALL_ROOT", "MAP_DOWNLOADABLE"}},
        {4, 0, 6, {"MAP_SMALL_ROOT", "MAP_PROGRESS"}},
        {0, 1, 3, {"MAP_SMALL_ROOT", "MAP_SETUP_C"}},
        {0, 0, 3, {"MAP_SMALL_ROOT", "MAP_SETUP_C"}}, // no flag: the view stays
        {0, 4 | 1, 2, {"MAP_LARGE_ROOT", "MAP_SETUP_B"}},
        {0, 2 | 4 | 1, 1, {"MAP_LARGE_ROOT", "MAP_DETAILS"}},
        {2, 0, 5, {"MAP_SMALL_ROOT", "MAP_SEARCHING"}},
        {5, 0, 7, {"MAP_SMALL_ROOT", "MAP_FAILED", "MAP_ACTION"}},
        {-1, 0, 0, {"MAP_LARGE_ROOT"}}, // the placeholder
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.view);
        // A negative status marks the row for the placeholder, which is shown with its own status
        // untouched.
        if (step.status < 0) {
            Show(&services.placeholder);
        } else {
            Show(&map, step.flags);
            // Flags and status are both in place before the single Tick, so the panel does not see
            // new flags paired with an old status.
            map.SetStatus(step.status);
        }
        logic->Tick();
        EXPECT_EQ(logic->View(), step.view);
        EXPECT_EQ(Shown(), step.shown);
    }
    EXPECT_FALSE(Get<TextLabelControl>(MapPreviewPanel::TitleId).IsShown()) << "no title for the placeholder";
}

TEST_F(MapPreviewPanelTest, TheLabelsShowTheMapsTitleCategoryAuthorAndDownloadProgress) {
    PreviewMap map("rivers", 0);
    Show(&map, 2);
    auto logic = Make();
    logic->Tick();
    auto& title = Get<TextLabelControl>(MapPreviewPanel::TitleId);
    EXPECT_TRUE(title.IsShown());
    EXPECT_EQ(title.TextSource(), "Twin Rivers");
    WidgetNode& details = Panel(MapPreviewPanel::PanelIds[0]);
    // The entry has two categories, Conquest and Naval, and the label shows the first.
    EXPECT_EQ(details.GetByIdOrFail<TextLabelControl>(MapPreviewPanel::CategoryId).TextSource(), "Conquest");
    EXPECT_EQ(details.GetByIdOrFail<TextLabelControl>(MapPreviewPanel::AuthorId).TextSource(), "by Bob");

    auto& bar = Get<ProgressBarControl>(MapPreviewPanel::ProgressBarId);
    auto& label = Get<TextLabelControl>(MapPreviewPanel::ProgressLabelId);
    map.SetStatus(4);
    logic->Tick();
    EXPECT_EQ(label.TextSource(), "Waiting");
    EXPECT_TRUE(bar.IndeterminateSource());
    // No tick is needed from here on, since label and bar read the record when asked. 5000 / 1024
    // is 4.88, cut to 4, and without a percentage the bar stays indeterminate.
    map.MapObject()->SetDownloadCount(5000);
    EXPECT_EQ(label.TextSource(), "4 KiB") << "whole units of 1024 bytes";
    EXPECT_TRUE(bar.IndeterminateSource());
    map.MapObject()->SetDownloadCount(8192);
    // Setting the percentage ends the indeterminate state and switches the label to the text with
    // both numbers: 8192 / 1024 is 8, with 40 beside it.
    map.MapObject()->SetDownloadValue(40);
    EXPECT_EQ(label.TextSource(), "8 KiB, 40%");
    EXPECT_EQ(bar.PercentageSource(), 40);
    EXPECT_FALSE(bar.IndeterminateSource());
}

TEST_F(MapPreviewPanelTest, AFailedDownloadOffersARetryThatStartsItAgain) {
    PreviewMap map("rivers", 3);
    Show(&map);
    auto logic = Make();
    logic->Tick();
    // The click reaches Download in the fake, which sets status 4; that is why the next tick shows
    // view 6 with no SetStatus here.
    Panel(MapPreviewPanel::PanelIds[3]).GetByIdOrFail<ClickableControl>(MapPreviewPanel::InstallButtonId).Activated();
    EXPECT_EQ(services.downloads, std::vector<std::string>{"rivers"});
    logic->Tick();
    EXPECT_EQ(logic->View(), 6);

    map.SetStatus(5);
    logic->Tick();
    EXPECT_EQ(logic->View(), 7);
    // One button serves two views, reading Retry in view 7 and Search in view 8, so this reference
    // is used to the end of the test.
    auto& action = Get(MapPreviewPanel::ActionButtonId);
    EXPECT_EQ(action.LabelTextSource(), "Retry");
    action.Activated();
    EXPECT_EQ(services.downloads, (std::vector<std::string>{"rivers", "rivers"}));
    EXPECT_TRUE(services.searches.empty());
    logic->Tick();
    EXPECT_EQ(logic->View(), 6);

    // The retry was the user's search: the map turning unavailable does not
    // search again.
    map.SetStatus(5);
    logic->Tick();
    // The click makes the fake set status 4, and the next line replaces it with 1 before any tick.
    // The panel therefore passes from view 7 straight to 8, an entry that would search by itself
    // had the click not counted.
    action.Activated();
    map.SetStatus(1);
    logic->Tick();
    EXPECT_EQ(logic->View(), 8);
    EXPECT_EQ(action.LabelTextSource(), "Search");
    EXPECT_TRUE(services.searches.empty());
}

TEST_F(MapPreviewPanelTest, EnteringTheUnavailableViewSearchesOncePerEntry) {
    PreviewMap map("rivers", 1);
    Show(&map);
    auto logic = Make();
    logic->Tick();
    EXPECT_EQ(logic->View(), 8);
    EXPECT_EQ(services.searches, std::vector<std::string>{"rivers"});
    logic->Tick();
    logic->Tick();
    EXPECT_EQ(services.searches.size(), 1u) << "staying in the view searches no more";

    // A search that turns the map to searching goes straight to view 5 and
    // back to 8 without a second search.
    map.SetStatus(3);
    // This tick takes the panel out of view 8. Without it the later status 1 would belong to the
    // same stay and bring no second search.
    logic->Tick();
    services.searchTurnsToSearching = true;
    map.SetStatus(1);
    // One tick does all of this: the panel enters view 8, asks for the search, finds the status
    // changed by the fake and ends in view 5.
    logic->Tick();
    EXPECT_EQ(services.searches.size(), 2u);
    EXPECT_EQ(logic->View(), 5);
    map.SetStatus(1);
    logic->Tick();
    EXPECT_EQ(logic->View(), 8);
    EXPECT_EQ(services.searches.size(), 2u);
    // The mark of a requested search is gone once the map is back in view 8.
    EXPECT_FALSE(logic->SearchRequested());
}

TEST_F(MapPreviewPanelTest, AnUpdatedMapIsOfferedWithABlinkingButton) {
    PreviewMap map("rivers", 1);
    // Has to be set before the first tick, which compares the ids. The different id turns view 8
    // into 9 for status 1, and view 4 into 10 for status 3.
    services.updates["rivers"] = "rivers-2";
    Show(&map);
    auto logic = Make();
    logic->Tick();
    EXPECT_EQ(logic->View(), 9);
    EXPECT_TRUE(logic->UpdateAvailable());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MAP_SMALL_ROOT", "MAP_UPDATE_UNAVAILABLE", "MAP_UPDATE"}));
    auto& update = Get(MapPreviewPanel::UpdateButtonId);
    update.Activated();
    // The callback receives the id of the newer map, not that of the map on show.
    EXPECT_EQ(updatedTo, std::vector<std::string>{"rivers-2"});

    map.SetStatus(3);
    logic->Tick();
    EXPECT_EQ(logic->View(), 10);

    // Two ticks are gone; the highlight is on from tick 10 to 19 and again
    // from tick 30.
    for (int tick = 3; tick <= 31; ++tick) {
        logic->Tick();
        // The variable counts ticks since the panel was made, not rounds of the loop. Tick 9 is
        // dark, 10 and 19 are lit, 20 and 29 are dark, and 30 is lit again.
        EXPECT_EQ(update.EmphasisCheck(), (tick >= 10 && tick < 20) || tick >= 30) << tick;
    }
    auto& install =
        Panel(MapPreviewPanel::PanelIds[8]).GetByIdOrFail<ClickableControl>(MapPreviewPanel::InstallButtonId);
    // The loop ends at tick 31, in a lit phase, so both checks are true here and the two buttons
    // blink in step.
    EXPECT_EQ(install.EmphasisCheck(), update.EmphasisCheck());
}

TEST_F(MapPreviewPanelTest, ThePreviewsShowTheSourcesMapAndTheGivenProviders) {
    PreviewMap map("rivers", 0);
    Show(&map, 2);
    occupants[2] = {.Name = "Ann"};
    auto logic = Make();
    // No tick has run, so making the panel is enough to connect the previews in both roots,
    // whichever root is shown later.
    for (std::string_view id : {MapPreviewPanel::LargeContainerId, MapPreviewPanel::SmallContainerId}) {
        auto& preview = Panel(id).GetByIdOrFail<MapPreviewControl>(MapPreviewPanel::PreviewId);
        EXPECT_EQ(preview.GetMap(), &map);
        EXPECT_EQ(preview.GetOccupants().at(2).Name, "Ann");
        EXPECT_TRUE(preview.GetDisabledSpawns().empty()) << "no provider: the control's own";
        EXPECT_TRUE(preview.ShowUnoccupiedSpawns);
    }
}

TEST_F(MapPreviewPanelTest, AMissingChildIsTheLookupError) {
    // The child has to go before Make: the panel looks up its widgets while it is built, so an
    // incomplete layout fails there and not in a later tick.
    window->RemoveChild(&Panel(MapPreviewPanel::ProgressPanelId));
    EXPECT_THROW(Make(), InvalidOperationError);
}

} // namespace MapPreviewPanelTests
} // namespace Veltor::Common
