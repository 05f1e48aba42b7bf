/*
 * Runs the replay browser panel against real replay files in a temporary folder, with fake
 * services and a widget tree built by hand. Write creates the files, Open constructs the panel and
 * completes its loading, and the small helpers read rows, captions, player lines and notices back
 * from the widgets. Files and fake settings that should affect the listing must be in place before
 * Open. The filter, the notices and the recorded preview arguments live outside the fixture, so
 * SetUp clears them before a window is built.
 */
#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/PointerInput.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Services/NotificationLog.h"
#include "Veltor.Game/Services/NotificationMessage.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewPanel.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewServices.h"
#include "Veltor.Mods.Common/UI/Displays/PictureControl.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserEntry.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserServices.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/UiProcessState.h"

#include "Veltor.Mods.Common/UI/ButtonTestFixture.h"
#include "Veltor.Mods.Common/UI/DropDownListTypes.h"
#include "ReplayDialogFixture.h"
#include "TestSupport/Content/MemoryFileSystem.h"
#include "TestSupport/Files/TempDirectory.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "TestSupport/Widgets/WidgetParts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ReplayBrowserPanelTests {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Panel = ReplayBrowserPanel;
using ReplayTesting::ClickDialog;
using ReplayTesting::DialogMessage;

// What the browser handed the map preview sub-window.
struct PreviewArgs {
    MapPreviewServices* Services = nullptr;
    MapPreviewPanel::MapSource Map;
    MapPreviewPanel::MouseDownHandler MouseDown;
    MapPreviewPanel::OccupantSource Occupants;
    bool ShowPlayers = true;
    MapPreviewPanel::MapUpdated Updated;
    MapPreviewPanel::DisabledSpawnSource Spawns;
    bool ShowUnoccupied = true;
    int Loads = 0;
};
// A single static record shared by the probe, which fills it, and the tests, which read it. SetUp
// overwrites it, so Loads counts from 0 in each test.
PreviewArgs& LastPreview() {
    static PreviewArgs args;
    return args;
}

// Takes the place of the map preview's logic: it draws nothing and just keeps the arguments it was
// created with, so tests can call the sources the browser passed.
class ReplayPreviewProbe final : public WidgetLogic {
public:
    static std::unique_ptr<ReplayPreviewProbe>
    Create(WidgetNode&, MapPreviewServices& services, const MapPreviewPanel::MapSource& map,
           const MapPreviewPanel::MouseDownHandler& mouseDown, const MapPreviewPanel::OccupantSource& occupants,
           const bool& showPlayers, const MapPreviewPanel::MapUpdated& updated,
           const MapPreviewPanel::DisabledSpawnSource& spawns, const bool& showUnoccupied) {
        // The old count is read first because the next statement replaces the whole record; a
        // second load in one test would give 2. The two show flags are copied as they stand at
        // load time, while the sources are kept as callables and can be asked again after the
        // selection changes.
        const int loads = LastPreview().Loads + 1;
        LastPreview() = {&services, map, mouseDown, occupants, showPlayers, updated, spawns, showUnoccupied, loads};
        return std::make_unique<ReplayPreviewProbe>();
    }
    static const TypeInfo& StaticType() {
        // The argument keys are matched to the parameters of Create by position, from the widget
        // to the show-unoccupied flag. Changing the order of one list means changing the other.
        static const TypeInfo& info =
            TypeInfo::Describe<ReplayPreviewProbe>("ReplayPreviewProbeLogic")
                .Base<WidgetLogic>()
                .Constructor({WidgetArgKeys::Widget, MapPreviewPanel::ServicesArgument,
                              MapPreviewPanel::MapSourceArgument, MapPreviewPanel::MouseDownArgument,
                              MapPreviewPanel::OccupantsArgument, MapPreviewPanel::ShowPlayersArgument,
                              MapPreviewPanel::MapUpdatedArgument, MapPreviewPanel::DisabledSpawnsArgument,
                              MapPreviewPanel::ShowUnoccupiedArgument},
                             &ReplayPreviewProbe::Create);
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Handed to the layout content below, so that the drop-down lists, the dialogs and the preview
// probe can be created from their layouts by name.
void RegisterBrowserTypes(TypeRegistry& registry) {
    UiTesting::RegisterDropDownTypes(registry);
    ReplayTesting::RegisterReplayDialogTypes(registry);
    registry.Add<ReplayPreviewProbe>();
}

// Joins the layouts the panel opens while a test runs: the option lists, the dialogs, and a
// preview container whose logic is the probe.
const std::string Layouts = std::string(UiTesting::DropDownTemplates) + ReplayTesting::ReplayDialogLayouts +
                            "Container@MAP_PREVIEW:\n"
                            "    Logic: ReplayPreviewProbe\n";

// A map entry that has its status from the start, without any details being attached.
class TestMap final : public MapCacheEntry {
public:
    TestMap(std::string uid, int32_t status) : MapCacheEntry(std::move(uid)) { SetStatus(status); }
};

// Preview services that do nothing by themselves. Each map id counts as its own newest version,
// and queries are dropped here, so FakeServices::queried holds just what the browser asked for.
class NoPreview final : public MapPreviewServices {
public:
    const MapCacheEntry& Placeholder() override { return placeholder; }
    std::optional<std::string> UpdatedMapId(const std::string& uid) override { return uid; }
    void QueryDetails(const std::string&) override {}
    void Download(MapCacheEntry&) override {}
    TestMap placeholder{"", MapEntryDetails::UnknownStatus};
};

// Plays the game around the browser. Tests set the plain fields to steer the answers and read the
// counters and lists to see which calls were made; the fixture shares ownership with the panel, so
// both can be done while it is open.
class FakeServices final : public ReplayBrowserServices {
public:
    StorageKey Source() override { return StorageKey::Default(); }
    std::optional<fs::path> ReplayFolder() override { return folder; }
    MapCacheEntry& Placeholder() override { return placeholder; }
    // An entry is created on the first request and kept, so the same id gives the same address
    // each time and tests can compare pointers. The status is read at creation only: a value put
    // into statuses later has no effect on an existing entry. An id without a status gets 0.
    MapCacheEntry& MapEntry(const std::string& mapId) override {
        auto found = maps.find(mapId);
        if (found == maps.end()) {
            const auto status = statuses.find(mapId);
            found = maps.emplace(mapId, std::make_unique<TestMap>(mapId, status != statuses.end() ? status->second : 0))
                        .first;
        }
        return *found->second;
    }
    bool RemoteQueryAllowed() override { return remoteAllowed; }
    void QueryRemoteDetails(const std::string& mapId) override { queried.push_back(mapId); }
    MapPreviewServices& PreviewServices() override { return preview; }
    std::vector<std::string> FactionIds() override {
        // Makes showing a replay's players fail, to test that a selection copes with an exception.
        if (factionsFail) throw std::runtime_error("no rules");
        return {"north", "south"};
    }
    bool CheckPlayable(const ReplayInfoBlock&) override {
        // Counted even when the answer is no, so a test can tell a refused check from one that was
        // not reached.
        ++checks;
        return playable;
    }
    void ReportWatching() override { ++presence; }
    // Keeps the file name alone, so expectations do not depend on where the temporary folder lies.
    void StartReplay(const fs::path& path) override { started.push_back(path.filename().string()); }

    std::optional<fs::path> folder;
    TestMap placeholder{"", MapEntryDetails::UnknownStatus};
    std::map<std::string, std::unique_ptr<TestMap>> maps;
    std::map<std::string, int32_t> statuses;
    NoPreview preview;
    bool remoteAllowed = true;
    std::vector<std::string> queried;
    bool factionsFail = false;
    bool playable = true;
    int checks = 0;
    int presence = 0;
    std::vector<std::string> started;
};

// Tests fill this by position, as in {"Cid", 1, "west", 4} for name, team, faction and spawn
// point. Spawn 0 means the player holds no spawn point, and colour 0 stands for a player recorded
// without one.
struct PlayerSpec {
    std::string name{};
    int32_t team = 0;
    std::string faction = "north";
    int32_t spawn = 0;
    uint32_t colour = 0xFF112233;
};

// Describes one replay file for Write. The age counts back from the fixture's now and so decides
// the place in the newest-first list; the length is added to that start to give the end time.
struct ReplaySpec {
    std::string file{};
    std::chrono::minutes age{0};
    std::chrono::seconds length = 10min;
    std::string map = "map-1";
    std::string title = "Dune";
    std::vector<PlayerSpec> players = {{"Ann"}};
    // Another content's key (code 1) or half a key (code 2).
    std::optional<std::string> keyId{};
    std::optional<std::string> keyDigest{};
    // One value per player, in the order of players; empty leaves the outcome line out of the file
    // altogether.
    std::vector<int32_t> outcomes{};
};

class ReplayBrowserPanelTest : public ButtonTesting::ButtonTest {
protected:
    // The order matters: the chrome and the loader are set up before widgets are made, the shared
    // state is cleared before a panel can read it, and the window is built last.
    void SetUp() override {
        ButtonTest::SetUp();
        UiTesting::LoadTestChrome(content,
                                  (std::string(ButtonTesting::ButtonChrome) + UiTesting::DropDownArrowChrome).c_str());
        root.SetLoader(&registry);
        const std::vector<std::string> manifest = {"replays.ftl"};
        Localization::Shared().Initialize("en", manifest, texts);
        // Gives the test an action queue of its own, so that actions left over from an earlier
        // test are not run by RunDueDelayedActions here.
        ReplaceSharedDelayedActionQueue();
        NotificationLog::Reset();
        UiProcessState::Reset();
        LastPreview() = PreviewArgs();
        services->folder = temp.Path();
        BuildWindow();
    }
    void TearDown() override {
        // The panel goes first, while the window it was built on and the loader still exist.
        browser.reset();
        ReplaceSharedDelayedActionQueue();
        UiProcessState::Reset();
        root.SetLoader(nullptr);
        ButtonTest::TearDown();
    }

    // Creates by hand the widgets the panel looks up by id. Calling it again makes a fresh window,
    // which is how tests open the browser a second time. The state label is left out on purpose of
    // most tests: the panel has to work without it, and the test for damaged files adds it.
    void BuildWindow() {
        window = Add<ContainerWidget>(*panel, "REPLAY_BROWSER", {0, 0, 400, 300});
        for (std::string_view id : {Panel::BackButtonId, Panel::WatchButtonId, Panel::RenameButtonId,
                                    Panel::DeleteButtonId, Panel::DeleteAllButtonId, Panel::ResetButtonId})
            Button<ClickableControl>(id);
        for (std::string_view id :
             {Panel::GameKindButtonId, Panel::DateButtonId, Panel::DurationButtonId, Panel::OutcomeButtonId,
              Panel::MapButtonId, Panel::PlayerButtonId, Panel::FactionButtonId}) {
            Button<ChoiceButtonControl>(id);
            // The id doubles as the message key of the button's own caption, which is shown while
            // its filter is at the default, such as "Any map" for the map button.
            Get<ChoiceButtonControl>(id).LabelKey = std::string(id);
        }
        auto list = Add<ScrollAreaControl>(*window, Panel::ReplayListId, {0, 0, 200, 200});
        auto row = Add<ListRowControl>(*list, Panel::ReplayRowTemplateId, {0, 0, 200, 20});
        Add<HintLabelControl>(*row, Panel::RowTitleId, {0, 0, 200, 10})->FontName = "Regular";
        auto players = Add<ScrollAreaControl>(*window, Panel::PlayerListId, {200, 0, 200, 200});
        auto team = Add<ListRowControl>(*players, Panel::TeamTemplateId, {0, 0, 200, 20});
        Add<TextLabelControl>(*team, Panel::TeamLabelId, {0, 0, 200, 10})->FontName = "Regular";
        auto player = Add<ListRowControl>(*players, Panel::PlayerTemplateId, {0, 0, 200, 20});
        Add<TextLabelControl>(*player, Panel::PlayerNameId, {0, 0, 200, 10})->FontName = "Regular";
        Add<PictureControl>(*player, Panel::PlayerFlagId, {0, 0, 10, 10});
        Add<ContainerWidget>(*window, Panel::MapPreviewHostId, {200, 200, 100, 100});
        Add<ContainerWidget>(*window, Panel::ReplayInfoId, {300, 200, 100, 100});
        Add<TextLabelControl>(*window, Panel::DurationId, {300, 200, 100, 10})->FontName = "Regular";
    }
    template <class T>
    std::shared_ptr<T> Add(WidgetNode& parent, std::string_view id, IntRect bounds) {
        return ::Veltor::Testing::AddWidgetPart<T>(parent, id, bounds);
    }
    // Adds to the current window, so window must be assigned before this is called.
    template <class T>
    void Button(std::string_view id) {
        Make<T>({0, 0, 60, 20}, window.get())->Id = std::string(id);
    }
    template <class T = ClickableControl>
    T& Get(std::string_view id) {
        return window->GetByIdOrFail<T>(id);
    }

    // Writes a file in the real replay format, so the panel's own reader is exercised. An existing
    // file of that name is replaced, which tests use to change a replay after it was listed.
    fs::path Write(const ReplaySpec& spec) {
        GameRecord record;
        record.ContentId = "tesk";
        record.ContentVersion = "1.0";
        record.MapId = spec.map;
        record.MapName = spec.title;
        // With an age of 60 minutes and a length of 65 seconds the game starts an hour before now
        // and ends 65 seconds later, which the panel shows as "01:05".
        record.StartTime = now - spec.age;
        record.EndTime = record.StartTime + spec.length;
        record.SourcePartA = spec.keyId;
        record.SourcePartB = spec.keyDigest;
        // The preview test expects this same 3 back as the set of disabled spawn points.
        record.SessionValues = {3};
        for (const PlayerSpec& p : spec.players) {
            auto player = std::make_shared<PlayerRecord>();
            player->Name = p.name;
            player->IsHuman = true;
            player->Team = p.team;
            player->FactionId = p.faction;
            player->SpawnPoint = p.spawn;
            // The default 0xFF112233 is too large for a positive int32_t; the cast keeps the bits,
            // and reading them back as unsigned gives the same colour.
            player->Colour = static_cast<int32_t>(p.colour);
            record.AddPlayer(player);
        }
        std::string text = record.ToText();
        // The outcomes are no part of GameRecord's own text, so the line is added behind it.
        // Outcomes {2, 1} append the key followed by ": 2, 1" and a line break.
        if (!spec.outcomes.empty()) {
            text += std::string(ReplayBrowserEntry::OutcomesKey) + ":";
            for (std::size_t i = 0; i < spec.outcomes.size(); ++i)
                text += (i == 0 ? " " : ", ") + std::to_string(spec.outcomes[i]);
            text += "\n";
        }
        const fs::path path = temp.Path() / spec.file;
        FileStream file(path, FileOpenMode::Create);
        ReplayInfoBlock(text).Write(file);
        // Closed before returning, so the panel's loading finds the complete file.
        file.Close();
        return path;
    }

    // Opens the browser and lets its loading run finish.
    Panel& Open() {
        browser = std::make_unique<Panel>(
            *window, services, [this] { ++exits; }, [this] { ++starts; });
        // Loading runs in the background and hands its results over as queued actions. Joining
        // first ensures they have been queued; running the queue before that could miss rows.
        browser->JoinLoading();
        RunDueDelayedActions();
        return *browser;
    }
    // Lists what the filter lets through, in the panel's order. Hidden replays stay in Entries, so
    // the two can differ in size.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& entry : browser->Entries())
            if (browser->IsVisible(entry)) names.push_back(entry->DisplayName());
        return names;
    }
    std::string SelectedName() {
        return browser->Selected() != nullptr ? browser->Selected()->DisplayName() : std::string("<none>");
    }
    // Collects every row control in the list without asking whether it is visible, so after
    // filtering an index here need not match one in Names.
    std::vector<ListRowControl*> Rows() {
        std::vector<ListRowControl*> rows;
        for (const auto& child : Get<ScrollAreaControl>(Panel::ReplayListId).Children())
            if (auto* row = TypeCast<ListRowControl>(child.get())) rows.push_back(row);
        return rows;
    }
    // The player list as "header" and "name flag colour" lines.
    std::vector<std::string> Details() {
        std::vector<std::string> lines;
        for (const auto& child : Get<ScrollAreaControl>(Panel::PlayerListId).Children()) {
            // A child with a team label is a header; anything else must be a player row, and the
            // OrFail lookups report it if it is not.
            if (auto* header = child->GetById<TextLabelControl>(Panel::TeamLabelId)) {
                lines.push_back("[" + header->TextSource().value_or("") + "]");
                continue;
            }
            auto& name = child->GetByIdOrFail<TextLabelControl>(Panel::PlayerNameId);
            auto& flag = child->GetByIdOrFail<PictureControl>(Panel::PlayerFlagId);
            // With the default colour a line reads "Ann north flags 4279312947": name, image,
            // image collection and the colour as a decimal number.
            lines.push_back(name.TextSource().value_or("") + " " + flag.ImageNameSource().value_or("") + " " +
                            flag.ImageCollectionSource().value_or("") + " " +
                            std::to_string(name.TextColourSource().Argb));
        }
        return lines;
    }
    std::string Caption(std::string_view id) { return Get<ChoiceButtonControl>(id).LabelTextSource().value_or(""); }
    bool Disabled(std::string_view id) {
        auto& button = Get<ClickableControl>(id);
        // A button that was given no IsDisabled callback counts as enabled.
        return button.IsDisabled && button.IsDisabled();
    }
    // The options a choice button lists, by their labels.
    std::vector<std::string> Options(std::string_view id) {
        auto& button = Get<ChoiceButtonControl>(id);
        // An open list is closed first, so the press opens a new one built from the current
        // values. The new list stays open afterwards, which lets a test measure it and lets Choose
        // click in it.
        if (button.AttachedPanel() != nullptr) button.RemovePanel();
        button.PressStarted(PointerInput{});
        std::vector<std::string> labels;
        // Rows that are not visible are skipped, here and in Choose, so that a label's position is
        // also the number Choose takes.
        for (const auto& row : button.AttachedPanel()->Children())
            if (auto* label = row->GetById<TextLabelControl>(Panel::OptionLabelId); label != nullptr && row->Visible)
                labels.push_back(label->TextSource().value_or(""));
        return labels;
    }
    // Picks by position among the visible rows, where 0 is the entry that clears the filter. The
    // position is not always the stored value: outcomes are listed as 0, 2, 1, so option 1 there
    // stores 2.
    void Choose(std::string_view id, std::size_t option) {
        Options(id);
        auto& button = Get<ChoiceButtonControl>(id);
        std::vector<ListRowControl*> rows;
        for (const auto& row : button.AttachedPanel()->Children())
            if (auto* r = TypeCast<ListRowControl>(row.get()); r != nullptr && r->Visible) rows.push_back(r);
        // Uses at, so a position beyond the list throws and fails the test instead of reading past
        // the end.
        rows.at(option)->Activated();
        // Activating a row may already have closed the list, so it is removed only if still
        // attached.
        if (button.AttachedPanel() != nullptr) button.RemovePanel();
    }
    // Returns the whole log since SetUp, so the expected lists include notices from earlier steps
    // of the same test.
    std::vector<std::string> Notices() {
        std::vector<std::string> lines;
        for (const NotificationMessage& message : NotificationLog::Messages()) lines.push_back(message.Text());
        return lines;
    }

    // Declared before the registry, which is constructed from it; members are initialised in order
    // of declaration.
    Veltor::Testing::TestLayoutContent layouts{{{"ui/replays.yaml", Layouts}}, &RegisterBrowserTypes};
    LayoutRegistry registry{layouts};
    // Short texts with visible placeholders, so that a test can tell from one line which message
    // and which reason were used. There is no entry for "south", which lets a test see a faction
    // shown by its bare identifier.
    Veltor::Testing::MemoryFileSystem texts{{"replays.ftl", "replay-browser-duration = Length { $time }\n"
                                                            "replay-browser-players = Players\n"
                                                            "replay-browser-team = Team { $team }\n"
                                                            "replay-browser-no-team = No team\n"
                                                            "replay-browser-incompatible = Other content: { $reason }\n"
                                                            "replay-browser-unplayable = Cannot play: { $reason }\n"
                                                            "replay-browser-reason-content = content\n"
                                                            "replay-browser-reason-version = version\n"
                                                            "replay-browser-reason-watch = watch\n"
                                                            "replay-browser-delete-text = Delete { $name }?\n"
                                                            "replay-browser-delete-all-text = Delete { $count }?\n"
                                                            "replay-browser-delete-failed = Not deleted: { $file }\n"
                                                            "replay-browser-row-damaged = { $name } (damaged)\n"
                                                            "replay-browser-state-damaged = Damaged\n"
                                                            "replay-filter-outcome-2 = Won\n"
                                                            "replay-filter-outcome-1 = Lost\n"
                                                            "north = North\n"
                                                            "FILTER_OUTCOME = Outcome\n"
                                                            "FILTER_GAME_KIND = Any kind\n"
                                                            "FILTER_MAP = Any map\n"
                                                            "FILTER_PLAYER = Anyone\n"
                                                            "FILTER_FACTION = Any faction\n"}};
    Veltor::Testing::TempDirectory temp;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    // Taken once, so the ages of all files in a test are measured from the same moment. It is cut
    // to whole seconds because a test compares a start time read back from a file with it for
    // equality.
    const std::chrono::sys_seconds now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    std::shared_ptr<ContainerWidget> window;
    std::unique_ptr<Panel> browser;
    int exits = 0;
    int starts = 0;
};

// A file that is no replay is listed as damaged, newest by its file's time,
// and can be opened (its watch tells its error) although it names no map.
TEST_F(ReplayBrowserPanelTest, AFileThatDoesNotReadIsListedAsDamaged) {
    // The good replay started an hour ago, while the broken file has just been written. Ordered by
    // file time, the broken one comes first and is selected.
    Write({.file = "good.vreplay", .age = 60min});
    std::ofstream(temp.Path() / "broken.vreplay") << "not a replay";
    // BuildWindow makes no state label, so it has to be added before the panel opens.
    Add<TextLabelControl>(*window, Panel::StateId, {300, 210, 100, 10})->FontName = "Regular";
    Open();
    EXPECT_EQ(Names(), (std::vector<std::string>{"broken.vreplay", "good.vreplay"}));
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0]->GetByIdOrFail<HintLabelControl>(Panel::RowTitleId).TextSource(), "broken.vreplay (damaged)");
    EXPECT_EQ(Rows()[1]->GetByIdOrFail<HintLabelControl>(Panel::RowTitleId).TextSource(), "good.vreplay");
    EXPECT_EQ(SelectedName(), "broken.vreplay");
    EXPECT_EQ(browser->Selected()->Condition, ReplayCondition::Damaged);
    EXPECT_FALSE(browser->Selected()->Problem.empty());
    EXPECT_EQ(Get<TextLabelControl>(Panel::StateId).TextSource(), "Damaged");
    EXPECT_FALSE(Disabled(Panel::WatchButtonId));
    // Selecting a readable replay has to clear the label again, not leave "Damaged" standing.
    Rows()[1]->Activated();
    EXPECT_EQ(Get<TextLabelControl>(Panel::StateId).TextSource(), "");
}

TEST_F(ReplayBrowserPanelTest, AnEmptyOrMissingFolderListsNothingAndNothingCanBeWatched) {
    Open();
    EXPECT_TRUE(browser->Entries().empty());
    EXPECT_EQ(browser->Selected(), nullptr);
    EXPECT_TRUE(Disabled(Panel::WatchButtonId));
    EXPECT_TRUE(Disabled(Panel::RenameButtonId));
    EXPECT_TRUE(Disabled(Panel::DeleteAllButtonId));
    EXPECT_FALSE(Get<WidgetNode>(Panel::MapPreviewHostId).IsVisible());
    EXPECT_FALSE(Get<WidgetNode>(Panel::ReplayInfoId).IsVisible());
    EXPECT_EQ(Get<TextLabelControl>(Panel::DurationId).TextSource(), "");
    // The text filters are bound once a run has finished: with nothing.
    EXPECT_EQ(Options(Panel::MapButtonId), std::vector<std::string>{"Any map"});

    // The preview is loaded with the placeholder, the preview flags, and
    // neither players nor free spawn points.
    const PreviewArgs& preview = LastPreview();
    // The preview is loaded once even though there is no replay to show; its sources are then
    // asked for the current map and players.
    EXPECT_EQ(preview.Loads, 1);
    EXPECT_EQ(preview.Services, &services->preview);
    EXPECT_EQ(preview.Map().Map, &services->placeholder);
    EXPECT_EQ(preview.Map().Flags, Panel::PreviewMapFlags);
    EXPECT_FALSE(preview.MouseDown);
    EXPECT_FALSE(preview.ShowPlayers);
    EXPECT_FALSE(preview.ShowUnoccupied);
    EXPECT_TRUE(preview.Occupants().empty());
    EXPECT_TRUE(preview.Spawns().empty());
    preview.Updated("other"); // does nothing

    browser.reset();
    window->RemoveChildren();
    BuildWindow();
    // The file below goes into the temporary folder, not into the missing one the services now
    // name, so an empty list shows that the panel looks just where it is told.
    services->folder = temp.Path() / "missing";
    Write({.file = "a.vreplay"});
    Open();
    EXPECT_TRUE(browser->Entries().empty());
    EXPECT_EQ(Caption(Panel::MapButtonId), "Any map") << "never bound without a run";
}

TEST_F(ReplayBrowserPanelTest, ALoadedFolderIsListedNewestFirstWithOneNoticeAndTheFirstSelected) {
    Write({.file = "old.vreplay", .age = 60min, .length = 65s});
    Write({.file = "new.vreplay",
           .age = 1min,
           .length = 3725s,
           .map = "map-2",
           .players = {{"Ann", 1, "north", 2}, {"Bob", 2, "south", 0}, {"Cid", 1, "west", 4}}});
    // Both files with keys have age 0, so they would head the list if they were accepted. They
    // must be dropped, and together cause a single notice.
    Write({.file = "foreign.vreplay", .keyId = "other", .keyDigest = std::string(64, 'a')});
    Write({.file = "half.vreplay", .keyId = "other"});
    // Has to be set before Open, because the fake creates the entry for map-2 when the panel first
    // asks for it.
    services->statuses["map-2"] = MapEntryDetails::UnknownStatus;
    Open();

    EXPECT_EQ(Names(), (std::vector<std::string>{"new.vreplay", "old.vreplay"}));
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0]->GetByIdOrFail<HintLabelControl>(Panel::RowTitleId).TextSource(), "new.vreplay");
    EXPECT_TRUE(Rows()[0]->SelectedCheck());
    ASSERT_EQ(Notices().size(), 1u) << "one notice for the whole run";
    // Two files are refused but one is reported, and the test does not depend on which of them the
    // loading meets first.
    EXPECT_TRUE(Notices()[0] == "Other content: content" || Notices()[0] == "Cannot play: version") << Notices()[0];

    // The newest is selected: its map is not here, so it is searched for and
    // cannot be watched.
    EXPECT_EQ(SelectedName(), "new.vreplay");
    EXPECT_EQ(services->queried, std::vector<std::string>{"map-2"});
    EXPECT_TRUE(Disabled(Panel::WatchButtonId));
    EXPECT_TRUE(Get<WidgetNode>(Panel::MapPreviewHostId).IsVisible());
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The hour part is left out below one hour,
    // as the 65 seconds of the other replay show further down.
    EXPECT_EQ(Get<TextLabelControl>(Panel::DurationId).TextSource(), "Length 1:02:05");
    EXPECT_EQ(LastPreview().Map().Map, &services->MapEntry("map-2"));
    const MapPreviewControl::OccupantTable occupants = LastPreview().Occupants();
    // Ann holds spawn 2 and Cid spawn 4; Bob has spawn 0 and is left out.
    ASSERT_EQ(occupants.size(), 2u) << "players without a spawn point hold none";
    EXPECT_EQ(occupants.at(4).Name, "Cid");
    EXPECT_EQ(occupants.at(2).FactionId, "north");
    EXPECT_EQ(LastPreview().Spawns(), (MapPreviewControl::SpawnSet{3}));

    // A click selects; the available map can be watched.
    Rows()[1]->Activated();
    EXPECT_EQ(SelectedName(), "old.vreplay");
    EXPECT_FALSE(Disabled(Panel::WatchButtonId));
    EXPECT_EQ(Get<TextLabelControl>(Panel::DurationId).TextSource(), "Length 01:05");
    EXPECT_TRUE(LastPreview().Occupants().empty());

    // The permission is asked at the time of selection, so changing it while the browser is open
    // takes effect: selecting the unknown map again adds no second query.
    services->remoteAllowed = false;
    Rows()[0]->Activated();
    EXPECT_EQ(services->queried.size(), 1u) << "no search when the user allows none";
}

TEST_F(ReplayBrowserPanelTest, LeavingWhileLoadingAddsNoRowAndShowsNoNotice) {
    Write({.file = "a.vreplay"});
    Write({.file = "foreign.vreplay", .keyId = "other", .keyDigest = std::string(64, 'a')});
    // Open is not used here because Back must be pressed before the loading is joined. The results
    // that arrive afterwards, a good replay and a refused one, have to be discarded.
    browser = std::make_unique<Panel>(
        *window, services, [this] { ++exits; }, [this] { ++starts; });
    Get(Panel::BackButtonId).Activated();
    EXPECT_EQ(exits, 1);
    browser->JoinLoading();
    RunDueDelayedActions();
    EXPECT_TRUE(browser->Entries().empty());
    EXPECT_TRUE(Notices().empty());
}

TEST_F(ReplayBrowserPanelTest, FixedFilterButtonsNarrowTheListAndMoveTheSelection) {
    Write({.file = "short.vreplay", .age = 1min, .length = 4min});
    Write({.file = "five.vreplay", .age = 2min, .length = 5min});
    Write({.file = "twenty.vreplay", .age = 3min, .length = 20min});
    // 60 * 24 * 10 minutes are ten days, old enough to fall outside the last-day filter used
    // below.
    Write({.file = "hour.vreplay", .age = 60 * 24 * 10min, .length = 60min});
    Open();
    EXPECT_EQ(SelectedName(), "short.vreplay");
    EXPECT_EQ(Caption(Panel::GameKindButtonId), "Any kind") << "value 0 shows the button's own caption";

    // Durations: 5, 20 and 60 minutes exactly fall in values 2, 3 and 4.
    const std::vector<std::vector<std::string>> byDuration = {
        {"short.vreplay"}, {"five.vreplay"}, {"twenty.vreplay"}, {"hour.vreplay"}};
    // The duration options are listed in the order of their values, so the loop number serves as
    // position and stored value alike. A length on a boundary belongs to the higher value: 5
    // minutes goes to 2, not to 1.
    for (std::size_t value = 1; value <= 4; ++value) {
        Choose(Panel::DurationButtonId, value);
        EXPECT_EQ(UiProcessState::Current().Replays.Duration, static_cast<int32_t>(value));
        EXPECT_EQ(Names(), byDuration[value - 1]) << "duration " << value;
        EXPECT_EQ(SelectedName(), byDuration[value - 1][0]) << "the hidden selection moves to the first visible";
    }
    EXPECT_FALSE(Disabled(Panel::ResetButtonId));

    // The last day hides the old replay: nothing is left, nothing selected.
    Choose(Panel::DateButtonId, 1);
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(browser->Selected(), nullptr);
    EXPECT_TRUE(Disabled(Panel::DeleteAllButtonId));

    // Reset brings back the defaults (and is disabled exactly there).
    Get(Panel::ResetButtonId).Activated();
    EXPECT_TRUE(Disabled(Panel::ResetButtonId));
    EXPECT_EQ(Names().size(), 4u);
    EXPECT_EQ(SelectedName(), "short.vreplay");

    // Outcomes: disabled without a player; listed 0, 2, 1.
    EXPECT_TRUE(Disabled(Panel::OutcomeButtonId));
    EXPECT_EQ(Options(Panel::OutcomeButtonId), (std::vector<std::string>{"Outcome", "Won", "Lost"}));
}

TEST_F(ReplayBrowserPanelTest, TextFilterButtonsListTheLoadedValuesOnceAndGateOutcomeAndFaction) {
    // Replay a has no outcomes, b gives ann 2 and Cid 1. The different spellings of Dune and Ann
    // test the comparison, and Cid's empty faction tests that no blank option appears.
    Write({.file = "a.vreplay", .age = 1min, .title = "Dune", .players = {{"Ann", 1, "north"}, {"Bob", 2, "south"}}});
    Write({.file = "b.vreplay",
           .age = 2min,
           .title = "DUNE",
           .players = {{"ann", 1, "south"}, {"Cid", 2, ""}},
           .outcomes = {2, 1}});
    Write({.file = "c.vreplay", .age = 3min, .title = "Oasis", .players = {{"Dee", 0, "north"}}});
    Open();

    EXPECT_EQ(Options(Panel::MapButtonId), (std::vector<std::string>{"Any map", "Dune", "Oasis"}))
        << "titles equal under the comparer give one option";
    EXPECT_EQ(Options(Panel::PlayerButtonId), (std::vector<std::string>{"Anyone", "Ann", "Bob", "Cid", "Dee"}));
    EXPECT_EQ(Options(Panel::FactionButtonId), (std::vector<std::string>{"Any faction", "North", "south"}))
        << "shown through the messages, empty identifiers left out";

    // Option 1 is "Dune", and the replay titled "DUNE" passes as well: the filter uses the same
    // loose comparison as the option list.
    Choose(Panel::MapButtonId, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.vreplay", "b.vreplay"}));
    EXPECT_EQ(Caption(Panel::MapButtonId), "Dune");
    Choose(Panel::MapButtonId, 0);
    // The first option removes the value instead of storing an empty title, so the filter no
    // longer looks at titles.
    EXPECT_EQ(UiProcessState::Current().Replays.MapTitle, std::nullopt);
    EXPECT_EQ(Caption(Panel::MapButtonId), "Any map");
    EXPECT_EQ(Names().size(), 3u);

    EXPECT_TRUE(Disabled(Panel::OutcomeButtonId));
    EXPECT_TRUE(Disabled(Panel::FactionButtonId));
    Choose(Panel::PlayerButtonId, 1); // Ann, also "ann"
    EXPECT_FALSE(Disabled(Panel::OutcomeButtonId));
    EXPECT_FALSE(Disabled(Panel::FactionButtonId));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.vreplay", "b.vreplay"}));
    // Position 1 is the outcome with value 2. Replay b records it for ann; a has no outcomes at
    // all and drops out.
    Choose(Panel::OutcomeButtonId, 1); // 2
    EXPECT_EQ(Names(), std::vector<std::string>{"b.vreplay"});
    Choose(Panel::FactionButtonId, 1); // north: Ann played south in b
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(Caption(Panel::FactionButtonId), "North");

    // Clearing the player disables both and keeps their values, which the
    // filter then ignores.
    Choose(Panel::PlayerButtonId, 0);
    EXPECT_TRUE(Disabled(Panel::OutcomeButtonId));
    EXPECT_TRUE(Disabled(Panel::FactionButtonId));
    EXPECT_EQ(UiProcessState::Current().Replays.Outcome, 2);
    EXPECT_EQ(UiProcessState::Current().Replays.Faction, "north");
    EXPECT_EQ(Names().size(), 3u);
    EXPECT_FALSE(Disabled(Panel::ResetButtonId));

    // A player filter that matches nobody hides every replay.
    UiProcessState::Current().Replays = ReplayFilter();
    UiProcessState::Current().Replays.PlayerName = "Zed";
    browser->ApplyFilter();
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(browser->Selected(), nullptr);
}

TEST_F(ReplayBrowserPanelTest, TheFilterOutlivesTheWindowAndAppliesToTheNextList) {
    Write({.file = "a.vreplay", .age = 1min, .title = "Dune"});
    Write({.file = "b.vreplay", .age = 2min, .title = "Oasis"});
    Open();
    Choose(Panel::MapButtonId, 2);
    // The panel is destroyed before its widgets are removed. The filter is kept in UiProcessState,
    // which is not reset between the two windows, so the second panel starts with "Oasis" chosen.
    browser.reset();
    window->RemoveChildren();
    BuildWindow();
    Open();
    EXPECT_EQ(Names(), std::vector<std::string>{"b.vreplay"});
    EXPECT_EQ(Caption(Panel::MapButtonId), "Oasis");
}

TEST_F(ReplayBrowserPanelTest, AnOptionListIsAtMost330High) {
    std::vector<PlayerSpec> players;
    // Twelve different names, P10 to P21, plus "Anyone" give 13 options, enough for the list to
    // reach its height limit.
    for (int i = 0; i < 12; ++i) players.push_back({"P" + std::to_string(10 + i)});
    Write({.file = "a.vreplay", .players = players});
    Open();
    EXPECT_EQ(Options(Panel::PlayerButtonId).size(), 13u);
    EXPECT_EQ(Get<ChoiceButtonControl>(Panel::PlayerButtonId).AttachedPanel()->Bounds.Height, Panel::OptionListHeight);
    EXPECT_EQ(Panel::OptionListHeight, 330);
}

TEST_F(ReplayBrowserPanelTest, PlayersAreGroupedByTeamWithTheirColoursAndFlags) {
    struct Case {
        const char* what;
        std::vector<PlayerSpec> players;
        std::vector<std::string> details;
    };
    const std::string colour = std::to_string(0xFF112233u);
    // In the second case the teams sort as -1, 0, 1, 2, so Cid comes before Bob. Both stand under
    // one no-team header although their numbers differ, while teams 1 and 2 get headers of their
    // own. The fake knows the factions north and south, so "west" falls back to the Random image.
    const std::vector<Case> cases = {
        {"one team: the single header",
         {{"Ann", 3}, {"Bob", 3, "south"}},
         {"[Players]", "Ann north flags " + colour, "Bob south flags " + colour}},
        {"teams 0 and below share the no-team header, ascending",
         {{"Ann", 2}, {"Bob", 0}, {"Cid", -1}, {"Dee", 1}},
         {"[No team]", "Cid north flags " + colour, "Bob north flags " + colour, "[Team 1]",
          "Dee north flags " + colour, "[Team 2]", "Ann north flags " + colour}},
        {"an unknown faction shows the fallback flag",
         {{"Ann", 0, "west"}},
         {"[Players]", "Ann Random flags " + colour}},
        {"a player recorded without a colour keeps the label's, not the invisible colour 0",
         {{.name = "Ann", .colour = 0}},
         {"[Players]", "Ann north flags " + std::to_string(TextLabelControl().TextColourSource().Argb)}},
    };
    // Replay number i is i minutes old, so the newest-first list has the same order as the cases
    // and entries[i] belongs to cases[i].
    for (std::size_t i = 0; i < cases.size(); ++i)
        Write({.file = "r" + std::to_string(i) + ".vreplay",
               .age = std::chrono::minutes(i),
               .players = cases[i].players});
    Open();
    const auto entries = browser->Entries();
    ASSERT_EQ(entries.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        browser->SelectEntry(entries[i]);
        EXPECT_EQ(Details(), cases[i].details) << cases[i].what;
    }

    // A detail that fails is logged and leaves no selection.
    services->factionsFail = true;
    browser->SelectEntry(entries[0]);
    EXPECT_EQ(browser->Selected(), nullptr);
    EXPECT_EQ(browser->SelectedMap(), &services->placeholder);
}

TEST_F(ReplayBrowserPanelTest, WatchingReadsTheFileAgainChecksItAndStartsIt) {
    const fs::path path = Write({.file = "a.vreplay"});
    Open();
    // Failed playback check: nothing starts.
    services->playable = false;
    Get(Panel::WatchButtonId).Activated();
    // The check was reached once and refused, so no start may follow.
    EXPECT_EQ(services->checks, 1);
    EXPECT_TRUE(services->started.empty());

    // The file changed to another content's since it was listed.
    Write({.file = "a.vreplay", .keyId = "other", .keyDigest = std::string(64, 'a')});
    Get(Panel::WatchButtonId).Activated();
    EXPECT_EQ(services->checks, 1);
    EXPECT_EQ(Notices(), std::vector<std::string>{"Other content: watch"});

    // A file that is gone: logged, nothing else.
    fs::remove(path);
    Get(Panel::WatchButtonId).Activated();
    EXPECT_TRUE(services->started.empty());

    // A double click on a row watches its replay.
    Write({.file = "a.vreplay"});
    services->playable = true;
    Rows()[0]->DoubleTapped();
    EXPECT_EQ(services->started, std::vector<std::string>{"a.vreplay"});
    // Presence is reported for the replay that starts; the refused attempts above must not have
    // raised the counter.
    EXPECT_EQ(services->presence, 1);

    // The start of a game closes the window and runs the start action once;
    // a disposed panel no longer listens.
    ApplicationCore::MapStarting().Raise();
    EXPECT_EQ(starts, 1);
    browser->Dispose();
    ApplicationCore::MapStarting().Raise();
    EXPECT_EQ(starts, 1);
}

TEST_F(ReplayBrowserPanelTest, RenamingRefusesBadNamesAndNeverReplacesAFile) {
    Write({.file = "a.vreplay", .age = 1min});
    Write({.file = "b.vreplay", .age = 2min});
    Open();
    Get(Panel::RenameButtonId).Activated();
    // The dialog is opened as the root's top window, with the current name filled in.
    auto& field = root.TopWindow()->GetByIdOrFail<TextInputControl>(StandardDialogIds::Input);
    EXPECT_EQ(field.Text(), "a.vreplay");
    auto& accept = root.TopWindow()->GetByIdOrFail<ClickableControl>(StandardDialogIds::Accept);
    // The refused names are the unchanged name, an empty one, one with a folder separator, one
    // with a null character and one already taken. The null needs the explicit length 3; without
    // it the string would end after "x".
    for (const std::string& bad :
         std::vector<std::string>{"a.vreplay", "", "x/y.vreplay", std::string("x\0y", 3), "b.vreplay"}) {
        field.SetText(bad);
        // Raised by hand so that the dialog checks the new text before the accept button is
        // queried.
        field.OnTextEdited();
        EXPECT_TRUE(accept.IsDisabled && accept.IsDisabled()) << "'" << bad << "'";
    }
    field.SetText("c.vreplay");
    field.OnTextEdited();
    EXPECT_FALSE(accept.IsDisabled && accept.IsDisabled());
    accept.Activated();
    EXPECT_TRUE(fs::exists(temp.Path() / "c.vreplay"));
    // The renamed replay keeps its place at the top, and both the visible title and the row's
    // label follow the new name.
    EXPECT_EQ(Rows()[0]->GetByIdOrFail<HintLabelControl>(Panel::RowTitleId).TextSource(), "c.vreplay");
    EXPECT_EQ(Rows()[0]->LabelTextSource(), "c.vreplay");

    // A name taken after the check: the rename fails and the row keeps its
    // name; the other file stays as it was.
    const auto first = browser->Entries()[0];
    // Calls the panel directly, past the dialog that would refuse this name.
    browser->RenameEntry(first, "b.vreplay");
    EXPECT_TRUE(fs::exists(temp.Path() / "c.vreplay"));
    EXPECT_EQ(Rows()[0]->LabelTextSource(), "c.vreplay");
    // Had the rename replaced b, the start time read here would be one minute before now instead
    // of two.
    EXPECT_EQ(ReplayBrowserEntry::Read(temp.Path() / "b.vreplay")->Game->StartTime, now - 2min);
}

TEST_F(ReplayBrowserPanelTest, DeletingAsksFirstAndTheSelectionMovesOn) {
    Write({.file = "a.vreplay", .age = 1min});
    Write({.file = "b.vreplay", .age = 2min});
    Write({.file = "c.vreplay", .age = 3min});
    Open();
    Get(Panel::DeleteButtonId).Activated();
    EXPECT_EQ(DialogMessage(), "Delete a.vreplay?");
    ASSERT_TRUE(ClickDialog(StandardDialogIds::Confirm));
    EXPECT_FALSE(fs::exists(temp.Path() / "a.vreplay"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.vreplay", "c.vreplay"}));
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(SelectedName(), "b.vreplay") << "cleared, then the first visible";

    // A delete that fails keeps the row and names the file.
    fs::remove(temp.Path() / "b.vreplay");
    fs::create_directories(temp.Path() / "b.vreplay" / "inside");
    Get(Panel::DeleteButtonId).Activated();
    ASSERT_TRUE(ClickDialog(StandardDialogIds::Confirm));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.vreplay", "c.vreplay"}));
    EXPECT_EQ(SelectedName(), "b.vreplay");
    EXPECT_EQ(Notices(), std::vector<std::string>{"Not deleted: " + (temp.Path() / "b.vreplay").string()});
    // Clears the obstacle, so b now has a row but nothing on disk. The confirmed delete-all below
    // still empties the list, so a file that is already gone does not count as a failure.
    fs::remove_all(temp.Path() / "b.vreplay");

    // Delete-all of several shows their count; cancel keeps them.
    Get(Panel::DeleteAllButtonId).Activated();
    EXPECT_EQ(DialogMessage(), "Delete 2?");
    // Cancelling must leave the rows as they are, so the second request counts 2 again.
    ASSERT_TRUE(ClickDialog(StandardDialogIds::Cancel));
    EXPECT_EQ(Names().size(), 2u);
    Get(Panel::DeleteAllButtonId).Activated();
    EXPECT_EQ(DialogMessage(), "Delete 2?");
    ASSERT_TRUE(ClickDialog(StandardDialogIds::Confirm));
    EXPECT_TRUE(browser->Entries().empty());
    EXPECT_EQ(browser->Selected(), nullptr);
}

TEST_F(ReplayBrowserPanelTest, DeleteAllOfOneVisibleEntryNamesIt) {
    Write({.file = "a.vreplay", .age = 1min, .title = "Dune"});
    Write({.file = "b.vreplay", .age = 2min, .title = "Oasis"});
    Open();
    // Option 2 is "Oasis", which hides replay a. Delete-all acts on visible replays, so the
    // question names b instead of giving a count.
    Choose(Panel::MapButtonId, 2);
    Get(Panel::DeleteAllButtonId).Activated();
    EXPECT_EQ(DialogMessage(), "Delete b.vreplay?");
    ASSERT_TRUE(ClickDialog(StandardDialogIds::Confirm));
    // The hidden replay keeps its entry and its file, but a selection must be visible, so nothing
    // is selected.
    EXPECT_EQ(browser->Entries().size(), 1u);
    EXPECT_EQ(browser->Selected(), nullptr) << "nothing visible is left to select";
    EXPECT_TRUE(fs::exists(temp.Path() / "a.vreplay"));
}

} // namespace ReplayBrowserPanelTests
} // namespace Veltor::Common
