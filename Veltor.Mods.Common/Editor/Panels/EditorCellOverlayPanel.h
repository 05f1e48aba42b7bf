#pragma once

// The map editor's panel of coloured cell marks: a row per marker colour
// of the layer that arms the overlay brush of that colour and an eraser
// row, buttons that clear the brush's colour or every mark (each one
// undoable edit), the layer's opacity slider, and its mirroring mode with
// the side count and axis angle.
//
// A widget logic: layouts make it with the window's "world" and
// "worldRenderer" arguments. Game thread only. The world, the renderer and
// the panel's widgets must outlive the panel, and the panel its rows; it
// follows the view's tool changes until it is disposed or destroyed.

#include "Veltor.Game/Services/WidgetLogic.h"
#include "Veltor.Game/Support/Event.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class CellOverlayLayer;
class ChoiceButtonControl;
class EditHistory;
class EditorWorldViewControl;

class EditorCellOverlayPanel final : public WidgetLogic {
public:
    static constexpr std::string_view WorldArgument = "world";
    static constexpr std::string_view RendererArgument = "worldRenderer";
    static constexpr std::string_view OptionListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view RowLabelId = "LABEL";
    static constexpr std::array<int32_t, 3> ModeOptions{0, 1, 2};
    static constexpr std::array<int32_t, 2> AxisOptions{2, 4};
    static constexpr int32_t OptionListHeight = 150;

    // The panel's controls. The colour list is a scroll area whose rows the
    // panel lays out in a wrapping grid.
    static constexpr std::string_view ColourListId = "MARKER_LIST";
    static constexpr std::string_view ColourRowTemplateId = "MARKER_TEMPLATE";
    static constexpr std::string_view EraserRowTemplateId = "ERASER_TEMPLATE";
    // The colour swatch of a colour row (a ColourSwatch; a row may have
    // none).
    static constexpr std::string_view SwatchId = "COLOR";
    static constexpr std::string_view ClearColourButtonId = "CLEAR_CURRENT_BUTTON";
    static constexpr std::string_view ClearAllButtonId = "CLEAR_ALL_BUTTON";
    static constexpr std::string_view AlphaSliderId = "ALPHA_SLIDER";
    static constexpr std::string_view AlphaLabelId = "ALPHA_VALUE";
    static constexpr std::string_view ModeButtonId = "MODE_DROPDOWN";
    static constexpr std::string_view CountCaptionId = "AXIS_CAPTION";
    static constexpr std::string_view CountSliderId = "AXIS_SLIDER";
    static constexpr std::string_view CountLabelId = "AXIS_VALUE";
    static constexpr std::string_view CountButtonId = "AXIS_DROPDOWN";
    static constexpr std::string_view AngleCaptionId = "ANGLE_CAPTION";
    static constexpr std::string_view AngleSliderId = "ANGLE_SLIDER";
    static constexpr std::string_view AngleLabelId = "ANGLE_VALUE";
    // The axis angle moves in steps of this many degrees.
    static constexpr int32_t AngleStep = 15;

    // The panel over its widget: builds the colour rows and binds the
    // controls. The lookup's error for a missing view or control;
    // NullReferenceError when the world's own entity has no edit history or
    // no overlay layer.
    EditorCellOverlayPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer);
    // Only the option rows, without controls.
    explicit EditorCellOverlayPanel(SimulationWorld& world);
    ~EditorCellOverlayPanel() override;
    EditorCellOverlayPanel(const EditorCellOverlayPanel&) = delete;
    EditorCellOverlayPanel& operator=(const EditorCellOverlayPanel&) = delete;

    static std::unique_ptr<EditorCellOverlayPanel> Create(WidgetNode& widget, SimulationWorld& world,
                                                          WorldRenderer& renderer) {
        return std::make_unique<EditorCellOverlayPanel>(widget, world, renderer);
    }

    EditHistory& History() const noexcept { return *history_; }
    CellOverlayLayer& Overlay() const noexcept { return *overlay_; }
    // The colour the armed brush paints; none for the eraser or no brush.
    const std::optional<int32_t>& SelectedColour() const noexcept { return selectedColour_; }

    // Opens the mirroring modes under the button.
    void ShowModeOptions(ChoiceButtonControl& button);
    // Opens the side counts under the button.
    void ShowAxisOptions(ChoiceButtonControl& button);
    // Visible clones of the row template for the mode or the count; the
    // lookup's error when the row has no label.
    std::shared_ptr<WidgetNode> SetupModeItem(int32_t mode, const WidgetNode& rowTemplate);
    std::shared_ptr<WidgetNode> SetupAxisItem(int32_t value, const WidgetNode& rowTemplate);

    // Arms the overlay brush of the colour (none: the eraser).
    void ArmBrush(std::optional<int32_t> colour);
    // Clears every mark of the armed brush's colour as one edit; nothing
    // without marks of it or without a colour brush.
    void ClearColour();
    // Clears every mark as one edit; nothing without marks.
    void ClearAll();

    // The shown name of a mirroring mode; ArgumentError for another value.
    static std::string ModeName(int32_t mode);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Dispose(bool disposing) override;

private:
    // Lets go of the view; nothing the second time.
    void Detach();
    void OnToolChanged();
    void BuildColourRows(WidgetNode& widget);
    void BindControls(WidgetNode& widget);
    bool Erasing() const;

    EditHistory* history_;
    CellOverlayLayer* overlay_;
    EditorWorldViewControl* view_ = nullptr;
    WorldRenderer* renderer_ = nullptr;
    std::optional<int32_t> selectedColour_;
    EventHandlerId toolHandler_ = 0;
    // The view, kept for as long as the panel lets go of its events: a
    // layout's widgets may go in any order (a window whose load failed).
    std::shared_ptr<WidgetNode> viewHold_;
};

} // namespace Veltor::Common
