/*
 * Runs a MissionBrowserPanel on a window built by hand and on a Source of lambdas that read tables
 * held by the fixture. A test fills the tables with maps, options, mission data and file names,
 * calls Open, acts on the panel or its buttons, and compares the widgets with what the lambdas
 * recorded. Starts, notices, volume changes and window events land in vectors, so both their
 * number and their order can be checked. Mission descriptions arrive through a worker, so a test
 * has to call Settle after a selection before it looks at them.
 */
#include "Veltor.Mods.Common/UI/Browsers/MissionBrowserPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Graphics/VideoDecoder.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/LayoutRegistry.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Session/BooleanLobbyOption.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Match/MissionData.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/Browsers/MissionGrouping.h"
#include "Veltor.Mods.Common/UI/Media/MoviePlaybackControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include "Veltor.Mods.Common/UI/DropDownListTypes.h"
#include "Veltor.Mods.Common/UI/KickDialogFixture.h"
#include "TestSupport/Content/MemoryPackage.h"
#include "TestSupport/Widgets/TestLayoutContent.h"
#include "Veltor.Mods.Common/UI/TextFieldTestFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor::Common {
namespace MissionBrowserPanelTests {

using Panel = MissionBrowserPanel;
using KickDialogTesting::AddChildWidget;

// The pixel vector holds Width() times Height() values, here 2 * 2 = 4, so the three have to
// change together. The frame index stays at 0 and AdvanceFrame does nothing, so the video reaches
// no end of its own; a test ends playback through FakePlayer::Finish.
class StillVideo final : public VideoDecoder {
public:
    uint8_t FrameRate() const override { return 10; }
    uint16_t FrameCount() const override { return 10; }
    uint16_t Width() const override { return 2; }
    uint16_t Height() const override { return 2; }
    std::span<const uint32_t> CurrentFrameData() const override { return pixels_; }
    int32_t CurrentFrameIndex() const override { return 0; }
    void AdvanceFrame() override {}
    void Reset() override {}
    bool HasAudio() const override { return false; }
    std::span<const uint8_t> AudioData() const override { return {}; }
    int32_t AudioChannels() const override { return 1; }
    int32_t SampleBits() const override { return 16; }
    int32_t SampleRate() const override { return 22050; }

private:
    std::vector<uint32_t> pixels_ = std::vector<uint32_t>(4, 0xFF000000u);
};

// Loads or fails as told; completes when the test says so.
class FakePlayer final : public MoviePlaybackControl {
public:
    // The name is recorded before the possible throw, so a failed attempt still shows in loads,
    // and an empty loads proves that the panel did not try at all. When it throws, no new video is
    // set.
    void Load(std::string_view name) override {
        loads.emplace_back(name);
        if (failing) throw ContentError("no video decoder for it");
        SetVideo(std::make_shared<StillVideo>());
    }
    // Keeps the callback without running it, so the panel stays in its playing state until Finish
    // or a stop. A second Play overwrites a callback that has not run yet.
    void Play(Action done) override { completion = std::move(done); }
    void Finish() {
        // The member is emptied before the call, so a completion that calls Play again keeps its
        // new callback, and a second Finish with nothing stored does nothing.
        Action done = std::exchange(completion, nullptr);
        if (done) done();
    }

    // Read at every Load, so a test can switch it between two videos on the same player.
    bool failing = false;
    std::vector<std::string> loads;
    Action completion;
};

class MissionBrowserTest : public TextFieldTesting::TextFieldTest {
protected:
    // The panel goes first, while the widgets and the tables its lambdas reach through this still
    // exist. The loader is cleared because layoutRegistry belongs to this fixture and is destroyed
    // before the base class part, which would leave root with a dangling pointer.
    void TearDown() override {
        browser.reset();
        root.SetLoader(nullptr);
        TextFieldTest::TearDown();
    }
    // An available map; by default a listed one of the content's own.
    void AddMap(const std::string& uid, const std::string& location,
                int32_t classification = MissionGrouping::CampaignClassification,
                uint32_t flags = MissionGrouping::MissionListFlag, const std::string& title = "") {
        auto entry = std::make_unique<MapCacheEntry>(uid);
        auto details = std::make_shared<MapEntryDetails>();
        details->Status = MapEntryDetails::AvailableStatus;
        details->Classification = classification;
        details->Flags = flags;
        details->Title = title.empty() ? uid + " title" : title;
        // The location becomes the package's name, which is what a mission file refers to: a map
        // added with "maps/1" is matched by the "maps/1" node in missionText.
        details->Package = ::Veltor::Testing::Package(location, {});
        entry->SetDetails(details);
        // entries holds plain pointers in the order of the AddMap calls, while owned keeps the
        // objects alive. Growing owned moves the unique_ptrs, not the entries, so the pointers
        // stay valid.
        entries.push_back(entry.get());
        owned.push_back(std::move(entry));
    }
    // Source::Get has to return a reference, so an id without an entry yields the shared unknown
    // entry instead of null. With duplicate uids the first one added wins.
    MapCacheEntry& Map(const std::string& uid) {
        for (MapCacheEntry* entry : entries)
            if (entry->Uid() == uid) return *entry;
        return unknown;
    }

    template <class T>
    std::shared_ptr<T> Add(WidgetNode& parent, std::string_view id, IntRect bounds = {0, 0, 100, 20}) {
        return AddChildWidget<T>(parent, id, bounds);
    }

    // Has to run before the panel is constructed, since the panel is handed this widget tree. It
    // adds to the current widget, so a second window in one test needs a fresh widget first.
    void BuildWindow() {
        list = Add<ScrollAreaControl>(*widget, Panel::MissionListId, {0, 0, 200, 300});
        // The header and row templates are put in the list as ordinary children. The panel takes
        // them out when it fills the list, which is why a test can count just headers and rows
        // afterwards.
        auto header = Add<ListRowControl>(*list, Panel::GroupHeaderTemplateId);
        Add<TextLabelControl>(*header, Panel::RowLabelId);
        auto row = Add<ListRowControl>(*list, Panel::MissionRowTemplateId);
        title = Add<TextLabelControl>(*widget, Panel::TitleId);
        // The panel shows the map's title here while a video plays and must bring this source back
        // afterwards, so it needs a text that can be recognised.
        title->TextSource = [] { return std::optional<std::string>("Single player"); };
        info = Add<ContainerWidget>(*widget, Panel::InfoAreaId);
        preview = Add<MapPreviewControl>(*widget, Panel::PreviewId);
        player = Add<FakePlayer>(*widget, Panel::VideoPlayerId);
        videoArea = Add<ContainerWidget>(*widget, Panel::VideoAreaId);
        auto detail = Add<ContainerWidget>(*widget, Panel::InfoContainerId);
        description = Add<ScrollAreaControl>(*detail, Panel::DescriptionPanelId, {0, 0, 120, 60});
        descriptionLabel = Add<TextLabelControl>(*description, Panel::DescriptionId, {0, 0, 100, 10});
        options = Add<ContainerWidget>(*detail, Panel::OptionsContainerId);
        // The template heights decide where generated rows land: with 25 for a box row and 30 for
        // a selector row, two box rows and a selector row sit at Y 0, 25 and 50.
        auto boxes = Add<ContainerWidget>(*options, Panel::CheckboxRowTemplateId, {0, 0, 200, 25});
        Add<ToggleBoxControl>(*boxes, "BOX_A");
        // Checked in the template, so that a box left unbound shows it.
        Add<ToggleBoxControl>(*boxes, "BOX_B")->CheckedSource = [] { return true; };
        auto selectors = Add<ContainerWidget>(*options, Panel::SelectorRowTemplateId, {0, 0, 200, 30});
        // The order of the two children matters, because a test reaches the description label as
        // child 1 of the generated row.
        Add<ChoiceButtonControl>(*selectors, "DROPDOWN");
        Add<TextLabelControl>(*selectors, "DROPDOWN_DESC");
        playSecond = Add<ClickableControl>(*widget, Panel::PlaySecondVideoId);
        stopSecond = Add<ClickableControl>(*widget, Panel::StopSecondVideoId);
        playFirst = Add<ClickableControl>(*widget, Panel::PlayFirstVideoId);
        stopFirst = Add<ClickableControl>(*widget, Panel::StopFirstVideoId);
        standard = Add<ContainerWidget>(*widget, Panel::StandardSelectorGroupId);
        firstSelector = Add<ChoiceButtonControl>(*standard, Panel::FirstStandardSelectorId);
        firstSelector->LabelKey = "first-caption";
        secondSelector = Add<ChoiceButtonControl>(*standard, Panel::SecondStandardSelectorId);
        start = Add<ClickableControl>(*widget, Panel::StartButtonId);
        back = Add<ClickableControl>(*widget, Panel::BackButtonId);
        tabs = Add<ContainerWidget>(*widget, Panel::PageTabsId);
        optionsTab = Add<ClickableControl>(*tabs, Panel::OptionsTabId);
        descriptionTab = Add<ClickableControl>(*tabs, Panel::DescriptionTabId);
        // The full screen host is not a child of widget; the panel gets it through
        // LoadFullScreenHost. It starts hidden so that a test can tell whether the panel has shown
        // it.
        fullScreen = std::make_shared<ContainerWidget>();
        fullScreen->Visible = false;
        fullScreenPlayer = Add<FakePlayer>(*fullScreen, Panel::FullScreenPlayerId);
    }

    // The lambdas capture this and read the fixture's tables when they are called, not when the
    // source is made. A test can therefore change files, gone or storedVolumes after Open and the
    // panel sees the new state at its next call.
    Panel::Source MakeSource() {
        Panel::Source source;
        source.Entries = [this] { return entries; };
        source.Get = [this](const std::string& id) -> MapCacheEntry& { return Map(id); };
        source.UpdatedMap = [this](const std::string& id) -> std::optional<std::string> {
            // Being gone is tested first, so it wins over a redirect for the same id. Otherwise a
            // redirect gives the successor, as "old" gives "second", and any other id is returned
            // unchanged, whether or not an entry has it.
            if (gone.contains(id)) return std::nullopt;
            auto redirect = redirects.find(id);
            return redirect != redirects.end() ? redirect->second : id;
        };
        source.LoadPreview = [this](MapCacheEntry& entry) { previews.push_back(entry.Uid()); };
        // Parsed at the moment of the call, so malformed text throws inside the panel's
        // constructor and out of Open.
        source.MissionFiles = [this] { return ParseTextString(missionText, "missions.yaml", true); };
        source.FileExists = [this](const std::string& file) { return files.contains(file); };
        source.MissionDataOf = [this](MapCacheEntry& entry) -> std::shared_ptr<const MissionDataConfig> {
            // A map without an entry in the table gives null, which stands for a mission without
            // data.
            auto found = missionData.find(entry.Uid());
            return found != missionData.end() ? found->second : nullptr;
        };
        source.OptionsOf = [this](MapCacheEntry& entry) {
            auto found = mapOptions.find(entry.Uid());
            // The empty vector is spelled out because both branches of the conditional need a
            // common type.
            return found != mapOptions.end() ? found->second : std::vector<Panel::OptionPointer>{};
        };
        // Records the call without starting anything, so the panel stays usable and a test can
        // press start a second time.
        source.StartGame = [this](const std::string& mapId, std::vector<CommandRecord> commands) {
            started.emplace_back(mapId, std::move(commands));
        };
        source.Disconnect = [this] { events.push_back("disconnect"); };
        // Hands out the same host at each call, so whatever one start leaves on it, such as
        // visibility or a loaded video, is still there for the next.
        source.LoadFullScreenHost = [this](SimulationWorld*) { return fullScreen; };
        source.CloseWindow = [this] { events.push_back("close"); };
        source.ShowNotice = [this](std::string_view title, std::string_view, std::string_view) {
            // Keeps the title key alone, which is enough to tell a missing file from a failed
            // load.
            notices.emplace_back(title);
        };
        source.StoredVolumes = [this] { return storedVolumes; };
        source.SetSoundVolume = [this](float volume) { soundVolumes.push_back(volume); };
        source.SetMusicVolume = [this](float volume) { musicVolumes.push_back(volume); };
        return source;
    }

    void Open(std::optional<std::string> initialMap = std::nullopt) {
        BuildWindow();
        // If the constructor throws, browser stays empty, and the reset in TearDown is then
        // harmless.
        browser = std::make_unique<Panel>(
            *widget, MakeSource(), nullptr, [this] { events.push_back("start"); }, [this] { events.push_back("exit"); },
            std::move(initialMap));
    }
    // The worker's read and the game thread's step after it.
    void Settle() {
        // The wait has to come first: the worker queues its result for the game thread, and
        // running the due actions earlier could find nothing to run.
        browser->WaitForLoader();
        RunDueDelayedActions();
    }

    static Panel::OptionPointer Choice(std::string id, std::vector<std::string> keys, std::string defaultValue,
                                       int32_t order = 0) {
        LobbyOption::ValueTable values;
        // The caption differs from the key, so a test can tell a shown label from a sent value:
        // "v2" is shown as "v2 caption" but sent as "v2".
        for (const std::string& key : keys) values.Set(key, key + " caption");
        return std::make_shared<LobbyOption>(&Localization::Shared(), id, id + " name", std::nullopt, true, order,
                                             values, std::move(defaultValue), false);
    }
    static Panel::OptionPointer Switch(std::string id, bool on, int32_t order = 0) {
        return std::make_shared<BooleanLobbyOption>(&Localization::Shared(), id, id + " name", std::nullopt, true,
                                                    order, on, false);
    }
    static std::vector<std::string> Texts(const std::vector<CommandRecord>& commands) {
        std::vector<std::string> texts;
        // A command without text becomes an empty string rather than being skipped, so positions
        // in the result match the commands sent.
        for (const CommandRecord& command : commands) texts.push_back(command.TargetText().value_or(""));
        return texts;
    }

    std::vector<std::unique_ptr<MapCacheEntry>> owned;
    std::vector<MapCacheEntry*> entries;
    MapCacheEntry unknown{"unknown"};
    std::set<std::string> gone;
    std::map<std::string, std::string> redirects;
    std::vector<std::string> previews;
    std::string missionText;
    std::set<std::string> files;
    std::map<std::string, std::shared_ptr<const MissionDataConfig>> missionData;
    std::map<std::string, std::vector<Panel::OptionPointer>> mapOptions;
    std::vector<std::pair<std::string, std::vector<CommandRecord>>> started;
    std::vector<std::string> events;
    std::vector<std::string> notices;
    // The sound volume comes first and the music volume second, and they differ so that a swap on
    // restore would show.
    std::pair<float, float> storedVolumes{0.5f, 0.25f};
    std::vector<float> soundVolumes;
    std::vector<float> musicVolumes;

    std::shared_ptr<ContainerWidget> widget = std::make_shared<ContainerWidget>();
    std::shared_ptr<ScrollAreaControl> list;
    std::shared_ptr<TextLabelControl> title;
    std::shared_ptr<ContainerWidget> info;
    std::shared_ptr<MapPreviewControl> preview;
    std::shared_ptr<FakePlayer> player;
    std::shared_ptr<ContainerWidget> videoArea;
    std::shared_ptr<ScrollAreaControl> description;
    std::shared_ptr<TextLabelControl> descriptionLabel;
    std::shared_ptr<ContainerWidget> options;
    std::shared_ptr<ClickableControl> playSecond, stopSecond, playFirst, stopFirst, start, back, optionsTab,
        descriptionTab;
    std::shared_ptr<ContainerWidget> standard, tabs;
    std::shared_ptr<ChoiceButtonControl> firstSelector, secondSelector;
    std::shared_ptr<ContainerWidget> fullScreen;
    std::shared_ptr<FakePlayer> fullScreenPlayer;
    std::unique_ptr<Panel> browser;
    // The option lists the selectors open.
    Veltor::Testing::TestLayoutContent layouts{{{"ui/lists.yaml", UiTesting::DropDownTemplates}},
                                               &UiTesting::RegisterDropDownTypes};
    // Constructed from layouts, so it must stay declared after it.
    LayoutRegistry layoutRegistry{layouts};
};

std::vector<std::string> RowUids(const Panel& panel) {
    std::vector<std::string> uids;
    for (const MapCacheEntry* map : panel.AllMissions()) uids.push_back(map->Uid());
    return uids;
}

TEST_F(MissionBrowserTest, CampaignsComeFirstAndTheFirstMissionIsSelectedWithItsPreviewsQueued) {
    AddMap("loose", "maps/l");
    // With flags of 0 these two are listed just because missionText names their packages, while
    // "loose" gets in by its flag. They are added as two, one, yet the expected order is that of
    // the text: one, two.
    AddMap("two", "maps/2", 1, 0);
    AddMap("one", "maps/1", 1, 0);
    missionText = "Campaign:\n\tmaps/1:\n\tmaps/2:\n";
    Open();
    EXPECT_EQ(RowUids(*browser), (std::vector<std::string>{"one", "two", "loose"}));
    // Two headers and three rows, the templates gone.
    EXPECT_EQ(list->Children().size(), 5u);
    ASSERT_NE(browser->SelectedMap(), nullptr);
    EXPECT_EQ(browser->SelectedMap()->Uid(), "one");
    EXPECT_EQ(previews, (std::vector<std::string>{"one", "two", "loose"}));
    EXPECT_TRUE(info->IsVisible());
    EXPECT_FALSE(start->IsDisabled());
}

TEST_F(MissionBrowserTest, TheInitialMapIsSelectedOnlyWhenItsUpdatedEntryIsListed) {
    AddMap("first", "maps/1");
    AddMap("hidden", "maps/h", 1, 0);
    AddMap("second", "maps/2");
    redirects["old"] = "second";
    Open("old");
    EXPECT_EQ(browser->SelectedMap()->Uid(), "second") << "followed to its successor";
    // The panel is dropped before its widget tree is replaced, and the new tree keeps BuildWindow
    // from adding a second set of children to the old one.
    browser.reset();
    widget = std::make_shared<ContainerWidget>();
    Open("hidden");
    EXPECT_EQ(browser->SelectedMap()->Uid(), "first") << "a map without the mission flag";
}

TEST_F(MissionBrowserTest, WithoutMissionsNothingIsSelectedAndStartStaysDisabled) {
    // Neither way into the list is open to this map: it lacks the mission flag, and the empty
    // missionText names no package.
    AddMap("plain", "maps/p", 1, 0);
    Open();
    EXPECT_TRUE(browser->AllMissions().empty());
    EXPECT_EQ(browser->SelectedMap(), nullptr);
    EXPECT_TRUE(start->IsDisabled());
    EXPECT_FALSE(info->IsVisible());
}

TEST_F(MissionBrowserTest, AMissionFileThatDoesNotParseFailsTheWindowBeforeItListsAnything) {
    AddMap("loose", "maps/l");
    // The child is indented three levels below a top-level node, which the parser rejects with a
    // ContentError. The empty previews then show that the failure came before any mission was
    // handled.
    missionText = "One:\n\t\t\tdeep:\n";
    EXPECT_THROW(Open(), ContentError);
    EXPECT_TRUE(previews.empty());
}

TEST_F(MissionBrowserTest, TheDescriptionOfALaterSelectionIsTheOnlyOneShown) {
    AddMap("a", "maps/a");
    AddMap("b", "maps/b");
    auto first = std::make_shared<MissionDataConfig>();
    // The text holds a backslash followed by an n, two characters, as a data file would. The panel
    // turns them into a real line break, which the expected "First\nbriefing" checks.
    first->Briefing = "First\\nbriefing";
    first->FirstVideo = "a-first.vid";
    auto second = std::make_shared<MissionDataConfig>();
    second->Briefing = "Second";
    second->SecondVideo = "b-second.vid";
    missionData["a"] = first;
    missionData["b"] = second;
    Open();
    // Selected again before the first read reached the game thread.
    browser->SelectMission(Map("b"));
    Settle();
    EXPECT_EQ(descriptionLabel->TextSource(), "Second");
    EXPECT_EQ(browser->SecondVideoName(), "b-second.vid");
    EXPECT_TRUE(browser->FirstVideoName().empty());
    EXPECT_TRUE(playSecond->IsVisible());
    EXPECT_FALSE(playFirst->IsVisible());
    browser->SelectMission(Map("a"));
    Settle();
    EXPECT_EQ(descriptionLabel->TextSource(), "First\nbriefing");
    EXPECT_TRUE(playFirst->IsVisible());
    // A mission without data shows no description of the one before.
    AddMap("c", "maps/c");
    browser->SelectMission(Map("c"));
    Settle();
    EXPECT_EQ(descriptionLabel->TextSource().value_or(""), "");
    EXPECT_FALSE(playFirst->IsVisible());
}

TEST_F(MissionBrowserTest, WhileAVideoPlaysTheTitleShowsTheMapAndTheAudioIsMuted) {
    AddMap("a", "maps/a", 1, 4, "Ford");
    files = {"one.vid", "two.vid"};
    Open();
    EXPECT_EQ(title->TextSource(), "Single player");
    browser->PlayVideo(*player, "one.vid", MissionVideoKind::FirstVideo, nullptr);
    EXPECT_EQ(browser->PlayingVideo(), MissionVideoKind::FirstVideo);
    EXPECT_EQ(title->TextSource(), "Ford");
    EXPECT_TRUE(videoArea->IsVisible());
    EXPECT_FALSE(preview->IsVisible());
    EXPECT_EQ(soundVolumes, (std::vector<float>{0}));
    // A second video stops the first (restored) and mutes again.
    storedVolumes = {0.75f, 0.5f};
    browser->PlayVideo(*player, "two.vid", MissionVideoKind::SecondVideo, nullptr);
    EXPECT_EQ(soundVolumes, (std::vector<float>{0, 0.5f, 0}));
    EXPECT_EQ(musicVolumes, (std::vector<float>{0, 0.25f, 0}));
    EXPECT_TRUE(stopSecond->IsVisible());
    stopSecond->Activated();
    EXPECT_EQ(browser->PlayingVideo(), MissionVideoKind::None);
    EXPECT_EQ(soundVolumes.back(), 0.75f);
    EXPECT_EQ(title->TextSource(), "Single player");
    // The stopped video's completion, run late, does nothing.
    player->Finish();
    RunDueDelayedActions();
    // The four calls are mute 0, restore 0.5, mute 0 and restore 0.75. A fifth would mean that the
    // late completion had restored the sound again.
    EXPECT_EQ(soundVolumes.size(), 4u);
}

TEST_F(MissionBrowserTest, AStoredSoundVolumeOfNothingLeavesThePlayersSoundOnRestore) {
    AddMap("a", "maps/a");
    files = {"one.vid"};
    storedVolumes = {0, 0.5f};
    Open();
    browser->PlayVideo(*player, "one.vid", MissionVideoKind::FirstVideo, nullptr);
    player->Finish();
    EXPECT_EQ(browser->PlayingVideo(), MissionVideoKind::None);
    // The single entry is the mute. A stored sound volume of 0 is not written back, while the
    // music's 0.5 is.
    EXPECT_EQ(soundVolumes, (std::vector<float>{0}));
    EXPECT_EQ(musicVolumes, (std::vector<float>{0, 0.5f}));
}

TEST_F(MissionBrowserTest, AMissingOrFailingVideoShowsItsNoticeAndPlaysNothing) {
    AddMap("a", "maps/a");
    files = {"broken.vid"};
    Open();
    browser->PlayVideo(*player, "missing.vid", MissionVideoKind::FirstVideo, nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{std::string(Panel::MissingVideoTitleKey)}));
    // The file check comes before the load, so the player was not asked for a file that does not
    // exist.
    EXPECT_TRUE(player->loads.empty());
    player->failing = true;
    browser->PlayVideo(*player, "broken.vid", MissionVideoKind::FirstVideo, nullptr);
    EXPECT_EQ(notices.back(), Panel::VideoFailedTitleKey);
    EXPECT_EQ(browser->PlayingVideo(), MissionVideoKind::None);
    // Muting has to follow a successful load; done earlier, a failed video would leave the game
    // silent, as no completion would come to restore the volumes.
    EXPECT_TRUE(soundVolumes.empty()) << "never muted";
}

TEST_F(MissionBrowserTest, StandardSelectorsKeepTheRememberedValueWhereTheNextMissionHasIt) {
    AddMap("a", "maps/a");
    AddMap("b", "maps/b");
    AddMap("c", "maps/c");
    const std::string first(Panel::FirstStandardOptionId);
    // One option with the standard id is enough to switch the panel to the standard selectors,
    // even though this map has three more options. Those are then left out of both the values and
    // the start commands.
    mapOptions["a"] = {Choice(first, {"easy", "hard"}, "easy"), Choice("other", {"x"}, "x"), Choice("more", {"y"}, "y"),
                       Switch("flag", true)};
    mapOptions["b"] = {Choice(first, {"easy", "hard"}, "easy")};
    mapOptions["c"] = {Choice(first, {"easy", "normal"}, "normal")};
    Open();
    EXPECT_TRUE(browser->UseStandardSelectors());
    EXPECT_FALSE(tabs->IsVisible());
    EXPECT_EQ(browser->OptionValues().Count(), 1u) << "only the standard option";
    browser->SetOptionValue(first, "hard");
    browser->SelectMission(Map("b"));
    EXPECT_EQ(*browser->OptionValues().Find(first), "hard");
    browser->SelectMission(Map("c"));
    // Falling back to "normal" must not replace the remembered "hard", which the return to "a"
    // checks next.
    EXPECT_EQ(*browser->OptionValues().Find(first), "normal") << "the default where the value is not offered";
    browser->SelectMission(Map("a"));
    EXPECT_EQ(*browser->OptionValues().Find(first), "hard") << "still remembered";
    EXPECT_TRUE(secondSelector->IsDisabled()) << "no second standard option";
    EXPECT_FALSE(firstSelector->IsDisabled());
    start->Activated();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(Texts(started[0].second), (std::vector<std::string>{"option " + first + " hard", "state Ready"}))
        << "the other options are not sent";
}

TEST_F(MissionBrowserTest, ASelectorListsItsValuesThirtyHighEachAndRemembersTheChoice) {
    // The drop-down list is built from a layout, so the loader has to be set before the selector
    // is pressed.
    root.SetLoader(&layoutRegistry);
    AddMap("a", "maps/a");
    const std::string first(Panel::FirstStandardOptionId);
    mapOptions["a"] = {Choice(first, {"v1", "v2", "v3", "v4", "v5"}, "v2")};
    Open();
    EXPECT_EQ(firstSelector->LabelTextSource(), "v2 caption");
    firstSelector->PressStarted(ButtonTesting::Pointer(PointerEventKind::Down, 0, 0));
    // This local list is the opened drop-down panel and hides the fixture's mission list of the
    // same name.
    const auto list = std::dynamic_pointer_cast<ScrollAreaControl>(firstSelector->AttachedPanel());
    ASSERT_NE(list, nullptr);
    // Five values at 30 each give 150.
    EXPECT_EQ(list->Bounds.Height, 150);
    ASSERT_EQ(list->Children().size(), 5u);
    // Rows follow the order of the values, so index 3 is "v4". It is not checked yet because the
    // default "v2" is selected.
    auto& row = dynamic_cast<ListRowControl&>(*list->Children()[3]);
    EXPECT_FALSE(row.SelectedCheck());
    row.Activated();
    EXPECT_EQ(*browser->OptionValues().Find(first), "v4");
    EXPECT_EQ(firstSelector->LabelTextSource(), "v4 caption");
}

TEST_F(MissionBrowserTest, GeneratedRowsFillTheTemplatesInTwoQueues) {
    AddMap("a", "maps/a");
    AddMap("none", "maps/n");
    // Boxes and selectors are filled from separate queues. With two boxes per row, s1 and s2 take
    // the first row and s3 the first box of the second, leaving its BOX_B unbound; "pick" gets a
    // selector row of its own.
    mapOptions["a"] = {Switch("s1", true, 1), Switch("s2", false, 2), Switch("s3", true, 3),
                       Choice("pick", {"p", "q"}, "q", 4)};
    Open();
    EXPECT_FALSE(browser->UseStandardSelectors());
    EXPECT_TRUE(tabs->IsVisible());
    ASSERT_EQ(options->Children().size(), 3u) << "two box rows, one selector row";
    EXPECT_EQ(options->Children()[1]->Bounds.Y, 25);
    EXPECT_EQ(options->Children()[2]->Bounds.Y, 50);
    auto* leftOver = TypeCast<ToggleBoxControl>(options->Children()[1]->Children()[1].get());
    ASSERT_NE(leftOver, nullptr);
    EXPECT_TRUE(leftOver->CheckedSource()) << "the second row's second box keeps its template state";
    EXPECT_FALSE(TypeCast<ToggleBoxControl>(options->Children()[0]->Children()[1].get())->CheckedSource())
        << "the first row's second box holds the unchecked option";
    auto* box = TypeCast<ToggleBoxControl>(options->Children()[0]->Children()[1].get());
    EXPECT_FALSE(box->CheckedSource());
    box->Activated();
    EXPECT_TRUE(box->CheckedSource());
    auto* label = TypeCast<TextLabelControl>(options->Children()[2]->Children()[1].get());
    EXPECT_EQ(label->TextSource(), "pick name:");
    optionsTab->Activated();
    EXPECT_EQ(browser->ShownPage(), 1);
    EXPECT_TRUE(options->IsVisible());
    browser->SelectMission(Map("none"));
    // A mission without options clears the generated rows but does not switch to the standard
    // selectors, so the tabs stay.
    EXPECT_TRUE(options->Children().empty());
    EXPECT_TRUE(tabs->IsVisible());
}

TEST_F(MissionBrowserTest, StartSendsTheOptionsInOrderThenTheClientState) {
    AddMap("a", "maps/a");
    // Listed against their order numbers on purpose: "s1" has order 1 and "pick" order 2, so the
    // commands must come out sorted by order and not as the map gives them.
    mapOptions["a"] = {Choice("pick", {"p", "q"}, "q", 2), Switch("s1", true, 1)};
    Open();
    start->Activated();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "a");
    EXPECT_EQ(Texts(started[0].second), (std::vector<std::string>{"option s1 True", "option pick q", "state Ready"}));
}

TEST_F(MissionBrowserTest, AStartVideoPlaysFirstAndOneThatFailsStartsNothing) {
    AddMap("a", "maps/a");
    auto data = std::make_shared<MissionDataConfig>();
    data->StartVideo = "start.vid";
    missionData["a"] = data;
    files = {"start.vid"};
    Open();
    start->Activated();
    // The start is held back until the video's completion runs, which Finish triggers below.
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(fullScreen->Visible);
    EXPECT_EQ(browser->PlayingVideo(), MissionVideoKind::StartVideo);
    fullScreenPlayer->Finish();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(Texts(started[0].second), (std::vector<std::string>{"state Ready"}));

    // The host and its player are reused by the second start, so they are put back by hand:
    // hidden, and without the video of the first run. Otherwise the last visibility check would
    // prove nothing about the failed load.
    fullScreen->Visible = false;
    fullScreenPlayer->failing = true;
    fullScreenPlayer->CloseVideo();
    start->Activated();
    EXPECT_EQ(started.size(), 1u) << "not started";
    EXPECT_FALSE(fullScreen->Visible) << "the host does not cover the window";
    EXPECT_EQ(notices.back(), Panel::VideoFailedTitleKey);
}

TEST_F(MissionBrowserTest, AMissionWithoutAStartVideoStartsAtOnceAndAGoneOneLeaves) {
    AddMap("a", "maps/a");
    auto data = std::make_shared<MissionDataConfig>();
    // The name is not in files, so the panel skips the video and starts the game directly.
    data->StartVideo = "missing.vid";
    missionData["a"] = data;
    Open();
    start->Activated();
    EXPECT_EQ(started.size(), 1u) << "the start video's file is missing";
    // UpdatedMap now gives no value for "a". The panel then leaves instead of starting: it
    // disconnects, closes the window and runs the exit callback, in that order.
    gone.insert("a");
    start->Activated();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"disconnect", "close", "exit"}));
}

TEST_F(MissionBrowserTest, BackStopsTheVideoAndAStartingGameClosesTheWindowUntilDisposed) {
    AddMap("a", "maps/a");
    files = {"one.vid"};
    Open();
    browser->PlayVideo(*player, "one.vid", MissionVideoKind::FirstVideo, nullptr);
    back->Activated();
    EXPECT_EQ(browser->PlayingVideo(), MissionVideoKind::None);
    EXPECT_EQ(soundVolumes.back(), 0.5f) << "restored";
    EXPECT_EQ(events, (std::vector<std::string>{"close", "exit"}));
    // Cleared so that the next check sees just what GameStarted causes. The panel is still
    // subscribed after the back button, as it has not been disposed.
    events.clear();
    ApplicationCore::GameStarted().Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"close", "start"}));
    browser->Dispose();
    ApplicationCore::GameStarted().Raise();
    // The count stays at the two events of the first raise, because Dispose ended the
    // subscription. Without that, the static event would still call a panel that is finished.
    EXPECT_EQ(events.size(), 2u) << "no longer subscribed";
}

} // namespace MissionBrowserPanelTests
} // namespace Veltor::Common
