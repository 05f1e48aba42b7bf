#pragma once

// The map editor's panel of coloured cell marks. So far it offers the
// layer's allowed side counts as a drop-down list: a row per count, shown
// as selected while the layer uses it, that makes the layer use it.
//
// Game thread only. The world must outlive the panel, and the panel its
// rows.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
} // namespace Veltor

namespace Veltor::Common {

class CellOverlayLayer;
class ChoiceButtonControl;
class EditHistory;

class EditorCellOverlayPanel {
public:
    static constexpr std::string_view OptionListTemplateId = "LABEL_DROPDOWN_TEMPLATE";
    static constexpr std::string_view RowLabelId = "LABEL";
    static constexpr std::array<int32_t, 2> AxisOptions{2, 4};
    static constexpr int32_t OptionListHeight = 150;

    // NullReferenceError when the world's own entity has no edit history
    // or no overlay layer.
    explicit EditorCellOverlayPanel(SimulationWorld& world);

    EditHistory& History() const noexcept { return *history_; }
    CellOverlayLayer& Overlay() const noexcept { return *overlay_; }

    // Opens the side counts under the button.
    void ShowAxisOptions(ChoiceButtonControl& button);
    // A visible clone of the row template for the count; the lookup's
    // error when the row has no label.
    std::shared_ptr<WidgetNode> SetupAxisItem(int32_t value, const WidgetNode& rowTemplate);

private:
    EditHistory* history_;
    CellOverlayLayer* overlay_;
};

} // namespace Veltor::Common
