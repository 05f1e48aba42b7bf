#pragma once

// The command bar's mode that sends one named command for fixed subjects
// to the entity clicked next: the command targets the clicked entity and
// lists the subjects other than it as its receivers. Shift queues the
// command and keeps the mode for further clicks; otherwise the click ends
// the mode, and a click of another button than the issuing one ends it
// too (still sending the command when it lands on an entity).
//
// The subjects follow the selection: its living entities whose kind takes
// the entity-target command. A selection without a mover among them ends
// the mode.

#include "Veltor.Mods.Common/World/SelectionCommandInputMode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

class TargetedCommandInputMode final : public SelectionCommandInputMode {
public:
    using Subjects = std::vector<std::shared_ptr<SimEntity>>;

    // Over nothing that may be picked, or over the only subject.
    static constexpr std::string_view BlockedCursor = "ability-blocked";

    TargetedCommandInputMode(Subjects subjects, std::string commandName, std::string cursor, int32_t issuingButton);

    const Subjects& SubjectEntities() const noexcept { return subjects_; }
    const std::string& CommandName() const noexcept { return commandName_; }
    int32_t IssuingButton() const noexcept { return issuingButton_; }

    // Takes copies of what it needs: the mode may be gone while it is walked.
    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    void SelectionChanged(SimulationWorld& world, const std::vector<SimEntity*>& selected) override;
    // None without subjects; the command's cursor over an entity that may
    // be picked and is not the only subject; the blocked cursor elsewhere.
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;

    // Whether the entity's kind takes the command, and whether it moves.
    static bool TakesCommand(const SimEntity& entity);
    static bool Moves(const SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Subjects subjects_;
    std::string commandName_;
    std::string cursor_;
    int32_t issuingButton_;
};

} // namespace Veltor::Common
