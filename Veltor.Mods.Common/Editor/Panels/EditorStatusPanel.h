#pragma once

// The map editor's status bar: the cell under the pointer with its terrain
// tile and height, a count of the world's own EditorCountSource, and the
// history's undo and redo buttons. Each control is optional (the two
// buttons together); the panel keeps nothing: its callbacks read the
// pointer, the map and the history each time the controls draw.
//
// Game thread only. The world and the renderer must outlive the controls'
// callbacks.

#include "Veltor.Game/Services/WidgetLogic.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SimulationWorld;
class WidgetNode;
class WorldRenderer;
} // namespace Veltor

namespace Veltor::Common {

class EditorStatusPanel final : public WidgetLogic {
public:
    static constexpr std::string_view CellLabelId = "CELL_LABEL";
    static constexpr std::string_view CountLabelId = "COUNT_LABEL";
    static constexpr std::string_view UndoButtonId = "UNDO_BUTTON";
    static constexpr std::string_view RedoButtonId = "REDO_BUTTON";
    static constexpr std::string_view CountPrefix = "# ";

    // A control of another class is the lookup's InvalidCastError; with
    // both buttons, NullReferenceError when the world's own entity has no
    // edit history.
    EditorStatusPanel(WidgetNode& widget, SimulationWorld& world, WorldRenderer& renderer);

    static std::unique_ptr<EditorStatusPanel> Create(WidgetNode& widget, SimulationWorld& world,
                                                     WorldRenderer& renderer) {
        return std::make_unique<EditorStatusPanel>(widget, world, renderer);
    }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
