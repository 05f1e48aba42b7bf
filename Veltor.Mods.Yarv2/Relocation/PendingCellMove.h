#pragma once

// Remembers a target handed to the entity by the jump command (the player
// points at the ground, JumpCellRule) and, every
// RetryTicks + 1 ticks, tries to jump to the target's cell: when the cell can
// be entered the entity drops what it was doing, jumps (JumpToCellAction)
// and walks up to the target inside the cell. A new target in the cell
// already waited for keeps the running countdown; one in another cell is
// tried on the next tick. Leaving the world, a change of owner and the stop
// command forget the target.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"

#include <cstdint>
#include <optional>

namespace Veltor::Yarv2 {

class PendingCellMove final : public Object,
                              public Common::CommandIssuer,
                              public CommandReceiver,
                              public TickingComponent,
                              public RemovedFromWorldListener,
                              public OwnerChangedListener,
                              public SyncedComponent {
public:
    explicit PendingCellMove(const PendingCellMoveConfig& config) : config_(&config) {}

    const PendingCellMoveConfig& Config() const noexcept { return *config_; }
    const std::optional<PackedCell>& Cell() const noexcept { return cell_; }
    const CommandTarget& Target() const noexcept { return target_; }
    int32_t Countdown() const noexcept { return countdown_; }

    // A target without a place (none) is ignored.
    void SetTarget(SimEntity& entity, const CommandTarget& target);
    void Tick(SimEntity& entity) override;
    // Jumps when the cell can be entered; nothing (the next try comes
    // later) when it cannot.
    void TryMove(SimEntity& entity);
    void Clear() noexcept;

    // The jump rule, and the jump command it was chosen for.
    Generator<std::shared_ptr<Common::CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const Common::CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity&, const CommandRecord&) const override {
        return std::nullopt;
    }
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }
    void RemovedFromWorld(SimEntity&) override { Clear(); }
    void OwnerChanged(SimEntity&, ParticipantObject*, ParticipantObject*) override { Clear(); }

    // The cell's bits (-1 for none) mixed with the countdown.
    int32_t PendingSyncValue() const noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const PendingCellMoveConfig* config_;
    CommandTarget target_;
    std::optional<PackedCell> cell_;
    int32_t countdown_ = 0;
};

} // namespace Veltor::Yarv2
