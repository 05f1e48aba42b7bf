#pragma once

// The input mode that sends the selected entities on an attack-move: a
// click of the expected button on the map gives one command for all of
// them, to the clicked cell (clamped into the map). Ctrl asks for the
// storming form; with Shift the command is queued and the mode stays, else
// the mode ends after the command. Another button ends the mode. The cursor
// shows whether the first subject that may not enter unexplored terrain
// would be refused the cell.
//
// It is a selection command mode: the world drag control hands it the
// command clicks as it hands them to the default mode (a secondary release,
// or a primary release that overrides the selection while the primary
// button commands), and a primary release that selects ends it.
//
// The subjects are the selected entities that are alive, each paired with
// every component of it that may be sent on such a move (attack-move and
// scan-move components), in component order; the mode ends when a new
// selection has no enabled subject.

#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor::Common {

class ScanMoveSubject;

class AttackMoveInputMode final : public SelectionCommandInputMode {
public:
    struct Subject {
        std::shared_ptr<SimEntity> Entity;
        ScanMoveSubject* Component;
    };

    explicit AttackMoveInputMode(int32_t expectedButton = static_cast<int32_t>(PointerButtons::Left))
        : expectedButton_(expectedButton) {}
    // The mode for the selection, confirmed with the button.
    AttackMoveInputMode(const std::vector<SimEntity*>& selected, int32_t expectedButton);

    const std::vector<Subject>& Subjects() const noexcept { return subjects_; }
    int32_t ExpectedButton() const noexcept { return expectedButton_; }

    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    Generator<CommandRecord> OrderInner(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) const;
    void SelectionChanged(SimulationWorld& world, const std::vector<SimEntity*>& selected) override;
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;

    // The filters the mode applies, shared by every mode.
    static bool IsLiving(const SimEntity* entity) noexcept;
    // The subjects of the living entities, in selection and component order.
    static std::vector<Subject> SubjectsOf(const std::vector<SimEntity*>& selected);
    // A subject that refuses targets in terrain its owner has not explored.
    static bool RefusesUnexplored(const Subject& subject);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<Subject> subjects_;
    int32_t expectedButton_;
};

} // namespace Veltor::Common
