#pragma once

// The logic of the colour chooser drop-down: a mixer tab with a
// saturation/value field and a hue slider, and a palette tab with a grid of
// the rules' preset colours and a grid of the player's stored colours. A
// random button and a store button complete it. Every change is reported
// to the opener as an ARGB colour.
//
// The tab last used is open again the next time a chooser opens (shared by
// every chooser of the run, never saved). Storing puts the field's colour
// first among the stored colours, keeps as many as the custom grid has
// swatches and saves the settings; stored while the mixer is open, the
// palette tab button lights up for HighlightTicks ticks.
//
// A missing field, slider, tab container, tab button, grid or template is
// a NullReferenceError; a swatch template that does not copy as exactly a
// ColourBlockControl is an InvalidCastError; a grid size of the layout that
// is no integer is a FormatError (BadGridSizeText and the value). A preset
// list shorter than the preset grid leaves those swatches out.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Mods.Common/UI/Colours/ColourChoiceView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Veltor {
class PlayerSettings;
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class ColourChoiceHandlers;
class EntityPreviewWidget;

class ColourChoicePanel final : public WidgetLogic, public ColourChoiceView {
public:
    static constexpr std::string_view FieldId = "HSV_FIELD";
    static constexpr std::string_view HueSliderId = "HUE_SLIDER";
    static constexpr std::string_view RandomButtonId = "RANDOM_BUTTON";
    static constexpr std::string_view StoreButtonId = "STORE_BUTTON";
    static constexpr std::string_view MixerContainerId = "MIXER_TAB";
    static constexpr std::string_view MixerTabButtonId = "MIXER_TAB_BUTTON";
    static constexpr std::string_view PaletteContainerId = "PALETTE_TAB";
    static constexpr std::string_view PaletteTabButtonId = "PALETTE_TAB_BUTTON";
    static constexpr std::string_view PresetGridId = "PRESET_AREA";
    static constexpr std::string_view PresetTemplateId = "PRESET_COLOR";
    static constexpr std::string_view CustomGridId = "CUSTOM_AREA";
    static constexpr std::string_view CustomTemplateId = "CUSTOM_COLOR";
    // The preview the opener sets up, when the chooser has one.
    static constexpr std::string_view PreviewId = "PREVIEW";
    // The layout's grid sizes, read in this order.
    static constexpr std::string_view ColumnsValue = "PaletteColumns";
    static constexpr std::string_view PresetRowsValue = "PalettePresetRows";
    static constexpr std::string_view CustomRowsValue = "PaletteCustomRows";
    static constexpr std::string_view BadGridSizeText = "Invalid palette grid size: ";
    static constexpr int32_t DefaultColumns = 8;
    static constexpr int32_t DefaultPresetRows = 2;
    static constexpr int32_t DefaultCustomRows = 1;
    static constexpr int32_t HighlightTicks = 4;

    using ChangeCallback = std::function<void(ArgbColor)>;
    using ReadyCallback = std::function<void(WidgetNode&)>;

    // `contextColours` are the colours the chosen one must keep apart from;
    // `ruleColours` the further list the random pick is given.
    ColourChoicePanel(WidgetNode& widget, const ColourPickerConfig& rules, std::vector<ArgbColor> contextColours,
                      std::vector<ArgbColor> ruleColours, ArgbColor initialColour, ChangeCallback onChange,
                      ReadyCallback onReady, const WidgetLogicSettings* namedValues);
    ~ColourChoicePanel() override;
    ColourChoicePanel(const ColourChoicePanel&) = delete;
    ColourChoicePanel& operator=(const ColourChoicePanel&) = delete;

    // The chooser's window arguments (ColourPickerConfig's): the rules of
    // the world (NullReferenceError without a world or rules); the preview
    // setup runs on the PreviewId child when it has one.
    static std::unique_ptr<ColourChoicePanel> Create(WidgetNode& widget, SimulationWorld* world,
                                                     ArgbColor initialColour,
                                                     const std::function<void(ArgbColor)>& onChange,
                                                     const std::function<void(EntityPreviewWidget&)>& onSetupPreview,
                                                     const std::shared_ptr<const WidgetLogicSettings>& logicSettings);

    void Tick() override;
    int32_t HighlightCountdown() const noexcept { return highlightCountdown_; }
    int32_t Columns() const noexcept { return columns_; }
    int32_t CustomRows() const noexcept { return customRows_; }

    // The field takes the colour and the slider its hue.
    void ApplyColour(ArgbColor colour);
    // The store button's click.
    void StoreColour();

    // The colour first, then the stored ones that differ from it, at most
    // `limit` of them.
    static std::vector<ArgbColor> StoredWith(ArgbColor colour, std::span<const ArgbColor> stored, int64_t limit);
    // The named value as an integer, `fallback` when absent; FormatError
    // (BadGridSizeText and the text) when it is no integer.
    static int32_t GridSize(const WidgetLogicSettings* values, std::string_view key, int32_t fallback);
    static bool PaletteTabOpen() noexcept;
    static void SetPaletteTabOpen(bool open) noexcept;

    // ColourChoiceView.
    ColourFieldControl& ColourField() override { return *field_; }
    SliderControl& HueSlider() override { return *slider_; }
    void ReportColour(ArgbColor colour) override;
    const ColourPickerConfig& ColourRules() const override { return rules_; }
    std::span<const ArgbColor> ForbiddenColours() const override { return contextColours_; }
    ColourFieldRanges FieldRanges() const override { return ranges_; }
    int32_t RandomColumns() const override { return columns_; }
    int32_t RandomRows() const override { return customRows_; }
    // The chooser has no mode widget.
    void SwitchMode(int32_t mode) override { (void)mode; }
    PlayerSettings& Settings() override;
    void SaveSettings() override;
    // The chooser opens no further panel.
    void OpenPanelWithCallback(ClickableControl& caller, int32_t first, int32_t second, int32_t third,
                               std::function<void()> onExit) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void Build(WidgetNode& widget, ArgbColor initialColour, const ReadyCallback& onReady,
               const WidgetLogicSettings* namedValues);
    void BuildGrid(WidgetNode& widget, std::string_view gridId, std::string_view templateId, int32_t rows, bool custom);

    const ColourPickerConfig& rules_;
    std::vector<ArgbColor> contextColours_;
    std::vector<ArgbColor> ruleColours_;
    ChangeCallback onChange_;
    ColourFieldControl* field_ = nullptr;
    SliderControl* slider_ = nullptr;
    ColourFieldRanges ranges_;
    int32_t columns_ = DefaultColumns;
    int32_t customRows_ = DefaultCustomRows;
    int32_t highlightCountdown_ = 0;
    std::unique_ptr<ColourChoiceHandlers> handlers_;
    // Cleared when the panel goes: the controls' callbacks outlive it.
    std::shared_ptr<ColourChoicePanel*> anchor_;
};

} // namespace Veltor::Common
