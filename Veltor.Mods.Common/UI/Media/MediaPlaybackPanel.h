#pragma once

// The logic of the content browser window: the files of the mounted
// packages, narrowed to one source package, to a mask of kinds and to a
// filter text, and a preview of the chosen file: sprite frames stepped or
// animated, a model, a sound played through the sound player or a video in
// the movie control. Music is muted while a sound or a video is loaded and
// gets its volume back when the preview stops or the window closes.
//
// Each load starts from Stop, so at most one of frames, model, sound and
// video is live. A load that fails is logged and leaves nothing but the
// failure label: every preview is hidden and nothing of the failed load is
// kept. Models have no loader yet: a model file fails.
//
// A missing required child is a NullReferenceError; the source, kind and
// colour menus, the transport buttons, the frame controls, the ticker and
// the scale and rotation sliders are optional.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Values/KeyedMemoCache.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/UI/Media/MediaFileList.h"
#include "Veltor.Mods.Common/UI/Media/MediaPlaybackView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Veltor {
class ContentContext;
class ContentFileSystem;
class ContentPackage;
class Object;
class PlayingSoundApi;
class SoundFormat;
class SoundPlayer;
class SpriteFrame;
class Stream;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class ChoiceButtonControl;
class ColourChooserService;
class ListRowControl;
class MediaBrowserSection;
class MediaPlaybackHandlers;
class MoviePlaybackControl;
class ScrollAreaControl;
class SliderControl;
class TextInputControl;

class MediaPlaybackPanel final : public WidgetLogic, public MediaPlaybackView {
public:
    static constexpr std::string_view OnExitArgument = "onExit";
    static constexpr std::string_view RendererArgument = "worldRenderer";

    static constexpr std::string_view AssetListId = "ASSET_LIST";
    static constexpr std::string_view RowTemplateId = "ASSET_TEMPLATE";
    static constexpr std::string_view RowLabelId = "TITLE";
    static constexpr std::string_view SourceButtonId = "SOURCE_SELECTOR";
    static constexpr std::string_view KindButtonId = "ASSET_TYPES_DROPDOWN";
    static constexpr std::string_view ColourButtonId = "COLOR";
    static constexpr std::string_view ColourSwatchId = "COLORBLOCK";
    static constexpr std::string_view SpritePreviewId = "SPRITE";
    static constexpr std::string_view ModelPreviewId = "MODEL";
    static constexpr std::string_view VideoPlayerId = "PLAYER";
    static constexpr std::string_view FailureLabelId = "ERROR";
    static constexpr std::string_view PaletteButtonId = "PALETTE_SELECTOR";
    static constexpr std::string_view FilterInputId = "FILENAME_FILTER";
    static constexpr std::string_view FrameSliderId = "FRAME_SLIDER";
    static constexpr std::string_view FrameTextId = "FRAME_COUNT";
    static constexpr std::string_view PlayButtonId = "BUTTON_PLAY";
    static constexpr std::string_view PauseButtonId = "BUTTON_PAUSE";
    static constexpr std::string_view StopButtonId = "BUTTON_STOP";
    static constexpr std::string_view NextButtonId = "BUTTON_NEXT";
    static constexpr std::string_view PreviousButtonId = "BUTTON_PREV";
    static constexpr std::string_view FrameControlsId = "FRAME_CONTROLS";
    static constexpr std::string_view TickerId = "ANIMATION_TICKER";
    static constexpr std::string_view SpriteScaleId = "SPRITE_SCALE";
    static constexpr std::string_view ModelScaleId = "MODEL_SCALE";
    static constexpr std::string_view RollSliderId = "ROLL";
    static constexpr std::string_view PitchSliderId = "PITCH";
    static constexpr std::string_view YawSliderId = "YAW";
    static constexpr std::string_view CloseButtonId = "CLOSE_BUTTON";
    // The drop-downs' row template and its label.
    static constexpr std::string_view DropDownTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view DropDownLabelId = "LABEL";
    static constexpr int32_t DropDownHeight = 280;
    // The kind menu's layout and the check box it copies for each kind.
    static constexpr std::string_view KindPanelId = "ASSET_TYPES_PANEL";
    static constexpr std::string_view KindTemplateId = "ASSET_TYPE_TEMPLATE";

    static constexpr std::string_view AllSourcesKey = "media-all-sources";
    static constexpr std::string_view FrameSeparator = " / ";
    static constexpr std::string_view LogChannel = "debug";

    using Sprites = std::vector<std::shared_ptr<const SpriteFrame>>;

    // What the panel reads of the content and the world.
    struct Services {
        ContentFileSystem* Files = nullptr;
        // None: every file is of the other kind.
        const MediaBrowserSection* Browser = nullptr;
        std::span<const std::unique_ptr<Object>> SoundLoaders;
        std::span<const std::unique_ptr<Object>> VideoLoaders;
        // The frames of a full file name as sprites; raises for a file that
        // does not load. Empty: sprites do not load.
        std::function<Sprites(const std::string& fullName)> LoadSprites;
        std::vector<std::string> PaletteNames;
        // The palettes that follow the player's colour.
        std::vector<std::string> RemappablePalettes;
        // None: nothing plays and the music is left alone.
        SoundPlayer* Sounds = nullptr;
        // None: the colour button does nothing.
        ColourChooserService* Colours = nullptr;
        ArgbColor PreviewColour;
        // The package of this name shows only files of the four kinds.
        std::string EngineDirectory;
        // Builds the kind menu's panel; empty: the layout's KindPanelId.
        std::function<std::shared_ptr<WidgetNode>()> LoadKindPanel;
    };

    MediaPlaybackPanel(WidgetNode& widget, std::function<void()> onExit, Services services);
    ~MediaPlaybackPanel() override;
    MediaPlaybackPanel(const MediaPlaybackPanel&) = delete;
    MediaPlaybackPanel& operator=(const MediaPlaybackPanel&) = delete;

    // The loaded content's files, browser section and loaders, the renderer's
    // palettes, the current sound player and the world's colour chooser.
    // NullReferenceError without a renderer.
    static std::unique_ptr<MediaPlaybackPanel> Create(WidgetNode& widget, const std::function<void()>& onExit,
                                                      WorldRenderer* renderer);

    void PopulateList();
    // A row of rows_ passes its index, which keeps its show test to a flag
    // test and a look-up; a row made for another entry passes none.
    void AddEntryRow(ScrollAreaControl& list, const std::string& fileName,
                     const std::shared_ptr<ContentPackage>& package, const WidgetNode& rowTemplate,
                     std::optional<std::size_t> index = std::nullopt);
    // Clears the filter cache, lays the list out, scrolls it to the top at
    // once and loads the first entry shown.
    void RefreshList() override;
    bool LoadEntry(const std::shared_ptr<ContentPackage>& package, const std::string& fileName);
    void Stop() override;
    int32_t NextIndex() override;
    int32_t PreviousIndex() override;
    void MuteMusic();
    void RestoreMusic();
    bool MatchesFilter(const std::string& fileName) const override;
    void ShowSourceMenu(ChoiceButtonControl& button);
    void ShowPaletteMenu(ChoiceButtonControl& button);
    std::string SourceDisplayName(const ContentPackage* package);
    std::shared_ptr<WidgetNode> BuildTypeFilterPanel();
    // The kind menu's click: the flag toggled, the list rebuilt.
    void ToggleKind(int32_t flag);
    void SelectSource(std::shared_ptr<ContentPackage> source);

    // The buttons' clicks and checks.
    void PlayClicked();
    void PauseClicked();
    void StopClicked();
    void NextClicked();
    void PreviousClicked();
    void CloseClicked();
    bool PlayShown() const;
    bool PauseShown() const;
    bool FrameControlsShown() const;
    std::string FrameText() const;
    float FrameSliderValue() const;

    // What the panel shows.
    const std::vector<MediaFileList::Entry>& Rows() const noexcept { return rows_; }
    std::vector<std::string> VisibleRows() const;
    const Sprites* Frames() const noexcept { return frames_ ? &*frames_ : nullptr; }
    bool SoundLoaded() const noexcept { return soundFormat_ != nullptr; }
    bool VideoLoaded() const noexcept { return state_.VideoMode; }
    bool LoadFailed() const noexcept { return loadFailed_; }
    bool Playing() const noexcept { return state_.SoundPlaying; }
    int32_t FrameIndex() const noexcept { return state_.ItemIndex; }
    int32_t KindMask() const noexcept { return state_.CategoryMask; }
    const std::string& CurrentPalette() const noexcept { return currentPalette_; }
    void SetCurrentPalette(std::string name) { currentPalette_ = std::move(name); }
    ArgbColor PreviewColour() const noexcept { return previewColour_; }
    const std::string& CurrentFileName() const noexcept { return currentFileName_; }
    const std::shared_ptr<ContentPackage>& SelectedSource() const noexcept { return selectedSource_; }
    const MediaFileList::PackageList& Sources() const noexcept { return sources_; }
    const std::shared_ptr<PlayingSoundApi>& PlayingSound() const noexcept { return soundHandle_; }
    float SavedMusicVolume() const noexcept { return savedMusicVolume_; }
    const IntRotation& ModelRotation() const noexcept { return modelRotation_; }
    // The handlers the panel's controls call, with its entry test and row
    // builder.
    MediaPlaybackHandlers& Handlers() noexcept { return *handlers_; }

    // MediaPlaybackView.
    MediaPlaybackState& State() override { return state_; }
    MoviePlaybackControl& Movie() override { return *video_; }
    void Play(const std::string& entry) override;
    std::shared_ptr<ListRowControl> BuildRow(const std::string& entry) override;
    void BindRowAction(ListRowControl& row, const std::string& entry) override;
    std::span<const std::string> CategoryMembers(int32_t bit) const override;
    bool InEntryTable(const std::string& entry) const override;
    int32_t StartSound(const std::string& sound, float volume) override;
    void StopSound(int32_t handle) override;
    float SoundPosition(int32_t handle) const override;
    int32_t SoundLength(const std::string& sound) const override;
    float SoundVolume() const override;
    void CloseWindow() override;
    void RunOnExit() override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Build(WidgetNode& widget);
    void BindChildren(WidgetNode& widget);
    void Load(const std::string& fullName, const std::string& extension);
    void ClearPreview();
    bool FilterPasses(const std::string& fileName);
    bool Visible(const std::string& fileName);
    bool RowVisible(std::size_t index);

    std::function<void()> onExit_;
    Services services_;
    MediaFileList files_;
    MediaPlaybackState state_;
    std::unique_ptr<MediaPlaybackHandlers> handlers_;
    // Cleared when the panel goes: the controls' callbacks outlive it.
    std::shared_ptr<MediaPlaybackPanel*> anchor_;

    MediaFileList::PackageList sources_;
    // The listed file names of each kind bit (1, 2, 4, 8, 16), in list order.
    std::map<int32_t, std::vector<std::string>> categoryMembers_;
    std::map<const ContentPackage*, std::string> sourceNames_;
    std::string allSources_;
    OrderedMap<std::string, bool> filterCache_;
    std::unique_ptr<KeyedMemoCache<std::string, Sprites>> spriteCache_;
    std::vector<MediaFileList::Entry> rows_;
    // Per row of rows_: its key, its filter result (FilterRows' values, or
    // NotAsked since the list was made) and, per name, its first row.
    std::vector<MediaFileList::RowKey> rowKeys_;
    std::vector<int8_t> rowFilter_;
    std::unordered_map<std::string, std::size_t> rowIndex_;

    ScrollAreaControl* list_ = nullptr;
    std::shared_ptr<WidgetNode> rowTemplate_;
    TextInputControl* filter_ = nullptr;
    SliderControl* frameSlider_ = nullptr;
    MoviePlaybackControl* video_ = nullptr;
    std::shared_ptr<WidgetNode> kindPanel_;
    std::unique_ptr<ColourChooserService> ownChooser_;

    std::string currentPalette_;
    ArgbColor previewColour_;
    std::shared_ptr<ContentPackage> selectedSource_;
    std::string currentFileName_;
    std::shared_ptr<ContentPackage> currentPackage_;
    std::optional<Sprites> frames_;
    std::shared_ptr<PlayingSoundApi> soundHandle_;
    std::unique_ptr<SoundFormat> soundFormat_;
    std::unique_ptr<Stream> soundStream_;
    bool loadFailed_ = false;
    float spriteScale_ = 1.0f;
    float modelScale_ = 1.0f;
    IntRotation modelRotation_;
    float savedMusicVolume_ = 0.0f;
    int32_t nextHandle_ = 1;
};

} // namespace Veltor::Common
