#pragma once

// Runs a CellTargetCommandConfig. Two rules: the start rule (a
// CellTargetRule) takes a map cell under the pointer with the first
// modifier bit held and installs (or joins) the AreaCommandInput; the here
// rule gives the work on the entity's own cell. The area command carries
// its start cell in the record's extra cell; it comes from peers and may
// name any cell, so the band's walk is clipped to the map, whose cells are
// the only ones taken anyway.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Commands/CellSetAction.h"
#include "Veltor.Mods.Common/Commands/CellTargetCommandConfig.h"
#include "Veltor.Mods.Common/Movement/LineCellCommand.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"

#include <memory>
#include <string_view>

namespace Veltor {
class SpriteFrame;
class SpriteSequenceBase;
}

namespace Veltor::Common {

class CellTargetCommand final : public Object,
                                public CommandIssuer,
                                public CommandReceiver,
                                public ImmediateCommandSource,
                                public LineCellCommand,
                                public CreatedListener {
public:
    static constexpr std::string_view StartCellCommand = "BeginCellBand";
    static constexpr std::string_view HereCommand = "WorkOwnCell";
    static constexpr std::string_view BandCommand = "WorkCellBand";
    static constexpr int32_t RulePriority = 5;
    // The image collection of the overlay, and what joins its base name to
    // the map's tile set.
    static constexpr std::string_view OverlayCollection = "overlay";
    static constexpr std::string_view OverlaySeparator = "-";

    explicit CellTargetCommand(const CellTargetCommandConfig& config) : config_(&config) {}

    const CellTargetCommandConfig& Config() const noexcept { return *config_; }
    // Known from the entity's creation on.
    SimEntity* Entity() const noexcept { return entity_; }
    // Takes the entity and resolves the overlay sprite.
    void Created(SimEntity& entity) override;
    // Null where the world shows no sprites.
    const std::shared_ptr<const SpriteFrame>& OverlaySprite() const noexcept { return overlaySprite_; }
    PackedCell StartCell() const noexcept { return PackedCell(startCell_); }

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    // The start rule's record is the start of an area command, which the
    // user interface answers with its area input (AreaCommandInput::Begin).
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    // The start-area record at the target's cell.
    CommandRecord BeginBand(SimEntity& entity, const CommandTarget& target, bool queued);
    CommandRecord IssueHereCommand(SimEntity& entity, bool queued) const;
    bool CanTargetOwnCell(const SimEntity& entity) const;
    // Inside the map and, with TerrainTypes, of a listed terrain type.
    bool CanTargetCell(const SimEntity& entity, PackedCell cell) const override;
    // The owning entity's; the blocked pointer before it is created.
    std::string CommandCursor() const;
    // The operation for every cell of every cell-set work among the entity's
    // unfinished actions.
    static void ForEachQueuedCell(const SimEntity& entity, const CellSetAction::CellOperation& operation);
    // The overlay sequence of the base name for the world's tile set (the
    // base name's own when the tile set has none); null where the world
    // shows no sprites.
    static std::shared_ptr<SpriteSequenceBase> OverlaySequence(const SimulationWorld& world,
                                                               const std::string& baseName);

    // ImmediateCommandSource: the here rule.
    bool MayIssueCommand(const SimEntity& entity, bool queued) const override;
    std::string CommandPointer(const SimEntity& entity, bool queued) const override;

    // LineCellCommand: the band's cells.
    PackedCell LineStartCell() const override { return StartCell(); }
    int32_t CorridorWidth() const override { return config_->BandWidth; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void ResolveOverlaySprite();

    SimEntity* entity_ = nullptr;
    const CellTargetCommandConfig* config_;
    std::shared_ptr<const SpriteFrame> overlaySprite_;
    int32_t startCell_ = 0;
};

} // namespace Veltor::Common
