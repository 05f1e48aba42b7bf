#pragma once

// Runs a MoveRelayConfig. Its terrain rule takes every terrain target while
// enabled (and forced, with ForceOnly); the pointer says whether the move
// can be made: off the map, without the footprint condition, into an
// unexplored cell the class may not aim at, or into a cell the class cannot
// enter, it shows the blocked pointer.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/MoveRelayConfig.h"

#include <string>

namespace Veltor::Common {

class TerrainMovementRules;

class MoveRelay final : public FootprintRelay {
public:
    static constexpr int32_t RulePriority = 4;

    explicit MoveRelay(const MoveRelayConfig& config);

    const MoveRelayConfig& RelayConfig() const noexcept { return *config_; }
    // The world's rules of the movement class, found when the entity is
    // created; null when the world has none.
    TerrainMovementRules* MovementRules() const noexcept { return rules_; }

    // The pointer of the terrain rule at the cell.
    std::string CursorAt(PackedCell cell) const;

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    class TerrainRule;

    bool AimsAtKnownCell(const SimEntity& entity, const CommandTarget& target) const;

    const MoveRelayConfig* config_;
    TerrainMovementRules* rules_ = nullptr;
};

} // namespace Veltor::Common
