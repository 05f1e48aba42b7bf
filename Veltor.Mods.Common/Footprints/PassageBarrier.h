#pragma once

// A structure whose footprint cells open for friendly entities and close
// again by themselves: a barrier that slides between closed (0) and fully
// open (the transition length) one step per tick. While not fully open its
// cells block movement. An allied mover that finds it in its way opens it;
// it stays open while anything else stands in its cells and starts closing
// once they have been free for the hold time. Its blocking height falls
// linearly as it opens.

#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/CellBlocker.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Interfaces/Movement/BlockingNotified.h"
#include "Veltor.Mods.Common/Interfaces/ProjectileBlocking.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class FootprintComponent;

class PassageBarrierConfig : public TwoConditionComponentConfig, public CellBlockerConfig {
public:
    // Played at the entity's centre as the barrier leaves closed, and open.
    std::string OpenStartSound;
    std::string CloseStartSound;
    // Ticks it stays fully open once its cells are free.
    int32_t HoldOpenTicks = 150;
    // Ticks from closed to open, at least 1.
    int32_t TransitionLength = 33;
    // Blocking height when fully closed.
    WorldLength BlockingHeight{640};
    // Relationship bits it blocks projectiles of (1 enemy, 2 neutral, 4 ally).
    int32_t BlockingRelations = 7;

    // ContentError for a transition length below 1.
    void Validate() const;
    // The conditions' values with no flag set, then Validate.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // The footprint comes first: the barrier reads it when it is made.
    std::vector<const TypeInfo*> RequiredTypes() const override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class PassageBarrier : public TwoConditionComponent,
                       public TickingComponent,
                       public AddedToWorldListener,
                       public RemovedFromWorldListener,
                       public CellBlocker,
                       public BlockingNotified,
                       public ProjectileBlocking {
public:
    // Starts fully open with a closed target, so it closes at once unless
    // something holds it open. NullReferenceError without a footprint on
    // the entity; ContentError for a transition length below 1.
    PassageBarrier(const PassageBarrierConfig* config, SimEntity& entity);

    int32_t Position() const noexcept { return position_; }
    int32_t TargetPosition() const noexcept { return targetPosition_; }
    int32_t FullyOpen() const noexcept { return fullyOpen_; }
    int32_t CloseCountdown() const noexcept { return closeCountdown_; }
    const std::vector<PackedCell>& Cells() const noexcept { return cells_; }

    void Tick(SimEntity& entity) override;
    bool IsBlocking(const SimEntity& entity, PackedCell cell) const;
    bool CanClearBlockage(const SimEntity& entity, const SimEntity& asker) const;
    void OnBlockingMove(SimEntity& entity, SimEntity& asker);
    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    // blockingHeight x (fullyOpen - position) / fullyOpen, truncated.
    WorldLength BlockingHeightNow() const;

    bool BlocksCell(const SimEntity& entity, PackedCell cell) const override { return IsBlocking(entity, cell); }
    void OnBlocking(SimEntity& blocking, SimEntity& moving) override { OnBlockingMove(blocking, moving); }
    WorldLength BlockingHeight() const override { return BlockingHeightNow(); }
    int32_t BlockedRelations() const override { return config_->BlockingRelations; }
    bool IsBlockingEnabled() const override { return !IsDisabled(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool AnyCellOccupied() const;
    void PlaySound(const std::string& name) const;

    const PassageBarrierConfig* config_;
    SimEntity* entity_;
    FootprintComponent* footprint_;
    std::vector<PackedCell> footprintCells_;
    std::vector<PackedCell> cells_;
    int32_t fullyOpen_;
    int32_t position_;
    int32_t targetPosition_ = 0;
    int32_t closeCountdown_ = 0;
};

} // namespace Veltor::Common
