#pragma once

// The targeter of a command aimed at a terrain cell that the entity's owner
// has explored and that the command's world layer accepts (a harvester sent
// to a field). The AI issues the same command by name.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include "Veltor.Game/Primitives/PackedCell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {

// What the command's component answers for one cell: the cursor of the
// configuration its entity's descriptor gives it, when a matching component
// of the world entity accepts the cell; none otherwise.
class ExploredCellCommand {
public:
    virtual ~ExploredCellCommand() = default;
    virtual std::optional<std::string> CursorForCell(const SimEntity& entity, PackedCell cell) const = 0;
};

class ExploredCellTargeter final : public CommandTargetRule {
public:
    static constexpr std::string_view Command = "Harvest";
    static constexpr int32_t TargeterPriority = 10;

    // The command must outlive the targeter.
    explicit ExploredCellTargeter(const ExploredCellCommand& command)
        : CommandTargetRule(std::string(Command), TargeterPriority, std::string(), true, true), command_(&command) {}

    // The component's listing: one targeter (not queued) while it is enabled
    // and has its state, nothing otherwise.
    static std::vector<std::shared_ptr<CommandTargetRule>> ListFor(bool enabled, bool hasState,
                                                                   const ExploredCellCommand& command);

    // Terrain only, never with the forced-move modifier, only an explored cell the
    // command accepts. On success the cursor is the command's and the order
    // is queued exactly when the queue modifier is held; a refusal changes
    // neither. NullReferenceError for a world without a map.
    bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                   std::string& cursor) override;

private:
    const ExploredCellCommand* command_;
};

} // namespace Veltor::Common
