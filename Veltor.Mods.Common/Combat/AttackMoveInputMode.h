#pragma once

// The input mode that sends the selected entities on an attack-move: a
// click of the expected button on the map gives one command for all of
// them, to the clicked cell (clamped into the map). Ctrl asks for the
// storming form; with Shift the command is queued and the mode stays, else
// the mode ends after the command. Another button ends the mode. The cursor
// shows whether the first subject that may not enter unexplored terrain
// would be refused the cell.
//
// The subjects are the selected entities that are alive and have an
// attack-move component; the mode ends when none of them is enabled.

#include "Veltor.Mods.Common/World/CommandInputMode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Common {

class AttackMoveComponent;

class AttackMoveInputMode final : public CommandInputMode {
public:
    struct Subject {
        std::shared_ptr<SimEntity> Entity;
        AttackMoveComponent* Component;
    };

    explicit AttackMoveInputMode(int32_t expectedButton = static_cast<int32_t>(PointerButtons::Left))
        : expectedButton_(expectedButton) {}

    const std::vector<Subject>& Subjects() const noexcept { return subjects_; }
    int32_t ExpectedButton() const noexcept { return expectedButton_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    Generator<CommandRecord> OrderInner(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) const;
    void SelectionChanged(SimulationWorld& world, const std::vector<SimEntity*>& selected) override;
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    bool ClicksGiveOrders() const override { return true; }
    bool DragSelects() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<Subject> subjects_;
    int32_t expectedButton_;
};

} // namespace Veltor::Common
