/*
 * Runs a window in which the player picks a mission, reads its briefing, sets its options, watches
 * its videos and starts it. The constructor binds widgets to closures that read the panel's
 * fields, so changing a field such as the selected map, the shown page or the playing video is
 * enough to change what is shown. Selecting a mission fetches its data, hands the text to a worker
 * and rebuilds the options; the worker's result returns through the game thread's queue. Starting
 * turns the option values into lobby commands and passes them on, after a start video if there is
 * one. Work that can outlive the panel holds the shared state instead and checks it for
 * cancellation, a newer selection or a missing panel.
 */
#include "Veltor.Mods.Common/UI/Browsers/MissionBrowserPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Map/MapEntryStatus.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Network/Commands/LobbyCommandNames.h"
#include "Veltor.Game/Services/MapCache.h"
#include "Veltor.Game/Services/MapCacheEntry.h"
#include "Veltor.Game/Services/MapEntryDetails.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Session/BooleanLobbyOption.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Web/WebTaskRunner.h"
#include "Veltor.Mods.Common/Match/MissionData.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Lobby/ContentLobbyContent.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFace.h"
#include "Veltor.Mods.Common/UI/Drawing/LabelFonts.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyHelpers.h"
#include "Veltor.Mods.Common/UI/Lobby/LobbyOptionCallbacks.h"
#include "Veltor.Mods.Common/UI/Maps/MapPreviewControl.h"
#include "Veltor.Mods.Common/UI/MatchInfo/MissionBriefingPanel.h"
#include "Veltor.Mods.Common/UI/Browsers/MissionGrouping.h"
#include "Veltor.Mods.Common/UI/Media/MoviePlaybackControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/RichPresenceService.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/StandardDialogs.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Drawing/TextWrapping.h"
#include "Veltor.Mods.Common/UI/Controls/ToggleBoxControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <future>
#include <tuple>
#include <utility>

namespace Veltor::Common {

namespace MissionBrowserPanelDetail {

// A plain function, so it can be assigned to any number of visibility sources without capturing
// anything.
bool MissionBrowserAlways() { return true; }

// What the worker reads of a mission's data.
struct MissionText {
    // Empty when the mission has no briefing; ShowMissionText then shows an empty string.
    std::optional<std::string> Description;
    std::string FirstVideo;
    std::string SecondVideo;
};

// The first line of the description becomes the hint's title and the rest its detail: "Speed\nHow
// fast units move" gives "Speed" and "How fast units move". Without a description the control
// keeps the hint sources it had.
void MissionBrowserTooltip(ClickableControl& control, const LobbyOption& option) {
    if (!option.Description()) return;
    auto [title, text] = LobbyHelpers::SplitAtFirst(option.Description(), "\n");
    // The captures copy the parts, because the control calls these closures long after the locals
    // are gone.
    control.HintTextSource = [title = title] { return title; };
    control.HintDetailSource = [text = text] { return text; };
}

// For widgets the window cannot work without. Optional ones are looked up with GetById and tested
// for null instead.
template <class T>
T& MissionBrowserChild(WidgetNode& parent, std::string_view id) {
    return parent.GetByIdOrFail<T>(id);
}

} // namespace MissionBrowserPanelDetail

// The order matters: templates are taken before their containers are emptied, widgets are bound
// before the first SelectMission uses them, and the game start handler is added at the end.
MissionBrowserPanel::MissionBrowserPanel(WidgetNode& widget, Source source, SimulationWorld* world, Action onStart,
                                         Action onExit, std::optional<std::string> initialMapId)
    : source_(std::move(source)), world_(world), onStart_(std::move(onStart)), onExit_(std::move(onExit)),
      shared_(std::make_shared<Shared>()) {
    using namespace MissionBrowserPanelDetail;
    // Closures that may run after the panel is gone reach it through this pointer, which Dispose
    // clears, and not through a captured this.
    shared_->Panel = this;
    missionList_ = &MissionBrowserChild<ScrollAreaControl>(widget, MissionListId);
    // Holding the templates by shared pointer keeps them alive when the list's children are
    // removed below; AddMissionGroup makes its rows from them.
    groupHeaderTemplate_ = MissionBrowserChild<WidgetNode>(*missionList_, GroupHeaderTemplateId).shared_from_this();
    missionRowTemplate_ = MissionBrowserChild<WidgetNode>(*missionList_, MissionRowTemplateId).shared_from_this();

    if (auto* title = widget.GetById<TextLabelControl>(TitleId)) {
        // The layout's own title is read once here, before its source is replaced. It shows again
        // whenever no video is playing, or when the playing mission has no details.
        const std::optional<std::string> kept = title->TextSource ? title->TextSource() : std::nullopt;
        title->TextSource = [this, kept]() -> std::optional<std::string> {
            if (playingVideo_ != MissionVideoKind::None && selectedMap_ != nullptr) {
                const auto details = selectedMap_->Details();
                if (details != nullptr) return details->Title;
            }
            return kept;
        };
    }
    MissionBrowserChild<WidgetNode>(widget, InfoAreaId).IsVisible = [this] { return selectedMap_ != nullptr; };
    auto& preview = MissionBrowserChild<MapPreviewControl>(widget, PreviewId);
    preview.GetMap = [this]() -> const MapCacheEntry* { return selectedMap_; };
    // The preview and the video area test the same field in opposite ways, so one gives way to the
    // other as soon as playingVideo_ changes.
    preview.IsVisible = [this] { return playingVideo_ == MissionVideoKind::None; };
    videoPlayer_ = &MissionBrowserChild<MoviePlaybackControl>(widget, VideoPlayerId);
    MissionBrowserChild<WidgetNode>(widget, VideoAreaId).IsVisible = [this] {
        return playingVideo_ != MissionVideoKind::None;
    };
    // Optional: StartMission tests the host for null and starts the mission without a video when
    // there is none.
    if (source_.LoadFullScreenHost) fullScreenVideoHost_ = source_.LoadFullScreenHost(world_);

    infoContainer_ = &MissionBrowserChild<WidgetNode>(widget, InfoContainerId);
    descriptionPanel_ = &MissionBrowserChild<ScrollAreaControl>(*infoContainer_, DescriptionPanelId);
    descriptionPanel_->IsVisible = [this] { return shownPage_ == 0; };
    descriptionLabel_ = &MissionBrowserChild<TextLabelControl>(*descriptionPanel_, DescriptionId);
    (void)LabelFonts::Get(descriptionLabel_->FontName);
    optionsContainer_ = &MissionBrowserChild<WidgetNode>(*infoContainer_, OptionsContainerId);
    optionsContainer_->IsVisible = [this] { return shownPage_ == 1; };
    // Kept by shared pointer for the same reason as the list's templates: RebuildOptions empties
    // this container for each selected mission.
    checkboxRowTemplate_ =
        MissionBrowserChild<WidgetNode>(*optionsContainer_, CheckboxRowTemplateId).shared_from_this();
    selectorRowTemplate_ =
        MissionBrowserChild<WidgetNode>(*optionsContainer_, SelectorRowTemplateId).shared_from_this();

    // The play buttons are only looked up here; SelectMission gives them their visibility and
    // action. The stop buttons are bound once, as they depend on the playing video alone.
    playSecondVideo_ = &MissionBrowserChild<ClickableControl>(widget, PlaySecondVideoId);
    auto& stopSecond = MissionBrowserChild<ClickableControl>(widget, StopSecondVideoId);
    stopSecond.IsVisible = [this] { return playingVideo_ == MissionVideoKind::SecondVideo; };
    stopSecond.SetClickAction([this] { StopVideo(*videoPlayer_); });
    playFirstVideo_ = &MissionBrowserChild<ClickableControl>(widget, PlayFirstVideoId);
    auto& stopFirst = MissionBrowserChild<ClickableControl>(widget, StopFirstVideoId);
    stopFirst.IsVisible = [this] { return playingVideo_ == MissionVideoKind::FirstVideo; };
    stopFirst.SetClickAction([this] { StopVideo(*videoPlayer_); });

    // The group may be missing, and so may its second selector, but a group that is present must
    // hold the first one.
    standardSelectorGroup_ = widget.GetById(StandardSelectorGroupId);
    if (standardSelectorGroup_ != nullptr) {
        standardSelectorGroup_->IsVisible = [this] { return useStandardSelectors_; };
        firstStandardSelector_ =
            &MissionBrowserChild<ChoiceButtonControl>(*standardSelectorGroup_, FirstStandardSelectorId);
        secondStandardSelector_ = standardSelectorGroup_->GetById<ChoiceButtonControl>(SecondStandardSelectorId);
        // The layout's caption and tooltip are saved because binding an option overwrites them;
        // BindStandardSelectors puts them back for a mission without that option.
        firstSelectorCaption_ = LocalizeText(firstStandardSelector_->LabelKey.value_or(std::string()));
        firstSelectorTooltip_ = LocalizeText(firstStandardSelector_->HintKey.value_or(std::string()));
    }

    // Read whole before anything is listed: a mission file that does not
    // read leaves no half-built list.
    const std::vector<TextEntry> missionFiles =
        source_.MissionFiles ? source_.MissionFiles() : std::vector<TextEntry>{};
    const std::vector<MapCacheEntry*> entries = source_.Entries ? source_.Entries() : std::vector<MapCacheEntry*>{};
    missionList_->RemoveChildren();
    // allMissions_ is filled in the order of the rows, so its front is the topmost mission, which
    // serves as the default selection.
    for (const MissionGroup& group : MissionGrouping::Group(missionFiles, entries)) {
        AddMissionGroup(group.Title, group.Maps);
        allMissions_.insert(allMissions_.end(), group.Maps.begin(), group.Maps.end());
    }

    if (!allMissions_.empty()) {
        // The requested map counts only if it still resolves to an entry and that entry belongs in
        // the list. In the other cases the first mission is selected, which needs no scrolling.
        std::optional<std::string> updated;
        if (initialMapId && source_.UpdatedMap) updated = source_.UpdatedMap(*initialMapId);
        MapCacheEntry* initial = updated && source_.Get ? &source_.Get(*updated) : nullptr;
        if (initial != nullptr && MissionGrouping::IsListed(*initial)) {
            SelectMission(*initial);
            missionList_->ScrollToSelectedRow();
        } else {
            SelectMission(*allMissions_.front());
        }
    }
    // The map cache's own loader makes the previews; the window only asks.
    if (source_.LoadPreview)
        for (MapCacheEntry* map : allMissions_) source_.LoadPreview(*map);

    auto& start = MissionBrowserChild<ClickableControl>(widget, StartButtonId);
    start.SetClickAction([this] { StartMission(); });
    start.IsDisabled = [this] { return selectedMap_ == nullptr; };
    // The video is stopped first so that the volumes come back before the window goes. The exit
    // action is copied to a local so that it can still be called if closing the window destroys
    // the panel.
    MissionBrowserChild<ClickableControl>(widget, BackButtonId).SetClickAction([this] {
        StopVideo(*videoPlayer_);
        const Action exit = onExit_;
        if (source_.CloseWindow) source_.CloseWindow();
        if (exit) exit();
    });
    // With standard selectors the tabs are hidden, as the options are then set outside the options
    // page.
    auto& tabs = MissionBrowserChild<WidgetNode>(widget, PageTabsId);
    tabs.IsVisible = [this] { return !useStandardSelectors_; };
    auto& optionsTab = MissionBrowserChild<ClickableControl>(tabs, OptionsTabId);
    optionsTab.EmphasisCheck = [this] { return shownPage_ == 1; };
    optionsTab.SetClickAction([this] { shownPage_ = 1; });
    auto& descriptionTab = MissionBrowserChild<ClickableControl>(tabs, DescriptionTabId);
    descriptionTab.EmphasisCheck = [this] { return shownPage_ == 0; };
    descriptionTab.SetClickAction([this] { shownPage_ = 0; });

    // Last: a window that failed above leaves no handler behind.
    gameStartingHandler_ = ApplicationCore::GameStarted().Add([shared = shared_] {
        if (!shared->Cancelled.load() && shared->Panel != nullptr) shared->Panel->OnGameStarting();
    });
    subscribed_ = true;
}

// Inside a destructor the virtual call resolves to this class's Dispose. After an earlier explicit
// Dispose it does nothing.
MissionBrowserPanel::~MissionBrowserPanel() { Dispose(true); }

// Cancelled doubles as the mark that disposal has already happened, so a second call returns at
// once.
void MissionBrowserPanel::Dispose(bool disposing) {
    if (!disposing || shared_ == nullptr || shared_->Cancelled.load()) return;
    // Set before the worker is joined: a task that has not yet begun its copy then returns early,
    // and texts already queued for the next tick are dropped when they run.
    shared_->Cancelled.store(true);
    shared_->Panel = nullptr;
    if (subscribed_) ApplicationCore::GameStarted().Remove(gameStartingHandler_);
    subscribed_ = false;
    // Joins the worker; its queued reads are cancelled.
    loader_.reset();
}

// Wraps the content's services in functions, so the panel's logic can run against other
// implementations or with some of them left unset. The closures hold raw pointers to the cache,
// file system and manifest, so the content must outlive the returned source; the lobby content is
// owned by the closure that uses it.
MissionBrowserPanel::Source MissionBrowserPanel::SourceOf(ContentContext& content) {
    auto* cache = dynamic_cast<MapCache*>(content.MapCache());
    // The cast gives null both for content without a map cache and for a cache of another type.
    if (cache == nullptr) throw InvalidOperationError("The mission browser needs content with a map cache.");
    ContentFileSystem* files = content.FileSystem();
    const ContentManifest* manifest = content.Manifest();
    auto lobby = std::make_shared<ContentLobbyContent>(content);
    Source source;
    source.Entries = [cache] { return cache->Entries(); };
    source.Get = [cache](const std::string& mapId) -> MapCacheEntry& { return cache->GetEntry(mapId); };
    source.UpdatedMap = [cache](const std::string& mapId) { return cache->ChooseInitialMap(mapId); };
    // Entries that already have a preview are skipped, so asking for the same map again queues no
    // further work.
    source.LoadPreview = [cache](MapCacheEntry& entry) {
        if (cache->PreviewMode() && entry.LacksPreview()) cache->EnqueuePreview(entry);
    };
    source.MissionFiles = [files, manifest] {
        if (files == nullptr || manifest == nullptr) return std::vector<TextEntry>{};
        return MissionGrouping::ReadMissionFiles(*files, MissionGrouping::MissionFilesOf(*manifest));
    };
    source.FileExists = [files](const std::string& file) { return files != nullptr && files->Exists(file); };
    // Returns null when the map object is missing or not available, when its rules fail to build,
    // or when they hold no world descriptor or no mission data. SelectMission treats these cases
    // alike and shows an empty briefing.
    source.MissionDataOf = [](MapCacheEntry& entry) -> std::shared_ptr<const MissionDataConfig> {
        const MapEntry* map = entry.MapObject();
        if (map == nullptr || map->Status() != MapEntryStatus::Available) return nullptr;
        std::shared_ptr<const MapRules> rules;
        // One map with broken rules is logged and loses its briefing and videos; the exception
        // does not reach the selection code, so the window stays usable.
        try {
            rules = map->CreateFullRules();
        } catch (const std::exception& error) {
            WriteLogLine(LogChannel,
                         fmt::format("The rules of map {} could not be built: {}", entry.Uid(), error.what()));
            return nullptr;
        }
        const ReadOnlyLookup* descriptors = rules != nullptr ? rules->EntityDescriptors() : nullptr;
        const EntityDescriptor* world =
            descriptors != nullptr ? descriptors->TryGetValue(std::string(GridMap::WorldDescriptorName)) : nullptr;
        const MissionDataConfig* data = world != nullptr ? world->Configs().Get<MissionDataConfig>() : nullptr;
        // Shares the rules' lifetime: what it points to is theirs.
        return data != nullptr ? std::shared_ptr<const MissionDataConfig>(rules, data) : nullptr;
    };
    source.OptionsOf = [lobby](MapCacheEntry& entry) {
        return lobby->MapOptions(entry).value_or(std::vector<OptionPointer>{});
    };
    source.StartGame = [](const std::string& mapId, std::vector<CommandRecord> commands) {
        ApplicationCore::StartMapOnLocalGame(mapId, std::move(commands));
    };
    source.Disconnect = [] { ApplicationCore::EngineDisconnect(); };
    // The host is loaded ahead of time and hidden, so StartMission only has to make it visible
    // before it plays a start video.
    source.LoadFullScreenHost = [](SimulationWorld* world) {
        WidgetArgs args;
        args.Set(std::string(WorldArgument), world);
        WidgetRoot& root = WidgetRoot::Instance();
        std::shared_ptr<WidgetNode> host = root.LoadWidget(FullScreenWindowId, &root.Root(), args);
        if (host != nullptr) host->Visible = false;
        return host;
    };
    source.CloseWindow = [] { WidgetRoot::Instance().CloseWindow(); };
    // The action passed does nothing, since the dialog only informs the player and the panel waits
    // for no answer.
    source.ShowNotice = [](std::string_view titleKey, std::string_view textKey, std::string_view cancelKey) {
        ShowConfirmationDialog(
            titleKey, textKey, {}, {}, {}, {}, [] {}, cancelKey);
    };
    // Without settings both volumes are 0, a value that RestoreAudio takes as nothing to restore.
    source.StoredVolumes = [] {
        if (!HasSettings()) return std::pair<float, float>(0, 0);
        const SoundSettings& sound = CurrentSettings().Sound;
        return std::pair<float, float>(sound.SoundVolume, sound.MusicVolume);
    };
    // Without a sound player the setters stay unset and MuteAudio does nothing. With one, each
    // call still looks the player up again, so no pointer to it is kept.
    if (SoundPlayer::Current() != nullptr) {
        source.SetSoundVolume = [](float volume) {
            if (SoundPlayer* player = SoundPlayer::Current()) player->SetSoundVolume(volume);
        };
        source.SetMusicVolume = [](float volume) {
            if (SoundPlayer* player = SoundPlayer::Current()) player->SetMusicVolume(volume);
        };
    }
    source.AnnounceMission = [] { RichPresenceService::SetState(PresenceState::InMission, std::string()); };
    return source;
}

// The parameters must stay in the order of the argument keys given in StaticType. The constructor
// takes the world earlier, so the arguments are reordered in the call below.
std::unique_ptr<MissionBrowserPanel> MissionBrowserPanel::Create(WidgetNode& widget, const Action& onStart,
                                                                 const Action& onExit,
                                                                 const std::optional<std::string>& initialMap,
                                                                 SimulationWorld* const& world) {
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) throw InvalidOperationError("The mission browser needs loaded content.");
    return std::make_unique<MissionBrowserPanel>(widget, SourceOf(*content), world, onStart, onExit, initialMap);
}

// Reached through the handler added at the end of the constructor. The start action is copied
// first so that it survives if closing the window destroys the panel, and it runs last, once the
// window has been closed.
void MissionBrowserPanel::OnGameStarting() {
    const Action start = onStart_;
    if (source_.CloseWindow) source_.CloseWindow();
    if (source_.AnnounceMission) source_.AnnounceMission();
    if (start) start();
}

void MissionBrowserPanel::AddMissionGroup(const std::string& title, const std::vector<MapCacheEntry*>& maps) {
    // A header is made as a list row that reports itself as not selected and ignores clicks.
    auto header = ListRowControl::FromTemplate(
        groupHeaderTemplate_.get(), [] { return false; }, [] {});
    if (auto* label = header->GetById<TextLabelControl>(RowLabelId))
        label->TextSource = [title]() -> std::optional<std::string> { return title; };
    missionList_->AddChild(header);
    // One double-click action for the group's rows.
    const Action start = [this] { StartMission(); };
    for (MapCacheEntry* map : maps) {
        // Selection is compared by Uid and not by pointer, so the row stays highlighted when
        // StartMission swaps in another entry object with the same Uid. A click selects the map
        // and the extra action starts it.
        auto row = ListRowControl::FromTemplateWithExtra(
            missionRowTemplate_.get(),
            [this, map] { return selectedMap_ != nullptr && selectedMap_->Uid() == map->Uid(); },
            [this, map] { SelectMission(*map); }, start);
        // The text is fixed when the row is built. A map without details is listed by its Uid.
        if (auto* label = row->GetById<HintLabelControl>(RowLabelId)) {
            const std::shared_ptr<const MapEntryDetails> details = map->Details();
            BindTruncatedLabelText(*label, details != nullptr ? details->Title : map->Uid());
        }
        missionList_->AddChild(row);
    }
}

// Runs on the game thread and finishes everything but the text and videos at once; those arrive
// later through ShowMissionText. The rows call it on a click and the constructor for the first
// selection.
void MissionBrowserPanel::SelectMission(MapCacheEntry& map) {
    using namespace MissionBrowserPanelDetail;
    selectedMap_ = &map;
    // Clearing these now hides the play buttons until the new mission's data arrives, so the
    // previous mission's videos cannot be started under the new title.
    firstVideo_.clear();
    secondVideo_.clear();
    hasFirstVideo_ = false;
    hasSecondVideo_ = false;
    // fetch_add returns the old value, so adding 1 gives this selection's own number. If this one
    // gets 5 and the player then picks another mission, the counter becomes 6 and the work
    // numbered 5 is dropped.
    const int32_t selection = shared_->Selection.fetch_add(1) + 1;

    std::shared_ptr<const MissionDataConfig> data = source_.MissionDataOf ? source_.MissionDataOf(map) : nullptr;
    if (data != nullptr) {
        // Created on first need with one worker and reused for later selections. WaitForLoader
        // counts on there being a single worker.
        if (loader_ == nullptr) loader_ = std::make_unique<WebTaskRunner>(1);
        // The worker copies the mission's data into a plain record; the
        // game thread shows it, unless another mission came first.
        loader_->Start([shared = shared_, data, selection] {
            // Spares the copy when the player has already moved on. The captured data pointer also
            // keeps the mission's rules alive while the task runs.
            if (shared->Cancelled.load() || shared->Selection.load() != selection) return;
            MissionText text;
            if (!data->Briefing.empty()) text.Description = data->Briefing;
            text.FirstVideo = data->FirstVideo;
            text.SecondVideo = data->SecondVideo;
            QueueForNextTick([shared, selection, text = std::move(text)] {
                // Checked again because another mission may have been selected, or the panel
                // disposed, between the worker's check and this tick.
                if (shared->Cancelled.load() || shared->Selection.load() != selection || shared->Panel == nullptr)
                    return;
                shared->Panel->ShowMissionText(text.Description, text.FirstVideo, text.SecondVideo);
            });
        });
    } else {
        // Not the description of the mission selected before.
        MissionBriefingPanel::ShowBriefingText(*descriptionPanel_, *descriptionLabel_, std::string());
    }

    // These closures read the fields when called, so the buttons appear once ShowMissionText has
    // filled in the names. No completion action is passed: when such a video ends the window just
    // returns to the preview.
    playSecondVideo_->IsVisible = [this] { return hasSecondVideo_ && playingVideo_ != MissionVideoKind::SecondVideo; };
    playSecondVideo_->SetClickAction(
        [this] { PlayVideo(*videoPlayer_, secondVideo_, MissionVideoKind::SecondVideo, nullptr); });
    playFirstVideo_->IsVisible = [this] { return hasFirstVideo_ && playingVideo_ != MissionVideoKind::FirstVideo; };
    playFirstVideo_->SetClickAction(
        [this] { PlayVideo(*videoPlayer_, firstVideo_, MissionVideoKind::FirstVideo, nullptr); });
    descriptionPanel_->ScrollToTop(false);
    // Depends on selectedMap_, which was set at the top of this method.
    RebuildOptions();
}

// Called on the game thread for the selection that is still current. It also switches back to the
// description page, even if the options page was opened while the text was loading.
void MissionBrowserPanel::ShowMissionText(const std::optional<std::string>& description, const std::string& first,
                                          const std::string& second) {
    firstVideo_ = first;
    hasFirstVideo_ = !first.empty();
    secondVideo_ = second;
    hasSecondVideo_ = !second.empty();
    MissionBriefingPanel::ShowBriefingText(*descriptionPanel_, *descriptionLabel_, description.value_or(std::string()));
    shownPage_ = 0;
}

// Blocks until the tasks started before it are done, relying on the single worker to take them in
// order. It does not wait for the texts those tasks queue for the next tick, and returns at once
// if no loader was created.
void MissionBrowserPanel::WaitForLoader() {
    if (loader_ == nullptr) return;
    // Shared with the task, because the waiting caller can wake and leave while set_value is still
    // finishing; the task's copy keeps the promise alive until then.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    loader_->Start([done] { done->set_value(); });
    finished.wait();
}

// Options.

void MissionBrowserPanel::RebuildOptions() {
    if (selectedMap_ == nullptr) return;
    // Values of the previous mission must go, since StartMission sends a command for each one held
    // here. Choices for the two standard options survive in their remembered fields.
    optionValues_.Clear();
    optionsContainer_->RemoveChildren();
    std::vector<OptionPointer> options =
        source_.OptionsOf ? source_.OptionsOf(*selectedMap_) : std::vector<OptionPointer>{};
    // Null options are removed here, so the sorting and binding below can dereference each pointer
    // without a test.
    std::erase_if(options, [](const OptionPointer& option) { return option == nullptr || !option->FlagB(); });
    // Stable, so options with equal numbers keep the source's order: numbers 2, 1, 1 become 1, 1,
    // 2 with the two 1s still in their first order.
    std::stable_sort(options.begin(), options.end(),
                     [](const OptionPointer& a, const OptionPointer& b) { return a->Number() < b->Number(); });
    // One standard option is enough to choose the fixed selectors. The mission's other options
    // then get neither a row nor a stored value, and no command is sent for them.
    useStandardSelectors_ = std::any_of(options.begin(), options.end(), [](const OptionPointer& option) {
        return option->Id() == FirstStandardOptionId || option->Id() == SecondStandardOptionId;
    });
    if (useStandardSelectors_)
        BindStandardSelectors(options);
    else
        BuildOptionRows(options);
}

// The same two selectors serve one mission after another, so a missing option must overwrite the
// closures left by the previous mission; otherwise they would go on showing and changing that
// mission's option.
void MissionBrowserPanel::BindStandardSelectors(const std::vector<OptionPointer>& options) {
    auto find = [&](std::string_view id) -> OptionPointer {
        for (const OptionPointer& option : options)
            if (option->Id() == id) return option;
        return nullptr;
    };
    if (firstStandardSelector_ != nullptr) {
        if (const OptionPointer option = find(FirstStandardOptionId)) {
            ApplyFirstStandardOption(*option);
            BindOptionSelector(*firstStandardSelector_, option);
        } else {
            firstStandardSelector_->IsDisabled = [] { return true; };
            firstStandardSelector_->LabelTextSource = [text = firstSelectorCaption_]() -> std::optional<std::string> {
                return text;
            };
            firstStandardSelector_->HintTextSource = [text = firstSelectorTooltip_]() -> std::optional<std::string> {
                return text;
            };
        }
    }
    if (secondStandardSelector_ != nullptr) {
        if (const OptionPointer option = find(SecondStandardOptionId)) {
            ApplySecondStandardOption(*option);
            BindOptionSelector(*secondStandardSelector_, option);
        } else {
            // Unlike the first selector, this one has no saved caption and shows the general
            // fallback text, localised each time it is asked for.
            secondStandardSelector_->IsDisabled = [] { return true; };
            secondStandardSelector_->LabelTextSource = []() -> std::optional<std::string> {
                return LocalizeText(LobbyOptionCallbacks::FallbackCaptionKey);
            };
        }
    }
}

// Carries the player's choice from mission to mission. With "hard" remembered, a mission that
// offers only "easy" and "normal" and defaults to "normal" gets "normal", but "hard" stays
// remembered and is used again by the next mission that offers it. The first mission's default is
// remembered if nothing was chosen yet.
void MissionBrowserPanel::ApplyStandardOption(const LobbyOption& option, std::optional<std::string>& remembered) {
    if (!remembered) remembered = option.DefaultValue();
    optionValues_.Set(option.Id(), option.Values().Contains(*remembered) ? *remembered : option.DefaultValue());
}

void MissionBrowserPanel::ApplyFirstStandardOption(const LobbyOption& option) {
    ApplyStandardOption(option, rememberedFirstOption_);
}

void MissionBrowserPanel::ApplySecondStandardOption(const LobbyOption& option) {
    ApplyStandardOption(option, rememberedSecondOption_);
}

// Called when a value is picked from a selector's list. A standard option is also remembered,
// which is what lets ApplyStandardOption offer it again for the next mission.
void MissionBrowserPanel::SetOptionValue(const std::string& id, const std::string& value) {
    if (id == FirstStandardOptionId)
        rememberedFirstOption_ = value;
    else if (id == SecondStandardOptionId)
        rememberedSecondOption_ = value;
    optionValues_.Set(id, value);
}

// Serves both the fixed standard selectors and those in generated rows. The closures share
// ownership of the option, so it stays valid after the list it came from is gone.
void MissionBrowserPanel::BindOptionSelector(ChoiceButtonControl& selector, const OptionPointer& option) {
    using namespace MissionBrowserPanelDetail;
    selector.LabelTextSource = [this, option]() -> std::optional<std::string> {
        // Looked up on each call, so the caption follows SetOptionValue without being bound again.
        const std::string* value = optionValues_.Find(option->Id());
        return LobbyOptionCallbacks::CaptionOf(*option,
                                               value != nullptr ? std::optional<std::string>(*value) : std::nullopt);
    };
    MissionBrowserTooltip(selector, *option);
    selector.IsVisible = &MissionBrowserAlways;
    selector.IsDisabled = [option] { return option->FlagA(); };
    // The list is built at the moment of the press, and its rows mark the current value by reading
    // optionValues_ when asked.
    selector.PressStarted = [this, option, button = &selector](const PointerInput&) {
        using ValueEntry = LobbyOptionCallbacks::ValueEntry;
        std::vector<ValueEntry> values;
        for (const auto& [key, caption] : option->Values()) values.emplace_back(key, caption);
        // Tall enough for each value without scrolling: three values give three times RowHeight.
        const int32_t height = static_cast<int32_t>(values.size()) * LobbyOptionCallbacks::RowHeight;
        button->ShowOptions<ValueEntry>(
            LobbyOptionCallbacks::ListTemplateId, height, values,
            [this, option](const ValueEntry& value, const WidgetNode& rowTemplate) -> std::shared_ptr<WidgetNode> {
                // Copied, because the row's closures outlive the reference passed to this
                // callback.
                const std::string key = value.first;
                auto row = ListRowControl::FromTemplate(
                    &rowTemplate,
                    [this, option, key] {
                        const std::string* current = optionValues_.Find(option->Id());
                        return current != nullptr && *current == key;
                    },
                    [this, option, key] { SetOptionValue(option->Id(), key); });
                if (auto* label = row->GetById<TextLabelControl>(LobbyOptionCallbacks::RowLabelId))
                    label->TextSource = [caption = value.second]() -> std::optional<std::string> { return caption; };
                return row;
            });
    };
}

void MissionBrowserPanel::BuildOptionRows(const std::vector<OptionPointer>& options) {
    using namespace MissionBrowserPanelDetail;
    // Shared by both passes below, so selector rows continue under the check boxes: after two box
    // rows of height 30 the first selector row starts at 60.
    int32_t y = 0;
    std::deque<std::shared_ptr<ToggleBoxControl>> freeBoxes;
    std::deque<std::shared_ptr<ChoiceButtonControl>> freeSelectors;
    // Clones a template row, places it under the previous one and collects its controls of type T
    // as free slots. The loops use up the slots before asking for another row: with two boxes per
    // row, three boolean options take two rows.
    auto addRow = [&]<class T>(const WidgetNode& rowTemplate, std::deque<std::shared_ptr<T>>& free) {
        std::shared_ptr<WidgetNode> row = rowTemplate.Clone();
        row->Bounds.Y = y;
        // Compares the exact type, so controls of a derived type are not taken and the static cast
        // is valid. Only direct children of the row are looked at.
        for (const std::shared_ptr<WidgetNode>& child : row->Children())
            if (&child->Type() == &T::StaticType()) free.push_back(std::static_pointer_cast<T>(child));
        optionsContainer_->AddChild(row);
        y += row->Bounds.Height;
    };
    const std::string trueText(BooleanLobbyOption::OnKey);
    const std::string falseText(BooleanLobbyOption::OffKey);
    // Boolean options go first as check boxes and the others follow as selectors, so the sorted
    // order holds within each kind but not across the two.
    for (const OptionPointer& option : options) {
        if (dynamic_cast<const BooleanLobbyOption*>(option.get()) == nullptr) continue;
        optionValues_.Set(option->Id(), option->DefaultValue());
        if (freeBoxes.empty()) addRow(*checkboxRowTemplate_, freeBoxes);
        if (freeBoxes.empty()) break; // a template without a box holds none
        ToggleBoxControl& box = *freeBoxes.front();
        freeBoxes.pop_front();
        box.LabelTextSource = [name = option->Name()]() -> std::optional<std::string> { return name; };
        MissionBrowserTooltip(box, *option);
        box.IsVisible = &MissionBrowserAlways;
        box.CheckedSource = [this, option, trueText] {
            const std::string* value = optionValues_.Find(option->Id());
            return value != nullptr && *value == trueText;
        };
        box.IsDisabled = [option] { return option->FlagA(); };
        // Flips the stored value. Anything other than the on value, a missing value included,
        // turns on.
        box.SetClickAction([this, option, trueText, falseText] {
            const std::string* value = optionValues_.Find(option->Id());
            optionValues_.Set(option->Id(), value != nullptr && *value == trueText ? falseText : trueText);
        });
    }
    for (const OptionPointer& option : options) {
        if (dynamic_cast<const BooleanLobbyOption*>(option.get()) != nullptr) continue;
        if (option->Id() == FirstStandardOptionId)
            ApplyFirstStandardOption(*option);
        else if (option->Id() == SecondStandardOptionId)
            ApplySecondStandardOption(*option);
        else
            optionValues_.Set(option->Id(), option->DefaultValue());
        if (freeSelectors.empty()) addRow(*selectorRowTemplate_, freeSelectors);
        if (freeSelectors.empty()) break;
        const std::shared_ptr<ChoiceButtonControl> selector = freeSelectors.front();
        freeSelectors.pop_front();
        BindOptionSelector(*selector, option);
        WidgetNode* row = selector->Parent().get();
        // The label is found by the selector's own Id plus a suffix, so in a row with several
        // selectors each finds its own label. A selector without an Id goes unlabelled.
        if (row != nullptr && selector->Id)
            if (auto* label = row->GetById<TextLabelControl>(*selector->Id + std::string(SelectorLabelSuffix))) {
                label->TextSource = [text = option->Name() +
                                            std::string(1, ClockSeparator)]() -> std::optional<std::string> {
                    return text;
                };
                label->IsVisible = &MissionBrowserAlways;
            }
    }
}

// Videos and the start.

void MissionBrowserPanel::PlayVideo(MoviePlaybackControl& player, const std::string& videoName, MissionVideoKind kind,
                                    Action onComplete) {
    // Checked before anything is stopped, so asking for a missing video leaves one that is playing
    // undisturbed.
    if (!source_.FileExists || !source_.FileExists(videoName)) {
        if (source_.ShowNotice) source_.ShowNotice(MissingVideoTitleKey, MissingVideoTextKey, VideoDialogCancelKey);
        return;
    }
    // Ends whatever is playing and restores the volumes, so the new video starts from a silent
    // state of its own making.
    StopVideo(player);
    playingVideo_ = kind;
    bool loaded = false;
    // Two kinds of failure end up in the same notice: an exception from Load, which is logged, and
    // a Load that returns without giving a video.
    try {
        player.Load(videoName);
        loaded = player.Video() != nullptr;
    } catch (const std::exception& error) {
        WriteLogLine(LogChannel, fmt::format("The mission video {} did not load: {}", videoName, error.what()));
    }
    if (loaded) {
        // Ties the completion to this playback. If it starts as number 3 and is stopped, the
        // counter moves to 4 and a late completion of number 3 is ignored.
        const int32_t playback = ++playback_;
        player.Play([shared = shared_, player = &player, playback, onComplete = std::move(onComplete)] {
            MissionBrowserPanel* panel = shared->Cancelled.load() ? nullptr : shared->Panel;
            // A stopped or superseded playback's completion does nothing.
            if (panel == nullptr || panel->playback_ != playback || panel->playingVideo_ == MissionVideoKind::None)
                return;
            // Stopping comes first, so the volumes are back and no video counts as playing when
            // the completion action, such as starting the game, runs.
            panel->StopVideo(*player);
            if (onComplete) onComplete();
        });
        MuteAudio();
        return;
    }
    // Undoes the state set before loading, so the preview and the play buttons show again. The
    // playback number needs no change, as Play was not called.
    if (playingVideo_ != MissionVideoKind::None) {
        RestoreAudio();
        player.Stop();
        playingVideo_ = MissionVideoKind::None;
    }
    // Nothing else is left open by a video that did not load.
    player.CloseVideo();
    if (source_.ShowNotice) source_.ShowNotice(VideoFailedTitleKey, VideoFailedTextKey, VideoDialogCancelKey);
}

// Does nothing when no video is playing, so callers such as the back button need no check of their
// own. The completion action of a stopped video is not run.
void MissionBrowserPanel::StopVideo(MoviePlaybackControl& player) {
    if (playingVideo_ == MissionVideoKind::None) return;
    // Raised before the player stops, so a completion that fires during Stop already counts as
    // outdated.
    ++playback_;
    RestoreAudio();
    player.Stop();
    playingVideo_ = MissionVideoKind::None;
}

// Needs both setters; with one missing, neither volume is touched. The volumes to restore come
// from StoredVolumes, which reads the settings and not the player, so muting twice does not save
// the silence.
void MissionBrowserPanel::MuteAudio() {
    if (!source_.SetSoundVolume || !source_.SetMusicVolume) return;
    if (source_.StoredVolumes) std::tie(savedSoundVolume_, savedMusicVolume_) = source_.StoredVolumes();
    source_.SetSoundVolume(0);
    source_.SetMusicVolume(0);
}

// A saved 0 is skipped, since muting has already left that channel at 0: saved volumes of 0.5 and
// 0 set the sound to 0.5 and leave the music silent.
void MissionBrowserPanel::RestoreAudio() {
    if (savedSoundVolume_ > 0 && source_.SetSoundVolume) source_.SetSoundVolume(savedSoundVolume_);
    if (savedMusicVolume_ > 0 && source_.SetMusicVolume) source_.SetMusicVolume(savedMusicVolume_);
}

// Reached from the start button and from a row's extra action. Stopping the video first brings the
// volumes back before the game starts.
void MissionBrowserPanel::StartMission() {
    StopVideo(*videoPlayer_);
    if (selectedMap_ == nullptr) return;
    // The map may have changed since it was listed, so its Uid is resolved again. Without a result
    // the mission cannot start: the panel disconnects, closes and runs the exit action instead.
    const std::optional<std::string> id = source_.UpdatedMap ? source_.UpdatedMap(selectedMap_->Uid()) : std::nullopt;
    if (!id) {
        const Action exit = onExit_;
        if (source_.Disconnect) source_.Disconnect();
        if (source_.CloseWindow) source_.CloseWindow();
        if (exit) exit();
        return;
    }
    // A source that sets UpdatedMap must also set Get, which is called here without a test.
    selectedMap_ = &source_.Get(*id);
    std::vector<CommandRecord> commands;
    // One command per stored option value. The ready command is appended after them, so the
    // options are set before the client reports itself ready.
    for (const auto& [key, value] : optionValues_)
        commands.push_back(CommandRecord::CreateImmediate(LobbyOptionCallbacks::OptionCommandText(key, value)));
    commands.push_back(CommandRecord::CreateImmediate(std::string(LobbyCommandNames::SetReadyStatePrefix) +
                                                      TypedObjectSaver::FormatValueAsText(ClientState::Ready)));

    // Fetched again because the resolved entry can be another one than the entry that was
    // selected.
    std::shared_ptr<const MissionDataConfig> data =
        source_.MissionDataOf ? source_.MissionDataOf(*selectedMap_) : nullptr;
    auto* host = fullScreenVideoHost_.get();
    auto* player = host != nullptr ? host->GetById<MoviePlaybackControl>(FullScreenPlayerId) : nullptr;
    // The start video is optional: without a name, an existing file or a full-screen player, the
    // mission starts directly below. A named file that is missing therefore does not hold the
    // mission back.
    if (data != nullptr && !data->StartVideo.empty() && source_.FileExists && source_.FileExists(data->StartVideo) &&
        player != nullptr) {
        host->Visible = true;
        // The commands move into shared storage, so copies of the completion closure share one
        // list that lives until the video ends.
        auto shared = std::make_shared<std::vector<CommandRecord>>(std::move(commands));
        PlayVideo(*player, data->StartVideo, MissionVideoKind::StartVideo, [this, shared] {
            if (selectedMap_ != nullptr && source_.StartGame) source_.StartGame(selectedMap_->Uid(), *shared);
        });
        // A start video that did not load does not start the mission, and
        // leaves the window usable again.
        if (playingVideo_ != MissionVideoKind::StartVideo) host->Visible = false;
        return;
    }
    // Without a start video nothing has to be waited for, so the commands are moved straight into
    // the call.
    if (source_.StartGame) source_.StartGame(selectedMap_->Uid(), std::move(commands));
}

// The description is built on the first call and then reused. The argument keys are matched by
// position with the parameters of Create.
const TypeInfo& MissionBrowserPanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MissionBrowserPanel>("MissionBrowserPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, OnStartArgument, OnExitArgument, InitialMapArgument, WorldArgument},
                         &MissionBrowserPanel::Create);
    return info;
}

} // namespace Veltor::Common
