/*
 * Builds a drop-down whose rows read and write one shared value, the overlay layer's SideCount.
 * Opening the list hands over a callback that turns each option into a row. Nothing is cached in
 * the panel, so rows and layer can't disagree.
 */
#include "Veltor.Mods.Common/Editor/EditorCellOverlayPanel.h"

#include "Veltor.Mods.Common/Editor/CellOverlayLayer.h"
#include "Veltor.Mods.Common/Editor/EditHistory.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/UI/ChoiceButtonControl.h"
#include "Veltor.Mods.Common/UI/ListRowControl.h"
#include "Veltor.Mods.Common/UI/TextLabelControl.h"

#include <fmt/format.h>

#include <vector>

namespace Veltor::Common {

namespace {

constexpr std::string_view CellOverlayPanelName = "The editor's cell overlay panel";

// What the callbacks of one count row share.
struct AxisRowState {
    // Not owned: a row's callbacks reach the layer through this pointer.
    EditorCellOverlayPanel* Panel;
    int32_t Value;
};

} // namespace

EditorCellOverlayPanel::EditorCellOverlayPanel(SimulationWorld& world)
    : history_(&RequireWorldEntityPart<EditHistory>(world, CellOverlayPanelName)),
      overlay_(&RequireWorldEntityPart<CellOverlayLayer>(world, CellOverlayPanelName)) {}

void EditorCellOverlayPanel::ShowAxisOptions(ChoiceButtonControl& button) {
    const std::vector<int32_t> options(AxisOptions.begin(), AxisOptions.end());
    button.ShowOptions<int32_t>(
        OptionListTemplateId, OptionListHeight, options,
        [this](const int32_t& value, const WidgetNode& rowTemplate) { return SetupAxisItem(value, rowTemplate); });
}

std::shared_ptr<WidgetNode> EditorCellOverlayPanel::SetupAxisItem(int32_t value, const WidgetNode& rowTemplate) {
    // The three callbacks capture this shared pointer, so the state lives on after this method
    // returns.
    auto state = std::make_shared<AxisRowState>(AxisRowState{this, value});
    // The first callback compares afresh on each call. With options 2 and 4, clicking 4 sets
    // SideCount to 4, after which row 4 answers true and row 2 false.
    auto row = ListRowControl::FromTemplate(
        &rowTemplate, [state] { return state->Panel->Overlay().SideCount == state->Value; },
        [state] { state->Panel->Overlay().SideCount = state->Value; });
    row->GetByIdOrFail<TextLabelControl>(RowLabelId).TextSource = [state]() -> std::optional<std::string> {
        return fmt::format("{}", state->Value);
    };
    return row;
}

} // namespace Veltor::Common
