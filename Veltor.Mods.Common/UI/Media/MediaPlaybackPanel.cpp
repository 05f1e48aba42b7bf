/*
 * Lists the files of the mounted packages and previews the chosen one as sprite frames, sound or
 * video. The constructor binds the window's controls to the panel; PopulateList then builds the
 * rows, and RefreshList filters them and loads the first match. LoadEntry stops whatever was
 * previewed, fills the state for the new file, and clears everything again if loading throws.
 * Transport clicks mostly pass through MediaPlaybackHandlers, which calls back into the panel and
 * shares its state. The callbacks bound to controls reach the panel through a shared anchor that
 * is emptied when the panel goes.
 */
#include "Veltor.Mods.Common/UI/Media/MediaPlaybackPanel.h"

#include "Veltor.Game/Application/ApplicationCore.h"
#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Content/ContentFileSystem.h"
#include "Veltor.Game/Content/Manifest/ContentManifest.h"
#include "Veltor.Game/Content/Packages/ContentPackage.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Graphics/Sprites/FrameCache.h"
#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Sprites/ImageFrame.h"
#include "Veltor.Game/Graphics/Sprites/SheetBuilder.h"
#include "Veltor.Game/Graphics/Sound/SoundFormat.h"
#include "Veltor.Game/Graphics/Sound/SoundFormatSearch.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Graphics/Sprites/SpriteFrame.h"
#include "Veltor.Game/Graphics/VideoDecoder.h"
#include "Veltor.Game/Platform/PlayingSoundApi.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Settings/SoundSettings.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Support/Files/PlatformPaths.h"
#include "Veltor.Game/Support/Streams/Stream.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteProviderConfig.h"
#include "Veltor.Mods.Common/Drawing/Palettes/PaletteSources.h"
#include "Veltor.Mods.Common/Drawing/Palettes/SettingPaletteConfig.h"
#include "Veltor.Mods.Common/UI/Controls/ActionHookControl.h"
#include "Veltor.Mods.Common/UI/Displays/CallbackSpriteControl.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPicker.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Controls/ControlBindings.h"
#include "Veltor.Mods.Common/UI/Displays/HintLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Media/MediaBrowserSection.h"
#include "Veltor.Mods.Common/UI/Media/MediaPlaybackHandlers.h"
#include "Veltor.Mods.Common/UI/Media/MoviePlaybackControl.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaLayout.h"
#include "Veltor.Mods.Common/UI/Settings/ColourChooserService.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Controls/TextInputControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Veltor::Common {

namespace MediaPlaybackPanelDetail {

// Put into error messages as the one that misses a control or service.
constexpr std::string_view Owner = "The content browser";
// A row's filter result before anything asked for it.
constexpr int8_t NotAsked = -2;

struct KindName {
    int32_t Flag;
    std::string_view Name;
};
// The array order is the order of the rows in the kind panel, from top to bottom. The names are
// shown as they stand, without localization.
constexpr std::array<KindName, 5> KindNames = {{{MediaFileList::SpriteKind, "Sprites"},
                                                {MediaFileList::ModelKind, "Models"},
                                                {MediaFileList::SoundKind, "Sounds"},
                                                {MediaFileList::VideoKind, "Videos"},
                                                {MediaFileList::OtherKind, "Other"}}};

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

// The world's colour chooser for the colour button.
class BrowserColourChooser final : public ColourChooserService {
public:
    // Config and renderer are held by reference and have to outlive the chooser.
    BrowserColourChooser(const ColourPickerConfig& config, WorldRenderer& renderer)
        : config_(config), renderer_(renderer) {}
    void Show(ClickableControl& button, int32_t argb, const ChosenCallback& onChosen) override {
        auto* choice = TypeCast<ChoiceButtonControl>(&button);
        // The drop-down needs a choice button to open from; for any other clickable control the
        // call does nothing.
        if (choice == nullptr) return;
        config_.ShowColourDropDown(*choice, ArgbColor(static_cast<uint32_t>(argb)), std::string(), renderer_,
                                   [onChosen](ArgbColor colour) {
                                       // Colours cross this interface as signed numbers. An opaque
                                       // colour has its top bit set and becomes negative, and the
                                       // cast back to unsigned restores the same bits.
                                       if (onChosen) onChosen(static_cast<int32_t>(colour.Argb));
                                   });
    }

private:
    const ColourPickerConfig& config_;
    WorldRenderer& renderer_;
};

// Frames of image files through the content's frame loaders, packed into
// sheets of their own.
class BrowserSpriteLoader {
public:
    explicit BrowserSpriteLoader(const GraphicsContent& graphics)
        : frames_(graphics.Files(), graphics.FrameLoaders()) {}
    // Sprites come back in the order of the file's frames, which the item index relies on. Frames
    // of later files go into the same builders, so the loader has to be kept between calls for
    // sheets to be shared.
    MediaPlaybackPanel::Sprites Load(const std::string& name) {
        MediaPlaybackPanel::Sprites sprites;
        for (const std::shared_ptr<const ImageFrame>& frame : frames_.Get(name)) {
            const int32_t kind = SheetBuilder::KindForFrameType(frame->PixelType());
            // The lookup creates an empty slot for a sheet kind met for the first time, and the
            // next line fills it. Each kind of pixel data gets a builder of its own.
            std::unique_ptr<SheetBuilder>& builder = builders_[kind];
            if (builder == nullptr) builder = SheetBuilder::CreateWithSize(kind, SheetSize, 1);
            sprites.push_back(std::make_shared<const SpriteFrame>(builder->AddFrame(*frame, 0)));
        }
        return sprites;
    }

private:
    static constexpr int32_t SheetSize = 2048;
    FrameCache frames_;
    std::map<int32_t, std::unique_ptr<SheetBuilder>> builders_;
};

} // namespace MediaPlaybackPanelDetail

// files_ is made from services_, so services_ has to be initialised before it. The handlers
// receive a panel that is not finished yet, which works because their constructor only stores the
// reference. The anchor holds the panel's address for the callbacks.
MediaPlaybackPanel::MediaPlaybackPanel(WidgetNode& widget, std::function<void()> onExit, Services services)
    : onExit_(std::move(onExit)), services_(std::move(services)), files_(services_.Browser),
      handlers_(std::make_unique<MediaPlaybackHandlers>(*this)), anchor_(std::make_shared<MediaPlaybackPanel*>(this)) {
    using namespace MediaPlaybackPanelDetail;
    // 1 + 2 + 4 + 8 = 15: the four media kinds start switched on and the other kind switched off.
    state_.CategoryMask = MediaFileList::DefaultMask;
    if (services_.Files == nullptr) throw NullReferenceError(fmt::format("{} has no content files.", Owner));
    // Loaded sprites are remembered by full name, so going back to a file does not load it again.
    // Without a sprite loader the request throws, and LoadEntry turns that into the failure label.
    spriteCache_ = std::make_unique<KeyedMemoCache<std::string, Sprites>>([this](const std::string& name) {
        if (!services_.LoadSprites) throw ContentError(fmt::format("No sprite loader reads '{}'.", name));
        return services_.LoadSprites(name);
    });
    allSources_ = LocalizeText(AllSourcesKey);
    previewColour_ = services_.PreviewColour;
    if (!services_.PaletteNames.empty()) currentPalette_ = services_.PaletteNames.front();
    // The source menu offers this list, which is gathered once here and not on each opening.
    sources_ = files_.Sources(*services_.Files);
    try {
        Build(widget);
    } catch (...) {
        *anchor_ = nullptr;
        throw;
    }
}

// Controls may still hold callbacks after this point. They share the anchor, find it null and give
// their neutral answers.
MediaPlaybackPanel::~MediaPlaybackPanel() { *anchor_ = nullptr; }

void MediaPlaybackPanel::Build(WidgetNode& widget) {
    using namespace MediaPlaybackPanelDetail;
    list_ = &RequiredWidget<ScrollAreaControl>(widget, AssetListId, Owner);
    WidgetNode& rowTemplate = RequiredWidget<WidgetNode>(*list_, RowTemplateId, Owner);
    // The template is cloned before it leaves the list, because PopulateList later removes all of
    // the list's children and still needs a row to copy.
    rowTemplate_ = rowTemplate.Clone();
    list_->RemoveChild(&rowTemplate);
    // Binding sets filter_, video_ and frameSlider_, which the row callbacks and LoadEntry use, so
    // it comes before the rows are made.
    BindChildren(widget);
    PopulateList();
    RequiredWidget<ClickableControl>(widget, CloseButtonId, Owner).SetClickAction([anchor = anchor_] {
        if (*anchor != nullptr) (*anchor)->CloseClicked();
    });
}

// Controls fetched through RequiredWidget are used without a check, while those from GetById are
// optional and skipped when absent. A layout may therefore leave out, for example, the source,
// kind and colour buttons or the scale sliders.
void MediaPlaybackPanel::BindChildren(WidgetNode& widget) {
    using namespace MediaPlaybackPanelDetail;
    const std::shared_ptr<MediaPlaybackPanel*> anchor = anchor_;
    // Each callback asks through the anchor: the controls may outlive the panel.
    const auto when = [anchor](auto check) {
        // The check receives the panel only after the anchor is found to be set; once the panel is
        // gone, every control bound this way reports itself hidden.
        return [anchor, check]() -> bool { return *anchor != nullptr && check(**anchor); };
    };

    if (auto* source = widget.GetById<ChoiceButtonControl>(SourceButtonId)) {
        source->SetClickAction([anchor, source] {
            if (*anchor != nullptr) (*anchor)->ShowSourceMenu(*source);
        });
        source->LabelTextSource = [anchor]() -> std::optional<std::string> {
            if (*anchor == nullptr) return std::nullopt;
            return (*anchor)->SourceDisplayName((*anchor)->selectedSource_.get());
        };
    }
    if (auto* kinds = widget.GetById<ChoiceButtonControl>(KindButtonId)) {
        // Built once and kept by the panel, so each click attaches the same widget again.
        kindPanel_ = BuildTypeFilterPanel();
        kinds->SetClickAction([anchor, kinds] {
            if (*anchor == nullptr || (*anchor)->kindPanel_ == nullptr) return;
            // Whatever panel the button still has is taken off before the kept one is attached.
            kinds->RemovePanel();
            kinds->AttachPanel((*anchor)->kindPanel_);
        });
    }
    if (auto* colour = widget.GetById<ClickableControl>(ColourButtonId)) {
        colour->SetClickAction([anchor, colour] {
            MediaPlaybackPanel* panel = *anchor;
            if (panel == nullptr || panel->services_.Colours == nullptr) return;
            panel->services_.Colours->Show(*colour, static_cast<int32_t>(panel->previewColour_.Argb),
                                           [anchor](int32_t argb) {
                                               // The choice may arrive long after the click, so the
                                               // anchor is asked again here instead of using the
                                               // pointer read above.
                                               if (*anchor != nullptr)
                                                   (*anchor)->previewColour_ = ArgbColor(static_cast<uint32_t>(argb));
                                           });
        });
        // The preview colour matters only for palettes listed as remappable; with another palette
        // selected, or without a panel, the button is disabled.
        colour->IsDisabled = [anchor] {
            const MediaPlaybackPanel* panel = *anchor;
            if (panel == nullptr) return true;
            const std::vector<std::string>& remappable = panel->services_.RemappablePalettes;
            return std::find(remappable.begin(), remappable.end(), panel->currentPalette_) == remappable.end();
        };
        if (auto* swatch = colour->GetById<ColourBlockControl>(ColourSwatchId))
            swatch->ColourSource = [anchor] { return *anchor != nullptr ? (*anchor)->previewColour_ : ArgbColor(0u); };
    }
    // This finds a swatch anywhere in the window, possibly the one inside the colour button. A
    // swatch that already has a source keeps it.
    if (auto* swatch = widget.GetById<ColourBlockControl>(ColourSwatchId); swatch != nullptr && !swatch->ColourSource)
        swatch->ColourSource = [anchor] { return *anchor != nullptr ? (*anchor)->previewColour_ : ArgbColor(0u); };

    auto& sprite = RequiredWidget<CallbackSpriteControl>(widget, SpritePreviewId, Owner);
    sprite.SpriteSource = [anchor]() -> std::shared_ptr<const SpriteFrame> {
        const MediaPlaybackPanel* panel = *anchor;
        if (panel == nullptr || !panel->frames_) return nullptr;
        // A negative index turns into a huge unsigned number, so the one comparison below rejects
        // indices on both sides of the range and draws nothing.
        const auto index = static_cast<std::size_t>(panel->state_.ItemIndex);
        return index < panel->frames_->size() ? (*panel->frames_)[index] : nullptr;
    };
    sprite.PaletteNameSource = [anchor]() -> std::optional<std::string> {
        if (*anchor == nullptr) return std::nullopt;
        return (*anchor)->currentPalette_;
    };
    sprite.ScaleSource = [anchor] { return *anchor != nullptr ? (*anchor)->spriteScale_ : 1.0f; };
    // The sprite and video previews and the failure label exclude each other: a failed load hides
    // both previews, and video mode decides between them.
    sprite.IsVisible = when(
        [](const MediaPlaybackPanel& p) { return p.frames_.has_value() && !p.state_.VideoMode && !p.loadFailed_; });
    // No model loads yet: the model preview stays hidden.
    RequiredWidget<WidgetNode>(widget, ModelPreviewId, Owner).IsVisible = [] { return false; };
    video_ = &RequiredWidget<MoviePlaybackControl>(widget, VideoPlayerId, Owner);
    video_->Files = services_.Files;
    video_->VideoLoaders = services_.VideoLoaders;
    video_->IsVisible = when([](const MediaPlaybackPanel& p) { return p.state_.VideoMode && !p.loadFailed_; });
    RequiredWidget<WidgetNode>(widget, FailureLabelId, Owner).IsVisible =
        when([](const MediaPlaybackPanel& p) { return p.loadFailed_; });

    auto& palette = RequiredWidget<ChoiceButtonControl>(widget, PaletteButtonId, Owner);
    palette.SetClickAction([anchor, button = &palette] {
        if (*anchor != nullptr) (*anchor)->ShowPaletteMenu(*button);
    });
    palette.LabelTextSource = [anchor]() -> std::optional<std::string> {
        if (*anchor == nullptr) return std::nullopt;
        return (*anchor)->currentPalette_;
    };
    // Palettes apply to sprite frames, so the button appears only while frames are loaded.
    palette.IsVisible = when([](const MediaPlaybackPanel& p) { return p.frames_.has_value(); });

    filter_ = &RequiredWidget<TextInputControl>(widget, FilterInputId, Owner);
    // Each edit filters the list again and loads the first row that is left.
    filter_->OnTextEdited = [anchor] {
        if (*anchor != nullptr) (*anchor)->RefreshList();
    };
    filter_->OnEscapeKey = [anchor, filter = filter_](const KeyboardInput&) {
        // Escape works in two steps: with text in the field it clears the text, and with an empty
        // field it gives up the keyboard focus. Both report the key as handled.
        if (filter->Text().empty()) {
            filter->YieldKeyboardFocus();
            return true;
        }
        filter->SetText("");
        // The edit handler is called by hand so that the list follows the cleared text.
        if (filter->OnTextEdited) filter->OnTextEdited();
        return true;
    };

    frameSlider_ = &RequiredWidget<SliderControl>(widget, FrameSliderId, Owner);
    frameSlider_->ValueChanged.Add([anchor](float value) {
        if (*anchor != nullptr) (*anchor)->handlers_->PositionChanged(value);
    });
    frameSlider_->ValueSource = [anchor] { return *anchor != nullptr ? (*anchor)->FrameSliderValue() : 0.0f; };
    RequiredWidget<TextLabelControl>(widget, FrameTextId, Owner).TextSource = [anchor]() -> std::optional<std::string> {
        if (*anchor == nullptr) return std::nullopt;
        return (*anchor)->FrameText();
    };

    // Pairs a button id with the member function its click runs, so that one loop can bind all
    // five buttons.
    struct Button {
        std::string_view Id;
        void (MediaPlaybackPanel::*Click)();
    };
    for (const Button& b : {Button{PlayButtonId, &MediaPlaybackPanel::PlayClicked},
                            Button{PauseButtonId, &MediaPlaybackPanel::PauseClicked},
                            Button{StopButtonId, &MediaPlaybackPanel::StopClicked},
                            Button{NextButtonId, &MediaPlaybackPanel::NextClicked},
                            Button{PreviousButtonId, &MediaPlaybackPanel::PreviousClicked}}) {
        auto* button = widget.GetById<ClickableControl>(b.Id);
        if (button == nullptr) continue;
        button->SetClickAction([anchor, click = b.Click] {
            if (*anchor != nullptr) ((*anchor)->*click)();
        });
        if (b.Id == PlayButtonId) button->IsVisible = when([](const MediaPlaybackPanel& p) { return p.PlayShown(); });
        if (b.Id == PauseButtonId) button->IsVisible = when([](const MediaPlaybackPanel& p) { return p.PauseShown(); });
        // Stepping works on sprite frames, so both buttons are hidden for videos and sounds.
        if (b.Id == NextButtonId || b.Id == PreviousButtonId)
            button->IsVisible =
                when([](const MediaPlaybackPanel& p) { return !p.state_.VideoMode && p.soundFormat_ == nullptr; });
    }
    if (auto* controls = widget.GetById<WidgetNode>(FrameControlsId))
        controls->IsVisible = when([](const MediaPlaybackPanel& p) { return p.FrameControlsShown(); });
    // Runs the sprite animation: each tick moves one frame on while the play flag is set, and
    // NextIndex wraps round at the end.
    if (auto* ticker = widget.GetById<ActionHookControl>(TickerId))
        ticker->HookAction = [anchor] {
            MediaPlaybackPanel* panel = *anchor;
            if (panel != nullptr && panel->state_.SoundPlaying && panel->frames_) panel->NextIndex();
        };

    // The field is a pointer to member, which lets both scale sliders share this code. It is
    // resolved through the anchor at each call, not bound to an address now.
    const auto bindScale = [&widget, anchor](std::string_view id, float MediaPlaybackPanel::*field) {
        auto* slider = widget.GetById<SliderControl>(id);
        if (slider == nullptr) return;
        slider->ValueSource = [anchor, field] { return *anchor != nullptr ? (*anchor)->*field : 0.0f; };
        slider->ValueChanged.Add([anchor, field](float value) {
            if (*anchor != nullptr) (*anchor)->*field = value;
        });
    };
    bindScale(SpriteScaleId, &MediaPlaybackPanel::spriteScale_);
    bindScale(ModelScaleId, &MediaPlaybackPanel::modelScale_);

    // Couples the getter and the replacing function of one axis, so a slider reads and writes the
    // same angle.
    struct Angle {
        std::string_view Id;
        TurnAngle (IntRotation::*Get)() const noexcept;
        IntRotation (IntRotation::*With)(TurnAngle) const noexcept;
    };
    for (const Angle& a : {Angle{RollSliderId, &IntRotation::Roll, &IntRotation::WithRoll},
                           Angle{PitchSliderId, &IntRotation::Pitch, &IntRotation::WithPitch},
                           Angle{YawSliderId, &IntRotation::Yaw, &IntRotation::WithYaw}}) {
        auto* slider = widget.GetById<SliderControl>(a.Id);
        if (slider == nullptr) continue;
        slider->ValueSource = [anchor, get = a.Get] {
            return *anchor != nullptr ? static_cast<float>(((*anchor)->modelRotation_.*get)().Angle()) : 0.0f;
        };
        slider->ValueChanged.Add([anchor, with = a.With](float value) {
            if (*anchor == nullptr) return;
            // Converting a float outside the int range is undefined in C++, so the value is
            // limited first: 2500000 becomes 1000000, and NaN or infinity becomes 0.
            const int32_t angle = std::isfinite(value) ? static_cast<int32_t>(std::clamp(value, -1.0e6f, 1.0e6f)) : 0;
            (*anchor)->modelRotation_ = ((*anchor)->modelRotation_.*with)(TurnAngle(angle));
        });
    }
}

// The list.

void MediaPlaybackPanel::PopulateList() {
    // The old rows refer to positions in rows_ and rowFilter_, so they leave the list before those
    // vectors are refilled.
    list_->RemoveChildren();
    // What the rows answered stays known until the next RefreshList, as
    // the entry test of the handlers reads it.
    for (std::size_t i = 0; i < rows_.size() && i < rowFilter_.size(); ++i)
        if (rowFilter_[i] == MediaFileList::Shown || rowFilter_[i] == MediaFileList::FilteredOut)
            filterCache_.Set(rows_[i].FileName, rowFilter_[i] == MediaFileList::Shown);
    // Has to come after the loop above, which pairs the old rows with their old results. All kinds
    // are listed here; the mask only decides which rows are visible.
    rows_ = files_.Entries(MediaFileList::Files(*services_.Files, selectedSource_), services_.EngineDirectory);
    categoryMembers_.clear();
    rowKeys_.clear();
    rowKeys_.reserve(rows_.size());
    // rows_, rowKeys_ and rowFilter_ run in parallel: one index means the same file in all three,
    // and the row controls carry that index. Filling one without the others would show or hide the
    // wrong rows.
    rowFilter_.assign(rows_.size(), MediaPlaybackPanelDetail::NotAsked);
    rowIndex_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const MediaFileList::Entry& entry = rows_[i];
        rowKeys_.push_back(files_.KeyOf(entry.FileName));
        // A name held by several packages has several rows; try_emplace keeps the first of them as
        // the one looked up by name.
        rowIndex_.try_emplace(entry.FileName, i);
        AddEntryRow(*list_, entry.FileName, entry.Package, *rowTemplate_, i);
        for (const int32_t kind : MediaFileList::Kinds)
            if ((rowKeys_.back().KindFlags & kind) != 0) categoryMembers_[kind].push_back(entry.FileName);
    }
}

void MediaPlaybackPanel::AddEntryRow(ScrollAreaControl& list, const std::string& fileName,
                                     const std::shared_ptr<ContentPackage>& package, const WidgetNode& rowTemplate,
                                     std::optional<std::size_t> index) {
    // The callbacks copy the name and the package, so a row stays usable when rows_ is replaced,
    // and it keeps its package alive.
    const std::shared_ptr<MediaPlaybackPanel*> anchor = anchor_;
    std::shared_ptr<ListRowControl> row = ListRowControl::FromTemplate(
        &rowTemplate,
        [anchor, fileName, package] {
            const MediaPlaybackPanel* panel = *anchor;
            // Both name and package are compared, since two packages may hold a file of the same
            // name and only the loaded one should be highlighted.
            return panel != nullptr && panel->currentFileName_ == fileName && panel->currentPackage_ == package;
        },
        [anchor, fileName, package] {
            if (*anchor != nullptr) (*anchor)->LoadEntry(package, fileName);
        });
    if (auto* label = row->GetById<HintLabelControl>(RowLabelId)) BindTruncatedLabelText(*label, fileName);
    row->HintTextSource = [name = package->Name()]() -> std::optional<std::string> { return name; };
    // Rows made by PopulateList have an index and read their prepared result. A row without one,
    // as BuildRow makes, is judged by its name through the filter cache.
    if (index)
        row->IsVisible = [anchor, i = *index] { return *anchor != nullptr && (*anchor)->RowVisible(i); };
    else
        row->IsVisible = [anchor, fileName] { return *anchor != nullptr && (*anchor)->Visible(fileName); };
    list.AddChild(std::move(row));
}

// The kind is tested first, so a name whose kind is switched off is not entered in the filter
// cache by this call. InEntryTable depends on that difference.
bool MediaPlaybackPanel::Visible(const std::string& fileName) {
    if (!files_.KindAllowed(fileName, state_.CategoryMask)) return false;
    return FilterPasses(fileName);
}

bool MediaPlaybackPanel::RowVisible(std::size_t index) {
    // Guards against an index beyond the rows now listed.
    if (index >= rowKeys_.size()) return false;
    const MediaFileList::RowKey& key = rowKeys_[index];
    // The mask is read afresh at each call, so switching a kind off hides its rows without
    // touching their stored filter results.
    if ((key.KindFlags & state_.CategoryMask) == 0) return false;
    // A row whose kind was hidden when the list was last filtered is asked
    // now, as one that was never asked.
    int8_t& known = rowFilter_[index];
    // For example, a sound row filtered under mask 11 is stored as KindHidden. Once mask 15 lets
    // it through, its name is tested here and the answer is kept for the next layout.
    if (known == MediaPlaybackPanelDetail::NotAsked || known == MediaFileList::KindHidden)
        known = FilterPasses(rows_[index].FileName) ? MediaFileList::Shown : MediaFileList::FilteredOut;
    return known == MediaFileList::Shown;
}

// An answer holds for one filter text only. RefreshList clears the cache whenever it takes over
// the text, and a new caller that changes the text has to do the same.
bool MediaPlaybackPanel::FilterPasses(const std::string& fileName) {
    if (const bool* known = filterCache_.Find(fileName)) return *known;
    const bool passes = MatchesFilter(fileName);
    filterCache_.Set(fileName, passes);
    return passes;
}

bool MediaPlaybackPanel::MatchesFilter(const std::string& fileName) const {
    // Without a filter control the text is empty, and every name matches.
    return MediaFileList::MatchesFilter(fileName, filter_ != nullptr ? filter_->Text() : std::string_view());
}

// Reads the names back from the row controls in list order, so it reports what the list shows and
// not what the filter results say. Rows whose label has no text source are passed over.
std::vector<std::string> MediaPlaybackPanel::VisibleRows() const {
    std::vector<std::string> shown;
    for (const std::shared_ptr<WidgetNode>& child : list_->Children())
        if (child->IsShown())
            if (auto* label = child->GetById<TextLabelControl>(RowLabelId); label != nullptr && label->TextSource)
                shown.push_back(label->TextSource().value_or(""));
    return shown;
}

void MediaPlaybackPanel::RefreshList() {
    // Answers for the previous text are dropped before anything asks again. PopulateList, in
    // contrast, carries them over because the text stays the same there.
    filterCache_.Clear();
    state_.FilterText = filter_->Text();
    // Every row of the list is tested at once, from the keys made with the
    // list; laying out then only reads the results.
    MediaFileList::FilterRows(rowKeys_, state_.CategoryMask, state_.FilterText, rowFilter_);
    // Layout asks each row whether it is visible, so the results have to be complete before this
    // call.
    if (list_->Layout != nullptr) list_->Layout->Reflow();
    list_->ScrollToTop(false);
    const auto load = [this](const std::string& name) {
        std::shared_ptr<ContentPackage> package;
        std::string fileName;
        // A name that no longer resolves to a package loads nothing, and the current preview
        // stays.
        if (services_.Files->TryGetPackageContaining(name, package, fileName)) LoadEntry(package, fileName);
    };
    // Rows are tried from the top, so the preview follows the first row that passes the filter.
    // The function ends with that load.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rowFilter_[i] == MediaFileList::Shown) return load(rows_[i].FileName);
    // Reached when no indexed row is shown. The cache was emptied above, so it holds just the
    // names that have been asked for since, such as rows without an index tested during layout.
    // Returning at once matters, as loading must not go on inside this walk.
    for (const auto& [name, shown] : filterCache_)
        if (shown) return load(name);
}

// Loading.

bool MediaPlaybackPanel::LoadEntry(const std::shared_ptr<ContentPackage>& package, const std::string& fileName) {
    // Stops before the checks, so a file that is refused below still ends the previous sound or
    // video.
    Stop();
    if (fileName.empty() || package == nullptr || !package->Contains(fileName)) return false;
    loadFailed_ = false;
    // Set before loading starts, so the row is highlighted even when its file turns out to be
    // unreadable or has no preview.
    currentPackage_ = package;
    currentFileName_ = fileName;
    const std::optional<std::string> prefix = services_.Files->MountedName(package.get());
    // With a mount name the path is tied to this package, which matters when several packages hold
    // the same file name. Without one the plain name is used.
    const std::string fullName = prefix ? *prefix + ContentFileSystem::PackageSeparator + fileName : fileName;
    const int32_t kind = files_.KindOfExtension(MediaFileList::LowerExtension(fileName));
    // A file of the other kind is selected without a preview, and the failure label stays hidden
    // because nothing was tried.
    if (kind == 0) return false;
    try {
        switch (kind) {
        case MediaFileList::SpriteKind: {
            frames_ = spriteCache_->Get(fullName);
            state_.ItemIndex = 0;
            const auto count = static_cast<int32_t>(frames_->size());
            // Frames count from 0, so a sprite of 8 frames gets the maximum 7 and 8 ticks.
            frameSlider_->Maximum = static_cast<float>(count - 1);
            frameSlider_->TickCount = count;
            break;
        }
        case MediaFileList::ModelKind: throw ContentError(fmt::format("No model loader reads '{}'.", fullName));
        case MediaFileList::SoundKind: {
            // The music is silenced before the file is opened. If opening fails, the Stop in the
            // catch block brings the volume back.
            MuteMusic();
            // The stream is made seekable before the loaders look at it, and it is kept as a
            // member for as long as the format made from it.
            soundStream_ = MakeSoundStreamSeekable(services_.Files->Open(fullName));
            std::unique_ptr<SoundFormat> format = FindSoundFormat(services_.SoundLoaders, *soundStream_);
            if (format == nullptr) throw ContentError(fmt::format("No sound loader reads '{}'.", fullName));
            soundFormat_ = std::move(format);
            state_.CurrentSound = fullName;
            // The slider runs in samples: 2.5 seconds at 44100 samples per second give 110250.
            // FrameSliderValue uses the same unit, so the two have to change together.
            frameSlider_->Maximum = MediaPlaybackPanelDetail::FiniteOrZero(
                soundFormat_->LengthInSeconds() * static_cast<float>(soundFormat_->SampleRate()));
            frameSlider_->TickCount = 0;
            break;
        }
        case MediaFileList::VideoKind: {
            MuteMusic();
            // The control opens it through the content's loaders, which
            // refuse a video beyond the image decode limits.
            video_->Load(fullName);
            // A video the control could not open shows only as a missing decoder, so this is
            // turned into the same error path as the other kinds.
            if (video_->Video() == nullptr) throw ContentError(fmt::format("No video loader reads '{}'.", fullName));
            // Set once a decoder is known to exist; from here on the texts, the slider and the
            // transport buttons follow the video.
            state_.VideoMode = true;
            frameSlider_->Maximum = static_cast<float>(video_->Video()->FrameCount() - 1);
            break;
        }
        default: return false;
        }
    } catch (const Error& error) {
        // Nothing of a failed load stays: only the failure label shows.
        Stop();
        // Kept until the next file passes the checks at the top of LoadEntry, since Stop does not
        // clear it.
        loadFailed_ = true;
        WriteLogLine(LogChannel, fmt::format("The content browser cannot show '{}': {}", fullName, error.what()));
        return false;
    }
    return true;
}

// Brings the state back to nothing loaded without touching the music, the selected file or the
// failure flag.
void MediaPlaybackPanel::ClearPreview() {
    // The sound is stopped while the handle still exists; once the handle is reset there would be
    // nothing left to stop it with.
    if (soundHandle_ != nullptr && services_.Sounds != nullptr) services_.Sounds->StopSound(soundHandle_);
    frames_.reset();
    soundHandle_.reset();
    state_.SoundHandle.reset();
    soundFormat_.reset();
    state_.CurrentSound.reset();
    state_.ItemIndex = 0;
    // Released after the handle and the format, which were made from this stream.
    soundStream_.reset();
    if (video_ != nullptr) video_->CloseVideo();
    state_.VideoMode = false;
}

// The counterpart of a load: previews go first, then the music returns, so the two are not heard
// together.
void MediaPlaybackPanel::Stop() {
    ClearPreview();
    RestoreMusic();
}

int32_t MediaPlaybackPanel::NextIndex() {
    if (!frames_ || frames_->empty()) return state_.ItemIndex;
    const int32_t next = state_.ItemIndex + 1;
    // Wraps round: with 8 frames, index 7 is followed by 0. Without frames the index stays as it
    // is.
    state_.ItemIndex = next >= static_cast<int32_t>(frames_->size()) ? 0 : next;
    return state_.ItemIndex;
}

int32_t MediaPlaybackPanel::PreviousIndex() {
    if (!frames_ || frames_->empty()) return state_.ItemIndex;
    const int32_t previous = state_.ItemIndex - 1;
    // The reverse of NextIndex: with 8 frames, going back from 0 gives 7.
    state_.ItemIndex = previous < 0 ? static_cast<int32_t>(frames_->size()) - 1 : previous;
    return state_.ItemIndex;
}

void MediaPlaybackPanel::MuteMusic() {
    if (services_.Sounds == nullptr) return;
    const float volume = services_.Sounds->MusicVolume();
    // Music that is already silent is left alone. Otherwise a second call would save 0 over the
    // real volume, and RestoreMusic could not bring it back.
    if (volume <= 0.0f) return;
    savedMusicVolume_ = volume;
    services_.Sounds->SetMusicVolume(0.0f);
}

void MediaPlaybackPanel::RestoreMusic() {
    if (services_.Sounds != nullptr && savedMusicVolume_ > 0.0f) services_.Sounds->SetMusicVolume(savedMusicVolume_);
}

// Buttons.

void MediaPlaybackPanel::PlayClicked() { handlers_->PlayClicked(); }
void MediaPlaybackPanel::PauseClicked() { handlers_->PauseClicked(); }
// The handlers set the slider back to 0 themselves, so they are given the panel's own frame
// slider.
void MediaPlaybackPanel::StopClicked() { handlers_->StopClicked(*frameSlider_); }
bool MediaPlaybackPanel::PlayShown() const { return handlers_->PlayShown(); }
bool MediaPlaybackPanel::PauseShown() const { return handlers_->PauseShown(); }
void MediaPlaybackPanel::CloseClicked() { handlers_->CloseClicked(); }

// Does not go through the handlers' NextClicked, which acts only while the play flag is set and
// items exist. Here a paused sprite can be stepped as well.
void MediaPlaybackPanel::NextClicked() {
    if (!state_.VideoMode && frames_) NextIndex();
}

void MediaPlaybackPanel::PreviousClicked() {
    if (!state_.VideoMode && frames_) PreviousIndex();
}

// A single sprite or video frame needs no controls, while any loaded sound gets them.
bool MediaPlaybackPanel::FrameControlsShown() const {
    if (frames_ && frames_->size() >= 2) return true;
    if (state_.VideoMode && video_->Video() != nullptr && video_->Video()->FrameCount() >= 2) return true;
    return soundFormat_ != nullptr;
}

std::string MediaPlaybackPanel::FrameText() const {
    if (state_.VideoMode) {
        const std::shared_ptr<VideoDecoder>& video = video_->Video();
        if (video == nullptr) return {};
        // Videos count from 1: the first of 100 frames shows 1 and 100 around the separator.
        return fmt::format("{}{}{}", video->CurrentFrameIndex() + 1, FrameSeparator, video->FrameCount());
    }
    if (soundFormat_ != nullptr) return fmt::format("{:.3f}", soundFormat_->LengthInSeconds());
    const int32_t count = frames_ ? static_cast<int32_t>(frames_->size()) : 0;
    // Sprites show the raw index and the last index: the first of 8 frames gives 0 and 7 around
    // the separator. These are the same numbers the slider uses.
    return fmt::format("{}{}{}", state_.ItemIndex, FrameSeparator, count - 1);
}

float MediaPlaybackPanel::FrameSliderValue() const {
    if (state_.VideoMode) {
        const std::shared_ptr<VideoDecoder>& video = video_->Video();
        return video != nullptr ? static_cast<float>(video->CurrentFrameIndex()) : 0.0f;
    }
    // Seconds times the sample rate gives samples, the unit of the maximum set in LoadEntry: 1
    // second at 44100 gives 44100 of 110250 for a sound of 2.5 seconds.
    if (soundHandle_ != nullptr && soundFormat_ != nullptr)
        return soundHandle_->PositionSeconds() * static_cast<float>(soundFormat_->SampleRate());
    return static_cast<float>(state_.ItemIndex);
}

// Menus.

void MediaPlaybackPanel::ShowSourceMenu(ChoiceButtonControl& button) {
    // The leading null stands for all packages. Files, SourceDisplayName and the selection test
    // all read a null source that way.
    std::vector<std::shared_ptr<ContentPackage>> options{nullptr};
    options.insert(options.end(), sources_.begin(), sources_.end());
    const std::shared_ptr<MediaPlaybackPanel*> anchor = anchor_;
    button.ShowOptions<std::shared_ptr<ContentPackage>>(
        DropDownTemplateId, DropDownHeight, options,
        [anchor, &button](const std::shared_ptr<ContentPackage>& source, const WidgetNode& rowTemplate) {
            auto row = ListRowControl::FromTemplate(
                &rowTemplate, [anchor, source] { return *anchor != nullptr && (*anchor)->selectedSource_ == source; },
                [anchor, source, &button] {
                    if (*anchor != nullptr) (*anchor)->SelectSource(source);
                    button.RemovePanel();
                });
            // The name is worked out once per row when the menu opens, and the label callbacks
            // return this copy.
            const std::string name = *anchor != nullptr ? (*anchor)->SourceDisplayName(source.get()) : std::string();
            auto text = [name]() -> std::optional<std::string> { return name; };
            row->LabelTextSource = text;
            if (auto* label = row->GetById<TextLabelControl>(DropDownLabelId)) label->TextSource = text;
            return row;
        });
}

// The source has to be stored first, since PopulateList reads it. The running preview is left
// alone, even if its file is no longer listed.
void MediaPlaybackPanel::SelectSource(std::shared_ptr<ContentPackage> source) {
    selectedSource_ = std::move(source);
    PopulateList();
}

void MediaPlaybackPanel::ShowPaletteMenu(ChoiceButtonControl& button) {
    const std::shared_ptr<MediaPlaybackPanel*> anchor = anchor_;
    // The choice is stored by name only; the sprite preview and the button label ask for it when
    // they need it.
    MediaPlaybackHandlers::ShowChoices(
        button, DropDownTemplateId, DropDownHeight, services_.PaletteNames,
        [anchor] { return *anchor != nullptr ? (*anchor)->currentPalette_ : std::string(); },
        [anchor](const std::string& name) {
            if (*anchor != nullptr) (*anchor)->currentPalette_ = name;
        });
}

// Names are remembered per package address, because the button label asks for this text through a
// callback again and again. A null package gives the label for all sources.
std::string MediaPlaybackPanel::SourceDisplayName(const ContentPackage* package) {
    if (package == nullptr) return allSources_;
    const auto known = sourceNames_.find(package);
    if (known != sourceNames_.end()) return known->second;
    return sourceNames_[package] = MediaFileList::SourceDisplayName(*services_.Files, *package);
}

std::shared_ptr<WidgetNode> MediaPlaybackPanel::BuildTypeFilterPanel() {
    using namespace MediaPlaybackPanelDetail;
    std::shared_ptr<WidgetNode> panel;
    // A loader among the services takes the place of the registered widget, so the panel can be
    // built without the widget root.
    if (services_.LoadKindPanel) {
        panel = services_.LoadKindPanel();
    } else {
        WidgetArgs none;
        panel = WidgetRoot::Instance().LoadWidget(KindPanelId, nullptr, none);
    }
    if (panel == nullptr) throw NullReferenceError(fmt::format("{} has no kind panel.", Owner));
    WidgetNode& rowTemplate = RequiredWidget<WidgetNode>(*panel, KindTemplateId, Owner);
    // Cloned before the original is removed, so that only the copies made below appear in the
    // panel.
    const std::shared_ptr<WidgetNode> kept = rowTemplate.Clone();
    panel->RemoveChild(&rowTemplate);
    const std::shared_ptr<MediaPlaybackPanel*> anchor = anchor_;
    // Rows are stacked from the template's own position: a template at 5 with a height of 25 puts
    // the five rows at 5, 30, 55, 80 and 105.
    int32_t y = kept->Bounds.Y;
    for (const KindName& kind : KindNames) {
        std::shared_ptr<WidgetNode> copy = kept->Clone();
        auto* row = TypeCast<ClickableControl>(copy.get());
        if (row == nullptr)
            throw InvalidCastError(
                fmt::format("{}'s kind template is no {}.", Owner, ClickableControl::StaticType().Name()));
        // The flag makes each id distinct: the template's id followed by _1, _2, _4, _8 or _16.
        row->Id = fmt::format("{}_{}", KindTemplateId, kind.Flag);
        row->Bounds.Y = y;
        y += kept->Bounds.Height;
        // Copies are shown even if the template itself is marked invisible.
        row->Visible = true;
        row->LabelTextSource = [name = std::string(kind.Name)]() -> std::optional<std::string> { return name; };
        row->EmphasisCheck = [anchor, flag = kind.Flag] {
            return *anchor != nullptr && ((*anchor)->state_.CategoryMask & flag) != 0;
        };
        row->SetClickAction([anchor, flag = kind.Flag] {
            if (*anchor != nullptr) (*anchor)->ToggleKind(flag);
        });
        panel->AddChild(std::move(copy));
    }
    return panel;
}

void MediaPlaybackPanel::ToggleKind(int32_t flag) {
    // Flips one flag: 15 with the sound flag 4 becomes 11, and a second click makes it 15 again.
    // The other kinds keep their setting.
    state_.CategoryMask ^= flag;
    PopulateList();
}

// MediaPlaybackView.

void MediaPlaybackPanel::Play(const std::string& entry) {
    std::shared_ptr<ContentPackage> package;
    std::string fileName;
    // An entry that no package holds is ignored, and whatever is playing goes on.
    if (services_.Files->TryGetPackageContaining(entry, package, fileName)) LoadEntry(package, fileName);
}

std::shared_ptr<ListRowControl> MediaPlaybackPanel::BuildRow(const std::string& entry) {
    std::shared_ptr<ContentPackage> package;
    std::string fileName;
    // MakeRow in the handlers answers this null with a NullReferenceError.
    if (!services_.Files->TryGetPackageContaining(entry, package, fileName)) return nullptr;
    AddEntryRow(*list_, fileName, package, *rowTemplate_);
    // AddEntryRow appends to the list, so the new row is the last child. It already belongs to the
    // list when the caller gets it.
    return std::dynamic_pointer_cast<ListRowControl>(list_->Children().back());
}

// The row BuildRow made already plays and shows its file; its label shows
// the entry as the handlers name it.
void MediaPlaybackPanel::BindRowAction(ListRowControl& row, const std::string& entry) {
    if (auto* label = row.GetById<HintLabelControl>(RowLabelId)) BindTruncatedLabelText(*label, entry);
}

// The span looks into categoryMembers_ and is valid until PopulateList rebuilds that map, so
// callers should not keep it. A kind without files gives an empty span.
std::span<const std::string> MediaPlaybackPanel::CategoryMembers(int32_t bit) const {
    const auto found = categoryMembers_.find(bit);
    if (found == categoryMembers_.end()) return {};
    return found->second;
}

// Tells whether the filter has been asked about the entry, not whether the entry passed: a
// rejected name counts too. Rows never asked, or hidden by kind when last filtered, do not count
// unless the cache knows their name.
bool MediaPlaybackPanel::InEntryTable(const std::string& entry) const {
    if (filterCache_.Contains(entry)) return true;
    const auto row = rowIndex_.find(entry);
    return row != rowIndex_.end() && rowFilter_[row->second] != MediaPlaybackPanelDetail::NotAsked &&
           rowFilter_[row->second] != MediaFileList::KindHidden;
}

int32_t MediaPlaybackPanel::StartSound(const std::string& sound, float volume) {
    // Only the sound LoadEntry has opened can be started, as its format is the one held here. Any
    // other name, or a missing player, gives 0.
    if (soundFormat_ == nullptr || services_.Sounds == nullptr || state_.CurrentSound != sound) return 0;
    soundHandle_ = services_.Sounds->PlayStreamAtVolume(*soundFormat_, volume);
    // The number is only a token for the handlers. StopSound and SoundPosition ignore it and work
    // on soundHandle_, since the panel holds one sound at a time.
    const int32_t handle = nextHandle_++;
    return handle;
}

void MediaPlaybackPanel::StopSound(int32_t /*handle*/) {
    if (soundHandle_ != nullptr && services_.Sounds != nullptr) services_.Sounds->StopSound(soundHandle_);
}

float MediaPlaybackPanel::SoundPosition(int32_t /*handle*/) const {
    if (soundHandle_ == nullptr || soundFormat_ == nullptr) return 0.0f;
    const float length = soundFormat_->LengthInSeconds();
    // A fraction of the whole: 1.5 seconds into a sound of 6 seconds gives 0.25. A length of 0
    // gives 0 instead of a division by zero.
    return length > 0.0f ? soundHandle_->PositionSeconds() / length : 0.0f;
}

int32_t MediaPlaybackPanel::SoundLength(const std::string& sound) const {
    if (soundFormat_ == nullptr || state_.CurrentSound != sound) return 0;
    // The upper limit lies below the largest int32 value, 2147483647, so the cast from float stays
    // defined for very long sounds.
    return static_cast<int32_t>(std::clamp(soundFormat_->LengthInSeconds() * 1000.0f, 0.0f, 2.0e9f));
}

float MediaPlaybackPanel::SoundVolume() const {
    // Without a sound player the volume comes from the user's settings.
    return services_.Sounds != nullptr ? services_.Sounds->Settings().SoundVolume : CurrentSettings().Sound.SoundVolume;
}

void MediaPlaybackPanel::CloseWindow() { WidgetRoot::Instance().CloseWindow(); }

void MediaPlaybackPanel::RunOnExit() {
    if (onExit_) onExit_();
}

// Creation.

std::unique_ptr<MediaPlaybackPanel> MediaPlaybackPanel::Create(WidgetNode& widget, const std::function<void()>& onExit,
                                                               WorldRenderer* renderer) {
    using namespace MediaPlaybackPanelDetail;
    if (renderer == nullptr) throw NullReferenceError(fmt::format("{} needs the renderer of a world.", Owner));
    ContentContext* content = ApplicationCore::Content();
    if (content == nullptr) throw InvalidOperationError(fmt::format("{} needs loaded content.", Owner));
    Services services;
    services.Files = content->FileSystem();
    // Without a manifest no browser section is set here. MediaFileList accepts a null section and
    // then treats every file as the other kind.
    if (ContentManifest* manifest = content->Manifest()) services.Browser = manifest->Get<MediaBrowserSection>();
    services.SoundLoaders = content->SoundLoaders();
    services.VideoLoaders = content->FormatLoadersC();
    if (const GraphicsContent* graphics = content->Graphics()) {
        // std::function needs a callable that can be copied, so the loader is shared and not
        // uniquely owned. The callback keeps it and its sheets alive.
        auto loader = std::make_shared<BrowserSpriteLoader>(*graphics);
        services.LoadSprites = [loader](const std::string& name) { return loader->Load(name); };
    }
    SimulationWorld& world = renderer->World();
    if (const SimEntity* entity = world.WorldEntity(); entity != nullptr && entity->Descriptor() != nullptr) {
        const std::string tileset = MapTileset(world);
        for (const PaletteProviderConfig* provider : entity->Descriptor()->ConfigsOfType<PaletteProviderConfig>())
            for (std::string& name : provider->PaletteNames(tileset)) {
                // Copied here before the name is moved into PaletteNames below; the other order
                // would store an emptied name.
                if (TypeCast<SettingPaletteConfig>(provider) != nullptr) services.RemappablePalettes.push_back(name);
                // Several providers may offer the same palette. The first mention decides its
                // place in the menu, and later ones are skipped.
                if (std::find(services.PaletteNames.begin(), services.PaletteNames.end(), name) ==
                    services.PaletteNames.end())
                    services.PaletteNames.push_back(std::move(name));
            }
    }
    services.Sounds = SoundPlayer::Current();
    services.PreviewColour = CurrentSettings().Player.Colour;
    services.EngineDirectory = PlatformPaths::EngineDirectory();
    std::unique_ptr<ColourChooserService> chooser;
    if (const ColourPickerConfig* config = ColourPicker::Of(world))
        chooser = std::make_unique<BrowserColourChooser>(*config, *renderer);
    // The services carry a plain pointer while the panel takes over the chooser after
    // construction. Moving the unique_ptr does not move the object, so the pointer stays valid.
    services.Colours = chooser.get();
    auto panel = std::make_unique<MediaPlaybackPanel>(widget, onExit, std::move(services));
    panel->ownChooser_ = std::move(chooser);
    return panel;
}

const TypeInfo& MediaPlaybackPanel::StaticType() {
    // Described once, on the first call. The argument names stand in the order of Create's
    // parameters: widget, exit callback, renderer.
    static const TypeInfo& info =
        TypeInfo::Describe<MediaPlaybackPanel>("MediaPlaybackPanel")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, OnExitArgument, RendererArgument}, &MediaPlaybackPanel::Create);
    return info;
}

} // namespace Veltor::Common
