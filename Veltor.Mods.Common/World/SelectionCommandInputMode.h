#pragma once

// The world's default input mode: a click with the command button gives
// every selected entity of the local participant the command of its first
// rule, in priority order, that accepts the target under the pointer. The
// commands come as one lazy sequence led by a grouping command (for the
// owner's participant entity, listing each involved entity once); a target
// that no rule of an entity accepts is asked again as the cell under the
// pointer, so an entity that only moves still moves when the click hits
// another entity. Shift queues every command.
//
// The cursor is the one the highest-priority accepting rule chose; with no
// proposal it is the select cursor over a selectable entity (while nothing
// is selected or Shift is held) and the default cursor elsewhere.
//
// The mode keeps no state between events besides its two cursor names.

#include "Veltor.Mods.Common/World/CommandInputMode.h"
#include "Veltor.Mods.Common/World/CommandProposal.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class SelectionCommandInputMode : public CommandInputMode {
public:
    // The user-interface values of the two cursors, and what stands in
    // when the content defines none.
    static constexpr std::string_view SelectCursorKey = "SelectionCursor";
    static constexpr std::string_view DefaultCursorKey = "DefaultCursor";
    static constexpr std::string_view FallbackSelectCursor = "select";
    static constexpr std::string_view FallbackDefaultCursor = "default";

    SelectionCommandInputMode();

    const std::string& SelectCursor() const noexcept { return selectCursor_; }
    const std::string& DefaultCursor() const noexcept { return defaultCursor_; }

    // Lazy: nothing is looked at before the sequence is walked, and the walk
    // needs nothing of the mode.
    Generator<CommandRecord> Order(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                   const PointerInput& input) override;
    std::optional<std::string> CursorAt(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                        const PointerInput& input) override;
    // Whether a primary click at the point gives commands rather than
    // selecting (asked while the primary button gives commands): yes over
    // nothing that a command may be aimed at, and yes where a selected
    // entity's accepting rule says its target takes the click.
    virtual bool InputOverridesSelection(SimulationWorld& world, Int2Pair pixel, const PointerInput& input);
    // A primary click (not only a drag box) selects.
    virtual bool SelectsOnPrimaryClick() const { return true; }

    // The commands of one event, as Order yields them.
    static Generator<CommandRecord> CommandsFor(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                                PointerInput input);
    // The target under the pointer: the top selectable entity that the
    // viewer is allied with or sees, else the top frozen image a command
    // may be aimed at, else the cell.
    static CommandTarget TargetUnderPointer(SimulationWorld& world, PackedCell cell, Int2Pair pixel,
                                            const PointerInput& input);
    // The entity's proposal for the target; none for another button than
    // the command button, an entity not of the local participant, a game
    // that has ended, a destroyed entity or a target not valid for it. The
    // target becomes the cell when only the cell was accepted.
    static std::optional<CommandProposal> ProposalFor(SimEntity& entity, CommandTarget& target, PackedCell cell,
                                                      const PointerInput& input);
    // Passes the command through, writing a diagnostic when a component
    // built no command for a named rule or one of another name.
    static const std::optional<CommandRecord>& CheckIssuedCommand(const CommandTargetRule& rule,
                                                                  const std::optional<CommandRecord>& command);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string selectCursor_;
    std::string defaultCursor_;
};

} // namespace Veltor::Common
