/*
 * Turns a widget tree into a working colour chooser and carries each chosen colour to the opener.
 * Swatch clicks and the random button go through ApplyColour, which sets the field and then the
 * slider; their change events run the handlers, and those come back through ReportColour to the
 * opener's callback. Storing takes the other direction: the field's colour goes into the player's
 * saved colours, which the custom swatches read live from the settings. Callbacks left on the
 * controls reach the panel through the shared anchor and do nothing once it holds null. Which tab
 * is open is one process-wide flag, not a member of the panel.
 */
#include "Veltor.Mods.Common/UI/Colours/ColourChoicePanel.h"

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Primitives/ProcessRandom.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Settings/PlayerSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Values/LastResultCache.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/ColourBlockControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourChoiceHandlers.h"
#include "Veltor.Mods.Common/UI/Colours/ColourFieldControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPicker.h"
#include "Veltor.Mods.Common/UI/Colours/ColourPickerConfig.h"
#include "Veltor.Mods.Common/UI/Previews/EntityPreviewWidget.h"
#include "Veltor.Mods.Common/UI/RequiredWidget.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Veltor::Common {

namespace ColourChoicePanelDetail {

constexpr std::string_view Owner = "The colour chooser";

// False shows the mixer, which is also the state at the start of the run. It is handed out by
// reference so that the tab buttons, the visibility checks and SetPaletteTabOpen all work on the
// same flag.
bool& SharedPaletteTab() noexcept {
    static bool palette = false;
    return palette;
}

} // namespace ColourChoicePanelDetail

// The rules are kept by reference and must outlive the panel, while both colour lists are moved
// in. The handlers get *this before the panel is complete, which works because their constructor
// only stores the reference. Handlers and anchor must both exist before Build, whose first events
// already use them.
ColourChoicePanel::ColourChoicePanel(WidgetNode& widget, const ColourPickerConfig& rules,
                                     std::vector<ArgbColor> contextColours, std::vector<ArgbColor> ruleColours,
                                     ArgbColor initialColour, ChangeCallback onChange, ReadyCallback onReady,
                                     const WidgetLogicSettings* namedValues)
    : rules_(rules), contextColours_(std::move(contextColours)), ruleColours_(std::move(ruleColours)),
      onChange_(std::move(onChange)), handlers_(std::make_unique<ColourChoiceHandlers>(*this)),
      anchor_(std::make_shared<ColourChoicePanel*>(this)) {
    // A constructor that throws never has its destructor run, so the anchor has to be cleared here
    // as well.
    try {
        Build(widget, initialColour, onReady, namedValues);
    } catch (...) {
        // The controls keep their callbacks: they must find no panel.
        *anchor_ = nullptr;
        throw;
    }
}

// The order matters: ranges, then listeners, then the initial colour, then tabs and grids, and
// onReady last. An exception from any step, onReady included, passes through the constructor's
// catch.
void ColourChoicePanel::Build(WidgetNode& widget, ArgbColor initialColour, const ReadyCallback& onReady,
                              const WidgetLogicSettings* namedValues) {
    using namespace ColourChoicePanelDetail;
    field_ = &RequiredWidget<ColourFieldControl>(widget, FieldId, Owner);
    slider_ = &RequiredWidget<SliderControl>(widget, HueSliderId, Owner);
    const auto [sMin, sMax] = rules_.SaturationLimits();
    const auto [vMin, vMax] = rules_.ValueLimits();
    ranges_ = {sMin, sMax, vMin, vMax};

    // Paints the square for hue 0 and sets the limits before a colour arrives, because SetColour
    // holds saturation and value to whatever limits the field has at that moment.
    field_->SetRanges(true, 0.0f, sMin, sMax, vMin, vMax);
    field_->Changed.Add([anchor = anchor_] {
        if (*anchor != nullptr) (*anchor)->handlers_->FieldChanged();
    });
    // The listener is already attached, so a colour that differs from the field's state is
    // reported from here, before the rest of the panel is built.
    field_->SetColour(initialColour);
    slider_->ValueChanged.Add([anchor = anchor_](float hue) {
        if (*anchor != nullptr) (*anchor)->handlers_->HueChanged(hue);
    });
    slider_->SetValue(initialColour.ToAhsv().H);

    // This button is optional, unlike the controls fetched with RequiredWidget. The pick takes the
    // same way through ApplyColour as a swatch click.
    if (auto* random = widget.GetById<ClickableControl>(RandomButtonId))
        random->SetClickAction([anchor = anchor_] {
            ColourChoicePanel* panel = *anchor;
            if (panel == nullptr) return;
            panel->ApplyColour(
                panel->rules_.RandomValidColour(ProcessRandom(), panel->contextColours_, panel->ruleColours_));
        });

    // SetColour raises nothing when the field already has this colour, so the opener is told
    // directly. It gets the colour as passed in, not as held to the field's limits.
    if (onChange_) onChange_(initialColour);

    // The two containers test the same flag in opposite senses, so their checks never both hold.
    // The tab buttons only write the flag. The emphasis checks capture the containers by
    // reference, so the containers must live as long as the buttons can be asked.
    WidgetNode& mixer = RequiredWidget<WidgetNode>(widget, MixerContainerId, Owner);
    mixer.IsVisible = [] { return !SharedPaletteTab(); };
    auto& mixerTab = RequiredWidget<ClickableControl>(widget, MixerTabButtonId, Owner);
    mixerTab.SetClickAction([] { SharedPaletteTab() = false; });
    mixerTab.EmphasisCheck = [&mixer] { return mixer.IsShown(); };
    WidgetNode& palette = RequiredWidget<WidgetNode>(widget, PaletteContainerId, Owner);
    palette.IsVisible = [] { return SharedPaletteTab(); };
    auto& paletteTab = RequiredWidget<ClickableControl>(widget, PaletteTabButtonId, Owner);
    paletteTab.SetClickAction([] { SharedPaletteTab() = true; });
    // The countdown that StoreColour starts lights this button even while the palette is hidden.
    paletteTab.EmphasisCheck = [&palette, anchor = anchor_] {
        return palette.IsShown() || (*anchor != nullptr && (*anchor)->highlightCountdown_ > 0);
    };

    // All three sizes are read before either grid is touched, so a malformed one throws while both
    // templates are still in place. BuildGrid also needs columns_ to be set.
    columns_ = GridSize(namedValues, ColumnsValue, DefaultColumns);
    const int32_t presetRows = GridSize(namedValues, PresetRowsValue, DefaultPresetRows);
    customRows_ = GridSize(namedValues, CustomRowsValue, DefaultCustomRows);
    BuildGrid(widget, PresetGridId, PresetTemplateId, presetRows, false);
    BuildGrid(widget, CustomGridId, CustomTemplateId, customRows_, true);

    if (auto* store = widget.GetById<ClickableControl>(StoreButtonId))
        store->SetClickAction([anchor = anchor_] {
            if (*anchor != nullptr) (*anchor)->StoreColour();
        });

    // Runs after everything else, so the callback sees the finished grids.
    if (onReady) onReady(widget);
}

ColourChoicePanel::~ColourChoicePanel() { *anchor_ = nullptr; }

// Replaces the template child with copies laid out row by row, each offset by the template's width
// and height. Preset swatches hold a fixed colour; custom ones look theirs up by index whenever
// asked, so a newly stored colour appears without rebuilding the grid.
void ColourChoicePanel::BuildGrid(WidgetNode& widget, std::string_view gridId, std::string_view templateId,
                                  int32_t rows, bool custom) {
    using namespace ColourChoicePanelDetail;
    WidgetNode& grid = RequiredWidget<WidgetNode>(widget, gridId, Owner);
    WidgetNode& swatchTemplate = RequiredWidget<WidgetNode>(grid, templateId, Owner);
    // The template stays alive while its copies are made.
    const std::shared_ptr<WidgetNode> kept = swatchTemplate.Clone();
    grid.RemoveChild(&swatchTemplate);
    const int32_t width = kept->Bounds.Width;
    const int32_t height = kept->Bounds.Height;
    const std::vector<ArgbColor>& presets = rules_.Presets();
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns_; ++j) {
            // With 8 columns, row 1 and column 3 give index 11. The 64-bit arithmetic keeps large
            // layout sizes from overflowing.
            const int64_t index = int64_t{j} + int64_t{i} * columns_;
            // With 10 presets and a grid of 2 rows by 8, the last six cells are left out. Custom
            // cells are made regardless, since the saved list can grow while the chooser is open.
            if (!custom && index >= static_cast<int64_t>(presets.size())) continue;
            std::shared_ptr<WidgetNode> clone = kept->Clone();
            auto* swatch = TypeCast<ColourBlockControl>(clone.get());
            if (swatch == nullptr)
                throw InvalidCastError(fmt::format("{}'s swatch template '{}' is no {}.", Owner, templateId,
                                                   ColourBlockControl::StaticType().Name()));
            swatch->Bounds.X = static_cast<int32_t>(int64_t{j} * width);
            swatch->Bounds.Y = static_cast<int32_t>(int64_t{i} * height);
            const auto at = static_cast<std::size_t>(index);
            if (custom) {
                // Each custom swatch has its own cache, keyed by the stored ARGB value.
                // MakeValidColour is handed the random generator, so asking it afresh for each
                // draw need not give the same colour twice.
                auto valid =
                    std::make_shared<LastResultCache<uint32_t, ArgbColor>>([anchor = anchor_](const uint32_t& stored) {
                        ColourChoicePanel* panel = *anchor;
                        if (panel == nullptr) return ArgbColor(stored);
                        return panel->rules_.MakeValidColour(ArgbColor(stored), ProcessRandom(), panel->contextColours_,
                                                             {});
                    });
                // The pointer leads into the live settings vector, which StoreColour replaces, so
                // it is fetched anew for each use and must not be kept.
                const auto stored = [at]() -> const ArgbColor* {
                    const std::vector<ArgbColor>& saved = CurrentSettings().Player.SavedColours;
                    return at < saved.size() ? &saved[at] : nullptr;
                };
                swatch->ColourSource = [stored, valid] {
                    const ArgbColor* colour = stored();
                    return colour != nullptr ? valid->Get(colour->Argb) : ArgbColor(0u);
                };
                swatch->IsVisible = [stored] { return stored() != nullptr; };
            } else {
                const ArgbColor colour = presets[at];
                swatch->ColourSource = [colour] { return colour; };
                swatch->IsVisible = [] { return true; };
            }
            // The callback is stored in the swatch itself, so it holds a plain pointer; a shared
            // one would form a cycle and keep the swatch alive.
            swatch->Pressed = [anchor = anchor_, swatch](const PointerInput&) {
                if (*anchor != nullptr) (*anchor)->ApplyColour(swatch->CurrentColour());
            };
            grid.AddChild(std::move(clone));
        }
    }
}

void ColourChoicePanel::Tick() {
    if (highlightCountdown_ > 0) --highlightCountdown_;
}

// The field goes first because a hue change keeps the field's saturation and value. With the
// slider first, the opener would briefly hear the new hue mixed with the old saturation and value.
void ColourChoicePanel::ApplyColour(ArgbColor colour) {
    field_->SetColour(colour);
    slider_->SetValue(colour.ToAhsv().H);
}

// StoredWith builds a separate list before the assignment, so reading the saved colours while
// replacing them is sound. The default layout keeps 1 * 8 = 8 colours. Storing again during the
// highlight restarts the countdown at its full length.
void ColourChoicePanel::StoreColour() {
    PlayerSettings& player = Settings();
    player.SavedColours = StoredWith(field_->GetColour(), player.SavedColours, int64_t{customRows_} * columns_);
    SaveSettings();
    if (!PaletteTabOpen()) highlightCountdown_ = HighlightTicks;
}

// Storing B over A, B, C with a limit of 2 gives B, A: the old B is skipped and C falls off the
// end. Only copies of the new colour are removed, not other repeats.
std::vector<ArgbColor> ColourChoicePanel::StoredWith(ArgbColor colour, std::span<const ArgbColor> stored,
                                                     int64_t limit) {
    std::vector<ArgbColor> result{colour};
    for (const ArgbColor c : stored)
        if (c.Argb != colour.Argb) result.push_back(c);
    // A limit of zero or less yields an empty list, dropping even the new colour. The upper bound
    // means resize only ever shortens the list.
    const auto keep = static_cast<std::size_t>(std::clamp<int64_t>(limit, 0, static_cast<int64_t>(result.size())));
    result.resize(keep);
    return result;
}

// Missing settings or a missing key fall back, but a value that is present and unreadable throws.
// Zero and negative numbers are returned as they are; the loops in BuildGrid then add no swatches.
int32_t ColourChoicePanel::GridSize(const WidgetLogicSettings* values, std::string_view key, int32_t fallback) {
    if (values == nullptr) return fallback;
    const TextNode* node = values->Find(std::string(key));
    if (node == nullptr) return fallback;
    const std::string_view text = node->Value().View();
    int32_t value = 0;
    if (!InvariantText::TryParseInt32(text, value)) throw FormatError(fmt::format("{}{}", BadGridSizeText, text));
    return value;
}

bool ColourChoicePanel::PaletteTabOpen() noexcept { return ColourChoicePanelDetail::SharedPaletteTab(); }
void ColourChoicePanel::SetPaletteTabOpen(bool open) noexcept { ColourChoicePanelDetail::SharedPaletteTab() = open; }

void ColourChoicePanel::ReportColour(ArgbColor colour) {
    if (onChange_) onChange_(colour);
}

// A reference to the live settings, not a copy, so what StoreColour changes through it is what
// SaveSettings writes.
PlayerSettings& ColourChoicePanel::Settings() { return CurrentSettings().Player; }
void ColourChoicePanel::SaveSettings() { CurrentSettings().Save(); }

// onExit is dropped without being run, so nothing may wait for it here.
void ColourChoicePanel::OpenPanelWithCallback(ClickableControl& caller, int32_t first, int32_t second, int32_t third,
                                              std::function<void()> onExit) {
    (void)caller;
    (void)first;
    (void)second;
    (void)third;
    (void)onExit;
}

std::unique_ptr<ColourChoicePanel>
ColourChoicePanel::Create(WidgetNode& widget, SimulationWorld* world, ArgbColor initialColour,
                          const std::function<void(ArgbColor)>& onChange,
                          const std::function<void(EntityPreviewWidget&)>& onSetupPreview,
                          const std::shared_ptr<const WidgetLogicSettings>& logicSettings) {
    // The settings window opens the chooser outside any shown world: the
    // rules come from the world it is given, never from a renderer.
    if (world == nullptr) throw NullReferenceError("The colour chooser needs the world whose colour rules it follows.");
    const ColourPickerConfig* rules = ColourPicker::Of(*world);
    if (rules == nullptr) throw NullReferenceError("The colour chooser's world has no colour rules.");
    // Stays empty without a setup callback, which Build checks for. The lambda copies the
    // callback, so it does not depend on the caller's reference.
    ReadyCallback ready;
    if (onSetupPreview)
        ready = [onSetupPreview](WidgetNode& panel) {
            if (auto* preview = TypeCast<EntityPreviewWidget>(panel.GetById(PreviewId))) onSetupPreview(*preview);
        };
    // Both colour lists are empty, so a chooser made this way has no colours to keep apart from.
    // The layout settings are passed as a plain pointer because they are read only during
    // construction.
    return std::make_unique<ColourChoicePanel>(widget, *rules, std::vector<ArgbColor>{}, std::vector<ArgbColor>{},
                                               initialColour, onChange, std::move(ready), logicSettings.get());
}

// The argument keys stand in the order of Create's parameters and must change together with them.
const TypeInfo& ColourChoicePanel::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ColourChoicePanel>("ColourChoicePanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, ColourPickerConfig::WorldArgument,
                          ColourPickerConfig::InitialColourArgument, ColourPickerConfig::ChangeArgument,
                          ColourPickerConfig::PreviewSetupArgument, WidgetArgKeys::LogicSettings},
                         &ColourChoicePanel::Create);
    return info;
}

} // namespace Veltor::Common
