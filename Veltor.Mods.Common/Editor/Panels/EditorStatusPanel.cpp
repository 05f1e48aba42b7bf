/*
 * Binds the controls of a status bar to live editor state by handing them callbacks, all in one
 * pass through the constructor. The callbacks capture raw pointers to the renderer, the count
 * source and the history, not to the panel, so they run without the panel object. The history is
 * looked up only when both buttons exist, so a layout without them also works in a world that has
 * no history.
 */
#include "Veltor.Mods.Common/Editor/Panels/EditorStatusPanel.h"

#include "Veltor.Game/Services/WidgetArgs.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Services/WidgetNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Editor/History/EditHistory.h"
#include "Veltor.Mods.Common/Editor/Tools/EditorTool.h"
#include "Veltor.Mods.Common/Editor/EditorWorldPart.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorCountSource.h"
#include "Veltor.Mods.Common/UI/Controls/ClickableControl.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace Veltor::Common {

EditorStatusPanel::EditorStatusPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer) {
    if (auto* cellLabel = widget.FindDescendantAs<TextLabelControl>(CellLabelId)) {
        WorldRenderer* shown = &renderer;
        cellLabel->TextSource = [shown]() -> std::optional<std::string> {
            const GridMap* map = shown->World().Map();
            if (map == nullptr) return std::string();
            const PackedCell cell = EditorTool::CellUnderLastPointer(*shown);
            // Contains must come before the lookups below, which index by this cell. Off the map,
            // as with no map, the label gets an empty string.
            if (!map->Tiles().Contains(cell)) return std::string();
            // A tile whose text is T at height 3 reads as the cell's own text followed by "
            // [T:3]".
            return fmt::format("{} [{}:{}]", cell.ToString(), map->Tiles()[cell].ToString(),
                               static_cast<int32_t>(map->Heights()[cell]));
        };
    }

    if (auto* countLabel = widget.FindDescendantAs<TextLabelControl>(CountLabelId)) {
        SimEntity* worldEntity = world.WorldEntity();
        // The count source is resolved once, here; without one the label keeps the text source it
        // already had.
        if (const EditorCountSource* counter =
                worldEntity != nullptr ? worldEntity->GetOrDefault<EditorCountSource>() : nullptr)
            countLabel->TextSource = [counter]() -> std::optional<std::string> {
                return fmt::format("{}{}", CountPrefix, counter->EditorCount());
            };
    }

    auto* undo = widget.FindDescendantAs<ClickableControl>(UndoButtonId);
    auto* redo = widget.FindDescendantAs<ClickableControl>(RedoButtonId);
    if (undo == nullptr || redo == nullptr) return;
    // With the opening marker alone the undo stack's size is 1 and undo is disabled; the first
    // edit makes it 2 and enables it.
    EditHistory* history = &RequireWorldEntityPart<EditHistory>(world, "The editor's status bar");
    // The opening marker at the bottom of the undo stack is never undone.
    undo->IsDisabled = [history] { return history->UndoStack.size() < 2; };
    undo->Activated = [history] { history->Undo(); };
    redo->IsDisabled = [history] { return history->RedoStack.empty(); };
    redo->Activated = [history] { history->Redo(); };
}

const TypeInfo& EditorStatusPanel::StaticType() {
    // Described once, on the first call. The argument names stand in the order of Create's
    // parameters, so the two must change together.
    static const TypeInfo& info =
        TypeInfo::Describe<EditorStatusPanel>("EditorStatusPanelLogic")
            .Base<WidgetLogic>()
            .Constructor({WidgetArgKeys::Widget, "world", "worldRenderer"}, &EditorStatusPanel::Create);
    return info;
}

} // namespace Veltor::Common
