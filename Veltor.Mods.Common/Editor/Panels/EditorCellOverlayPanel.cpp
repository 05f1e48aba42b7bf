/*
 * Binds the editor's overlay widgets to the world's overlay layer and its edit history. The layer
 * holds the marks, opacity, mirroring mode, side count and angle; the widgets read these through
 * callbacks, so the panel keeps no copy that could go stale. A click on a colour or eraser row
 * goes through ArmBrush, which records the colour and makes a new brush the view's current tool.
 * The tool-changed handler then forgets that colour once the current tool is no overlay brush. The
 * two clear commands reach the marks as actions added to the history, while opacity and mirroring
 * settings change the layer directly.
 */
#include "Veltor.Mods.Common/Editor/Panels/EditorCellOverlayPanel.h"

#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/Layers/CellOverlayLayerConfig.h"
#include "Veltor.Mods.Common/Editor/Actions/ClearOverlayKeyAction.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Actions/EditorObjectAction.h"
#include "Veltor.Mods.Common/Editor/Brushes/EditorOverlayBrush.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Editor/EditorWorldViewControl.h"
#include "Veltor.Mods.Common/UI/Controls/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/Colours/ColourSwatch.h"
#include "Veltor.Mods.Common/UI/Lists/ListRowControl.h"
#include "Veltor.Mods.Common/UI/Lists/ScrollAreaControl.h"
#include "Veltor.Mods.Common/UI/Controls/SliderControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"
#include "Veltor.Mods.Common/UI/Lists/WrappingGridLayout.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

namespace {

constexpr std::string_view CellOverlayPanelName = "The editor's cell overlay panel";
// The position is the mode's number: ModeName indexes this array with it, so a new mode needs its
// key at the matching place and an entry in ModeOptions.
constexpr std::array<std::string_view, 3> MirrorModeKeys{"editor-overlay-mode-none", "editor-overlay-mode-mirror",
                                                         "editor-overlay-mode-symmetry"};

// What the callbacks of one option row share.
struct OverlayOptionRowState {
    // Not owned: the row callbacks follow this pointer on each call, so the panel has to be alive
    // whenever a row is drawn or clicked.
    EditorCellOverlayPanel* Panel;
    int32_t Value;
};

// Returns an optional because that is what the labels' text callbacks hand back; it always holds a
// value.
std::optional<std::string> OverlayNumberText(int32_t value) { return fmt::format("{}", value); }

} // namespace

// Leaves view_ and renderer_ null, so a panel made this way can serve the option rows but must not
// arm a brush or clear a colour, which both go through the view.
EditorCellOverlayPanel::EditorCellOverlayPanel(SimulationWorld& world)
    : history_(&RequireWorldEntityPart<EditHistory>(world, CellOverlayPanelName)),
      overlay_(&RequireWorldEntityPart<CellOverlayLayer>(world, CellOverlayPanelName)) {}

// Delegates first, so the object counts as constructed before this body runs: if a lookup below
// throws, the destructor still runs, and Detach finds toolHandler_ at 0 and does nothing.
EditorCellOverlayPanel::EditorCellOverlayPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer)
    : EditorCellOverlayPanel(world) {
    view_ = &EditorWorldViewControl::FindAbove(widget);
    viewHold_ = view_->weak_from_this().lock();
    renderer_ = &renderer;
    BuildColourRows(widget);
    BindControls(widget);
    // Last: a construction that fails leaves no handler behind.
    toolHandler_ = view_->ToolChanged().Add([this] { OnToolChanged(); });
}

EditorCellOverlayPanel::~EditorCellOverlayPanel() { Detach(); }

void EditorCellOverlayPanel::Dispose(bool) { Detach(); }

void EditorCellOverlayPanel::Detach() {
    // A null view means the panel was made without controls; a zero handler means it never
    // subscribed or has already let go. Resetting the handler below lets Dispose and the
    // destructor both call this.
    if (view_ == nullptr || toolHandler_ == 0) return;
    view_->ToolChanged().Remove(toolHandler_);
    toolHandler_ = 0;
}

const TypeInfo& EditorCellOverlayPanel::StaticType() {
    // A function-local static, so the type is described once, on the first call. The argument keys
    // stand in the order of Create's parameters: widget, world, renderer.
    static const TypeInfo& info =
        TypeInfo::Describe<EditorCellOverlayPanel>("EditorCellOverlayPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, WorldArgument, RendererArgument}, &EditorCellOverlayPanel::Create);
    return info;
}

std::string EditorCellOverlayPanel::ModeName(int32_t mode) {
    // Checked while still signed: a negative mode cast to size_t would become a huge index.
    if (mode < 0 || mode >= static_cast<int32_t>(MirrorModeKeys.size()))
        throw ArgumentError(fmt::format("The cell overlay has the mirroring modes 0, 1 and 2, not {}.", mode));
    return LocalizeText(MirrorModeKeys[static_cast<std::size_t>(mode)]);
}

void EditorCellOverlayPanel::OnToolChanged() {
    // Any overlay brush keeps the colour, the eraser included, so the change that ArmBrush itself
    // causes does not wipe the colour it has just stored.
    if (dynamic_cast<const EditorOverlayBrush*>(view_->CurrentTool().get()) == nullptr) selectedColour_.reset();
}

// An empty selectedColour_ alone is ambiguous, since it also means that no brush is armed; the
// type of the current tool tells the two apart.
bool EditorCellOverlayPanel::Erasing() const {
    const auto* brush = dynamic_cast<const EditorOverlayBrush*>(view_->CurrentTool().get());
    return brush != nullptr && !selectedColour_.has_value();
}

void EditorCellOverlayPanel::ArmBrush(std::optional<int32_t> colour) {
    // Set before the tool changes, so whatever reacts to the change already sees the new colour.
    // With the order swapped, it would still see the colour of the brush before.
    selectedColour_ = colour;
    view_->SetCurrentTool(std::make_shared<EditorOverlayBrush>(*view_, colour, *renderer_));
}

void EditorCellOverlayPanel::BuildColourRows(WidgetNode& widget) {
    auto& list = widget.GetByIdOrFail<ScrollAreaControl>(ColourListId);
    // The colour rows are swatches side by side.
    list.Layout = std::make_shared<WrappingGridLayout>(list);
    // Both templates are children of the list, so they are cloned before RemoveChildren empties
    // it; the clones live until the end of this method, long enough to make every row.
    const auto colourTemplate = list.GetByIdOrFail(ColourRowTemplateId).Clone();
    const auto eraserTemplate = list.GetByIdOrFail(EraserRowTemplateId).Clone();
    list.RemoveChildren();
    const std::vector<ArgbColor>& colours = overlay_->Config().Colours;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        // The row counts as selected while its index equals selectedColour_; an empty optional
        // equals no index, so with the eraser or another tool no colour row is selected.
        auto row = ListRowControl::FromTemplate(
            colourTemplate.get(), [this, index] { return selectedColour_ == index; },
            [this, index] { ArmBrush(index); });
        // The swatch looks its colour up in the layer's table on each call instead of keeping a
        // copy, so a changed table entry shows without new rows.
        if (auto* swatch = row->GetById<ColourSwatch>(SwatchId))
            swatch->SetColourSource([this, i] {
                const std::vector<ArgbColor>& table = overlay_->Config().Colours;
                // The number of rows is fixed when the panel is built, so a table that has since
                // become shorter is caught here rather than read past its end.
                if (i >= table.size())
                    throw IndexOutOfRangeError(
                        fmt::format("The overlay's colour table has no entry {} (it has {}).", i, table.size()));
                return table[i];
            });
        list.AddChild(std::move(row));
    }
    // Added after the loop, so the eraser stands behind the last colour.
    list.AddChild(ListRowControl::FromTemplate(
        eraserTemplate.get(), [this] { return Erasing(); }, [this] { ArmBrush(std::nullopt); }));
}

void EditorCellOverlayPanel::BindControls(WidgetNode& widget) {
    auto& clearColour = widget.GetByIdOrFail<ClickableControl>(ClearColourButtonId);
    // Disabled for the eraser too, which has no colour to clear.
    clearColour.IsDisabled = [this] { return !selectedColour_.has_value(); };
    clearColour.Activated = [this] { ClearColour(); };
    widget.GetByIdOrFail<ClickableControl>(ClearAllButtonId).Activated = [this] { ClearAll(); };

    auto& alpha = widget.GetByIdOrFail<SliderControl>(AlphaSliderId);
    alpha.Minimum = 1.0f;
    alpha.Maximum = 255.0f;
    alpha.TickCount = 12;
    alpha.ValueChanged.Add([this](float value) {
        // The cast drops the fraction, so 127.9 sets 127. The new value is stored first, because
        // ApplyAlpha takes no argument and works from what the layer holds.
        overlay_->SetAlpha(static_cast<int32_t>(value));
        overlay_->ApplyAlpha();
    });
    // Reads the layer back, so the slider also follows an opacity that was set elsewhere.
    alpha.ValueSource = [this] { return static_cast<float>(overlay_->Alpha()); };
    widget.GetByIdOrFail<TextLabelControl>(AlphaLabelId).TextSource = [this] {
        return OverlayNumberText(overlay_->Alpha());
    };

    auto& mode = widget.GetByIdOrFail<ChoiceButtonControl>(ModeButtonId);
    // The callback keeps a reference to the button itself, which holds because the widgets outlive
    // the panel.
    mode.PressStarted = [this, &mode](const PointerInput&) { ShowModeOptions(mode); };
    mode.LabelTextSource = [this]() -> std::optional<std::string> { return ModeName(overlay_->MirrorMode()); };

    // The controls of one mode's setting show together.
    auto mirrored = [this] { return overlay_->MirrorMode() == 1 || overlay_->MirrorMode() == 2; };
    // Mode 0 shows none of these controls, mode 1 the count button and the angle controls, mode 2
    // the count slider with its label. The count caption serves modes 1 and 2, so it has a test of
    // its own.
    auto symmetric = [this] { return overlay_->MirrorMode() == 2; };
    auto mirroredOnly = [this] { return overlay_->MirrorMode() == 1; };
    widget.GetByIdOrFail(CountCaptionId).IsVisible = mirrored;

    auto& count = widget.GetByIdOrFail<SliderControl>(CountSliderId);
    count.Minimum = 2.0f;
    count.Maximum = static_cast<float>(CellOverlayLayer::MaxSideCount);
    count.TickCount = 7;
    count.IsVisible = symmetric;
    // Slider and button write the same SideCount; only the mode decides which of them is visible.
    count.ValueChanged.Add([this](float value) { overlay_->SideCount = static_cast<int32_t>(value); });
    count.ValueSource = [this] { return static_cast<float>(overlay_->SideCount); };
    auto& countLabel = widget.GetByIdOrFail<TextLabelControl>(CountLabelId);
    countLabel.IsVisible = symmetric;
    countLabel.TextSource = [this] { return OverlayNumberText(overlay_->SideCount); };
    auto& countButton = widget.GetByIdOrFail<ChoiceButtonControl>(CountButtonId);
    countButton.PressStarted = [this, &countButton](const PointerInput&) { ShowAxisOptions(countButton); };
    countButton.IsVisible = mirroredOnly;
    countButton.LabelTextSource = [this] { return OverlayNumberText(overlay_->SideCount); };

    widget.GetByIdOrFail(AngleCaptionId).IsVisible = mirroredOnly;
    auto& angle = widget.GetByIdOrFail<SliderControl>(AngleSliderId);
    angle.Minimum = 0.0f;
    angle.Maximum = 11.0f;
    angle.TickCount = 12;
    angle.IsVisible = mirroredOnly;
    // The slider holds steps, the layer degrees: position 3 stores 3 * 15 = 45, and 45 / 15 puts
    // the slider back at 3. The last position, 11, gives 165. The cast comes before the
    // multiplication, so the angle is always a multiple of AngleStep.
    angle.ValueChanged.Add([this](float value) { overlay_->AxisAngle = static_cast<int32_t>(value) * AngleStep; });
    angle.ValueSource = [this] { return static_cast<float>(overlay_->AxisAngle / AngleStep); };
    auto& angleLabel = widget.GetByIdOrFail<TextLabelControl>(AngleLabelId);
    angleLabel.IsVisible = mirroredOnly;
    angleLabel.TextSource = [this] { return OverlayNumberText(overlay_->AxisAngle); };
}

void EditorCellOverlayPanel::ClearColour() {
    // The colour is taken from the brush in use, not from selectedColour_; another tool or the
    // eraser, whose value is empty, ends the call here.
    const auto* brush = dynamic_cast<const EditorOverlayBrush*>(view_->CurrentTool().get());
    if (brush == nullptr || !brush->Value()) return;
    const int32_t colour = *brush->Value();
    const auto* cells = overlay_->TypeCells().Find(colour);
    // A colour may have no entry or an entry without cells. Both return before the history is
    // touched, so no edit that changes nothing is recorded.
    if (cells == nullptr || cells->Empty()) return;
    history_->Add(std::make_shared<ClearOverlayKeyAction>(*overlay_, colour));
}

void EditorCellOverlayPanel::ClearAll() {
    bool any = false;
    // Entries can be empty, so a table with entries does not yet prove that there are marks; one
    // entry with cells is enough.
    for (const auto& [type, cells] : overlay_->TypeCells()) any = any || !cells.Empty();
    if (!any) return;
    history_->Add(std::make_shared<EditorObjectAction>(*overlay_));
}

void EditorCellOverlayPanel::ShowModeOptions(ChoiceButtonControl& button) {
    // Copies the constant array into the vector that is passed to ShowOptions, which calls
    // SetupModeItem to turn a value into a row.
    const std::vector<int32_t> options(ModeOptions.begin(), ModeOptions.end());
    button.ShowOptions<int32_t>(
        OptionListTemplateId, OptionListHeight, options,
        [this](const int32_t& value, const WidgetNode& rowTemplate) { return SetupModeItem(value, rowTemplate); });
}

void EditorCellOverlayPanel::ShowAxisOptions(ChoiceButtonControl& button) {
    const std::vector<int32_t> options(AxisOptions.begin(), AxisOptions.end());
    button.ShowOptions<int32_t>(
        OptionListTemplateId, OptionListHeight, options,
        [this](const int32_t& value, const WidgetNode& rowTemplate) { return SetupAxisItem(value, rowTemplate); });
}

std::shared_ptr<WidgetNode> EditorCellOverlayPanel::SetupModeItem(int32_t mode, const WidgetNode& rowTemplate) {
    // The three callbacks of the row share this one state, which lives until the last of them is
    // gone.
    auto state = std::make_shared<OverlayOptionRowState>(OverlayOptionRowState{this, mode});
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [state] { return state->Panel->Overlay().MirrorMode() == state->Value; },
        [state] { state->Panel->Overlay().SetMode(state->Value); });
    row->GetByIdOrFail<TextLabelControl>(RowLabelId).TextSource = [state]() -> std::optional<std::string> {
        return ModeName(state->Value);
    };
    return row;
}

std::shared_ptr<WidgetNode> EditorCellOverlayPanel::SetupAxisItem(int32_t value, const WidgetNode& rowTemplate) {
    auto state = std::make_shared<OverlayOptionRowState>(OverlayOptionRowState{this, value});
    // The row is current only on an exact match: with a side count of 3, neither the row for 2 nor
    // the one for 4 is marked.
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [state] { return state->Panel->Overlay().SideCount == state->Value; },
        [state] { state->Panel->Overlay().SideCount = state->Value; });
    row->GetByIdOrFail<TextLabelControl>(RowLabelId).TextSource = [state]() -> std::optional<std::string> {
        return OverlayNumberText(state->Value);
    };
    return row;
}

} // namespace Veltor::Common
