#pragma once

// The single-player mission window: the content's missions in groups (the
// campaigns of its mission files, then the loose missions), the selected
// mission's preview, description and two optional videos, its lobby
// options (the two standard selectors when it has a standard option, else
// generated rows behind the page tabs), and the start of the mission as a
// local game, after its full-screen start video when it has one.
//
// Game thread only, apart from one worker the panel owns: it reads the
// selected mission's data into a plain record; the description is wrapped,
// measured and shown, and the videos' names set, by an action queued for
// the game thread that does nothing once another mission is selected (a
// selection count) or the panel is disposed. Disposal cancels and joins
// the worker. The game's sound and music are muted exactly while a video
// plays, from the stored volumes, and restored through the sound player.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CommandRecord;
class ContentContext;
class LobbyOption;
class MapCacheEntry;
class SimulationWorld;
class TextEntry;
class WebTaskRunner;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ClickableControl;
class MissionDataConfig;
class MoviePlaybackControl;
class ScrollAreaControl;
class TextLabelControl;
class VideoPlaybackControl;

enum class MissionVideoKind : int32_t { None = 0, FirstVideo = 1, SecondVideo = 2, StartVideo = 3 };

class MissionBrowserPanel final : public WidgetLogic {
public:
    static constexpr std::string_view MissionListId = "MISSION_LIST";
    static constexpr std::string_view GroupHeaderTemplateId = "HEADER";
    static constexpr std::string_view MissionRowTemplateId = "TEMPLATE";
    static constexpr std::string_view RowLabelId = "TITLE";
    static constexpr std::string_view TitleId = "MISSIONBROWSER_TITLE";
    static constexpr std::string_view InfoAreaId = "MISSION_INFO";
    static constexpr std::string_view PreviewId = "MISSION_PREVIEW";
    static constexpr std::string_view VideoPlayerId = "MISSION_VIDEO";
    static constexpr std::string_view VideoAreaId = "MISSION_VIDEO_AREA";
    static constexpr std::string_view FullScreenWindowId = "FULLSCREEN_PLAYER";
    static constexpr std::string_view FullScreenPlayerId = "PLAYER";
    static constexpr std::string_view InfoContainerId = "MISSION_DETAIL";
    static constexpr std::string_view DescriptionPanelId = "MISSION_DESCRIPTION_PANEL";
    static constexpr std::string_view DescriptionId = "MISSION_DESCRIPTION";
    static constexpr std::string_view OptionsContainerId = "MISSION_OPTIONS";
    static constexpr std::string_view CheckboxRowTemplateId = "CHECKBOX_ROW_TEMPLATE";
    static constexpr std::string_view SelectorRowTemplateId = "DROPDOWN_ROW_TEMPLATE";
    static constexpr std::string_view PlaySecondVideoId = "PLAY_SECOND_VIDEO_BUTTON";
    static constexpr std::string_view StopSecondVideoId = "STOP_SECOND_VIDEO_BUTTON";
    static constexpr std::string_view PlayFirstVideoId = "PLAY_FIRST_VIDEO_BUTTON";
    static constexpr std::string_view StopFirstVideoId = "STOP_FIRST_VIDEO_BUTTON";
    static constexpr std::string_view StandardSelectorGroupId = "STANDARD_OPTIONS";
    static constexpr std::string_view FirstStandardSelectorId = "FIRST_STANDARD_DROPDOWN";
    static constexpr std::string_view SecondStandardSelectorId = "SECOND_STANDARD_DROPDOWN";
    static constexpr std::string_view StartButtonId = "STARTGAME_BUTTON";
    static constexpr std::string_view BackButtonId = "BACK_BUTTON";
    static constexpr std::string_view PageTabsId = "MISSION_TABS";
    static constexpr std::string_view OptionsTabId = "OPTIONS_TAB";
    static constexpr std::string_view DescriptionTabId = "DESCRIPTION_TAB";

    static constexpr std::string_view OnStartArgument = "onStart";
    static constexpr std::string_view OnExitArgument = "onExit";
    static constexpr std::string_view InitialMapArgument = "initialMap";
    static constexpr std::string_view WorldArgument = "world";

    // The two well-known options that the standard selectors edit.
    static constexpr std::string_view FirstStandardOptionId = "difficulty";
    static constexpr std::string_view SecondStandardOptionId = "gamespeed";
    // A selector row's optional label is the selector's id with this suffix.
    static constexpr std::string_view SelectorLabelSuffix = "_DESC";

    static constexpr std::string_view MissingVideoTitleKey = "mission-video-missing-title";
    static constexpr std::string_view MissingVideoTextKey = "mission-video-missing-text";
    static constexpr std::string_view VideoFailedTitleKey = "mission-video-failed-title";
    static constexpr std::string_view VideoFailedTextKey = "mission-video-failed-text";
    static constexpr std::string_view VideoDialogCancelKey = "mission-video-dialog-back";
    static constexpr std::string_view LogChannel = "debug";

    using Action = std::function<void()>;
    using OptionPointer = std::shared_ptr<const LobbyOption>;

    // What the window reads and asks of the loaded content.
    struct Source {
        // The map cache's entries, in its order.
        std::function<std::vector<MapCacheEntry*>()> Entries;
        std::function<MapCacheEntry&(const std::string& mapId)> Get;
        // The id to look the map up by now; none once it is gone.
        std::function<std::optional<std::string>(const std::string& mapId)> UpdatedMap;
        // Queues the entry's preview for the map cache's own loader.
        std::function<void(MapCacheEntry&)> LoadPreview;
        // The mission files parsed and merged (their errors pass out).
        std::function<std::vector<TextEntry>()> MissionFiles;
        std::function<bool(const std::string& file)> FileExists;
        // The mission data of the map's world (game thread); null without.
        // What it points to is immutable and may be read on any thread.
        std::function<std::shared_ptr<const MissionDataConfig>(MapCacheEntry&)> MissionDataOf;
        // The visible and invisible lobby options the map's rules offer.
        std::function<std::vector<OptionPointer>(MapCacheEntry&)> OptionsOf;
        // ApplicationCore::StartMapOnLocalGame and EngineDisconnect.
        std::function<void(const std::string& mapId, std::vector<CommandRecord> commands)> StartGame;
        Action Disconnect;
        // Loads the full-screen video window under the root.
        std::function<std::shared_ptr<WidgetNode>(SimulationWorld* world)> LoadFullScreenHost;
        // Closes the top window.
        Action CloseWindow;
        // A notice with a title, a text and a cancel caption (keys), that
        // only informs (ShowConfirmationDialog).
        std::function<void(std::string_view titleKey, std::string_view textKey, std::string_view cancelKey)> ShowNotice;
        // The stored sound and music volumes.
        std::function<std::pair<float, float>()> StoredVolumes;
        // The sound player's setters; empty without a sound player.
        std::function<void(float)> SetSoundVolume;
        std::function<void(float)> SetMusicVolume;
        // Announces the mission start to the presence service.
        Action AnnounceMission;
    };
    // The loaded content's map cache, manifest and file system, the
    // application's starts and the engine's sound player.
    static Source SourceOf(ContentContext& content);

    // The lookup error of a missing required child; the mission files'
    // error for one that does not read (before anything is subscribed).
    MissionBrowserPanel(WidgetNode& widget, Source source, SimulationWorld* world, Action onStart, Action onExit,
                        std::optional<std::string> initialMapId);
    ~MissionBrowserPanel() override;
    MissionBrowserPanel(const MissionBrowserPanel&) = delete;
    MissionBrowserPanel& operator=(const MissionBrowserPanel&) = delete;

    static std::unique_ptr<MissionBrowserPanel> Create(WidgetNode& widget, const Action& onStart, const Action& onExit,
                                                       const std::optional<std::string>& initialMap,
                                                       SimulationWorld* const& world);

    void OnGameStarting();
    void AddMissionGroup(const std::string& title, const std::vector<MapCacheEntry*>& maps);
    void SelectMission(MapCacheEntry& map);

    void RebuildOptions();
    void BindStandardSelectors(const std::vector<OptionPointer>& options);
    void BuildOptionRows(const std::vector<OptionPointer>& options);
    void ApplyFirstStandardOption(const LobbyOption& option);
    void ApplySecondStandardOption(const LobbyOption& option);
    void SetOptionValue(const std::string& id, const std::string& value);
    void BindOptionSelector(ChoiceButtonControl& selector, const OptionPointer& option);

    void PlayVideo(MoviePlaybackControl& player, const std::string& videoName, MissionVideoKind kind,
                   Action onComplete);
    void StopVideo(MoviePlaybackControl& player);
    void MuteAudio();
    void RestoreAudio();
    void StartMission();
    // The start video's host, hidden until the start video plays.
    WidgetNode* FullScreenVideoHost() const noexcept { return fullScreenVideoHost_.get(); }

    MapCacheEntry* SelectedMap() const noexcept { return selectedMap_; }
    const std::vector<MapCacheEntry*>& AllMissions() const noexcept { return allMissions_; }
    const OrderedMap<std::string, std::string>& OptionValues() const noexcept { return optionValues_; }
    bool UseStandardSelectors() const noexcept { return useStandardSelectors_; }
    MissionVideoKind PlayingVideo() const noexcept { return playingVideo_; }
    int32_t ShownPage() const noexcept { return shownPage_; }
    const std::string& FirstVideoName() const noexcept { return firstVideo_; }
    const std::string& SecondVideoName() const noexcept { return secondVideo_; }
    // Waits for the worker's queued reads (for tests).
    void WaitForLoader();

    using WidgetLogic::Dispose;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    // What the worker and the queued actions share with the panel.
    struct Shared {
        std::atomic<int32_t> Selection{0};
        std::atomic<bool> Cancelled{false};
        MissionBrowserPanel* Panel = nullptr;
    };

    void ApplyStandardOption(const LobbyOption& option, std::optional<std::string>& remembered);
    // The loader's result, on the game thread: the description wrapped and
    // shown, and the videos' names.
    void ShowMissionText(const std::optional<std::string>& description, const std::string& first,
                         const std::string& second);

    Source source_;
    SimulationWorld* world_;
    Action onStart_;
    Action onExit_;
    WidgetNode* infoContainer_ = nullptr;
    WidgetNode* optionsContainer_ = nullptr;
    std::shared_ptr<WidgetNode> checkboxRowTemplate_;
    std::shared_ptr<WidgetNode> selectorRowTemplate_;
    ScrollAreaControl* descriptionPanel_ = nullptr;
    TextLabelControl* descriptionLabel_ = nullptr;
    MoviePlaybackControl* videoPlayer_ = nullptr;
    ClickableControl* playSecondVideo_ = nullptr;
    ClickableControl* playFirstVideo_ = nullptr;
    std::shared_ptr<WidgetNode> fullScreenVideoHost_;
    ScrollAreaControl* missionList_ = nullptr;
    std::shared_ptr<WidgetNode> groupHeaderTemplate_;
    std::shared_ptr<WidgetNode> missionRowTemplate_;
    WidgetNode* standardSelectorGroup_ = nullptr;
    ChoiceButtonControl* firstStandardSelector_ = nullptr;
    ChoiceButtonControl* secondStandardSelector_ = nullptr;
    std::string firstSelectorCaption_;
    std::string firstSelectorTooltip_;
    std::optional<std::string> rememberedFirstOption_;
    std::optional<std::string> rememberedSecondOption_;
    MapCacheEntry* selectedMap_ = nullptr;
    OrderedMap<std::string, std::string> optionValues_;
    bool useStandardSelectors_ = true;
    MissionVideoKind playingVideo_ = MissionVideoKind::None;
    // Each playback's number: a completion of a stopped one does nothing.
    int32_t playback_ = 0;
    int32_t shownPage_ = 0;
    bool subscribed_ = false;
    float savedSoundVolume_ = 0;
    float savedMusicVolume_ = 0;
    std::vector<MapCacheEntry*> allMissions_;
    std::string firstVideo_;
    std::string secondVideo_;
    bool hasFirstVideo_ = false;
    bool hasSecondVideo_ = false;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<WebTaskRunner> loader_;
    EventHandlerId gameStartingHandler_{};
};

} // namespace Veltor::Common
