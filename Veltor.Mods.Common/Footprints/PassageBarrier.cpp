/*
 * Runs the barrier as a counter, position_, that Tick moves one step at a time towards
 * targetPosition_. OnBlockingMove sets the target to fully open, and Tick sets it back to 0 once
 * the hold countdown has run out. The entity enters the world's indexes on the first closing step
 * and leaves them on the last opening step, which matches when IsBlocking starts and stops holding
 * its cells. Removal from the world empties cells_, so the barrier then blocks nothing.
 */
#include "Veltor.Mods.Common/Footprints/PassageBarrier.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponent.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

void PassageBarrierConfig::Validate() const {
    // BlockingHeightNow divides by this length, and at 0 closed and fully open would be the same
    // position. The constructor checks it too, which covers a configuration that did not pass
    // through RuleSetLoaded.
    if (TransitionLength < 1)
        throw ContentError(
            fmt::format("A passage barrier's TransitionLength must be at least 1 tick, not {}.", TransitionLength));
}

void PassageBarrierConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
    Validate();
}

std::vector<const TypeInfo*> PassageBarrierConfig::RequiredTypes() const {
    std::vector<const TypeInfo*> types = TwoConditionComponentConfig::RequiredTypes();
    types.insert(types.begin(), &FootprintComponentConfig::StaticType());
    return types;
}

std::unique_ptr<Object> PassageBarrierConfig::Create(EntityInitContext& context) const {
    return std::make_unique<PassageBarrier>(this, context.Entity());
}

const TypeInfo& PassageBarrierConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PassageBarrierConfig>("PassageBarrierConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Interface<CellBlockerConfig>()
                                      .Field("OpenStartSound", &PassageBarrierConfig::OpenStartSound)
                                      .Field("CloseStartSound", &PassageBarrierConfig::CloseStartSound)
                                      .Field("HoldOpenTicks", &PassageBarrierConfig::HoldOpenTicks)
                                      .Field("TransitionLength", &PassageBarrierConfig::TransitionLength)
                                      .Field("BlockingHeight", &PassageBarrierConfig::BlockingHeight)
                                      .Field("BlockingRelations", &PassageBarrierConfig::BlockingRelations)
                                      .Creatable();
    return info;
}

PassageBarrier::PassageBarrier(const PassageBarrierConfig* config, SimEntity& entity)
    : TwoConditionComponent(config), config_(config), entity_(&entity),
      footprint_(entity.GetOrDefault<FootprintComponent>()), fullyOpen_(config->TransitionLength),
      position_(config->TransitionLength) {
    config->Validate();
    if (footprint_ == nullptr)
        throw NullReferenceError(fmt::format("The passage barrier of {} needs a footprint.", entity.ToString()));
    // The cells are worked out once, from where the footprint lies at construction, and are not
    // updated if it moves.
    footprintCells_ = EnumerateFootprintCells(footprint_->Config(), footprint_->TopLeft()).ToVector();
    cells_ = footprintCells_;
}

void PassageBarrier::Tick(SimEntity& entity) {
    // Disabling or pausing freezes both the position and the countdown. A half-open barrier stays
    // half open, and its cells go on blocking.
    if (IsDisabled() || IsPaused()) return;
    SimulationWorld& world = entity.World();
    if (targetPosition_ < position_) {
        // This must be tested before the step, as only the move from 33 to 32 leaves fully open. A
        // barrier turned back halfway is still in the indexes and must not be added again.
        if (position_ == fullyOpen_) {
            PlaySound(config_->CloseStartSound);
            world.AddToIndexes(entity, footprint_);
        }
        --position_;
    } else if (targetPosition_ > position_) {
        if (position_ == 0) PlaySound(config_->OpenStartSound);
        ++position_;
        // Tested after the step, so the move from 32 to 33 takes the entity out of the indexes in
        // the same tick that its cells stop blocking.
        if (position_ == fullyOpen_) {
            world.RemoveFromIndexes(entity, footprint_);
            closeCountdown_ = config_->HoldOpenTicks;
        }
    }
    // This also runs in the tick of arrival. With free cells and a hold of 150, that tick already
    // counts down to 149, the 150th sets the target to 0, and the first closing step comes one
    // tick later.
    if (position_ == fullyOpen_) {
        if (AnyCellOccupied()) {
            closeCountdown_ = config_->HoldOpenTicks;
        } else if (--closeCountdown_ <= 0) {
            targetPosition_ = 0;
        }
    }
}

bool PassageBarrier::AnyCellOccupied() const {
    const CellIndexService* index = entity_->World().CellIndex();
    if (index == nullptr) return false;
    for (PackedCell c : cells_)
        for (SimEntity* e : index->EntitiesAt(c))
            if (e != entity_) return true;
    return false;
}

void PassageBarrier::PlaySound(const std::string& name) const {
    if (name.empty()) return;
    if (SoundPlayer* sound = SoundPlayer::Current()) sound->PlayAt(false, name, entity_->CenterPosition());
}

bool PassageBarrier::IsBlocking(const SimEntity&, PackedCell cell) const {
    // A barrier one step short of fully open still blocks, for every mover.
    if (position_ == fullyOpen_) return false;
    return std::find(cells_.begin(), cells_.end(), cell) != cells_.end();
}

bool PassageBarrier::CanClearBlockage(const SimEntity& entity, const SimEntity& asker) const {
    // These conditions match those of OnBlockingMove, so a mover is told the way can be cleared
    // only when asking would open it.
    if (IsDisabled() || IsPaused()) return false;
    return AppearsAlliedTo(asker, entity);
}

void PassageBarrier::OnBlockingMove(SimEntity& entity, SimEntity& asker) {
    // Only the target changes here; Tick does the moving. A barrier closing at position 10 goes to
    // 11 on its next active tick.
    if (position_ != fullyOpen_ && !IsDisabled() && !IsPaused() && AppearsAlliedTo(asker, entity))
        targetPosition_ = fullyOpen_;
}

// Refilled from the saved copy because removal clears cells_.
void PassageBarrier::AddedToWorld(SimEntity&) { cells_ = footprintCells_; }

void PassageBarrier::RemovedFromWorld(SimEntity&) { cells_.clear(); }

WorldLength PassageBarrier::BlockingHeightNow() const {
    // The product is taken in 64 bits so that it cannot overflow before the division. With height
    // 640 and length 33, position 11 gives 640 x 22 / 33 = 426.
    const int64_t height = static_cast<int64_t>(config_->BlockingHeight.Length) * (fullyOpen_ - position_) / fullyOpen_;
    return WorldLength{static_cast<int32_t>(height)};
}

const TypeInfo& PassageBarrier::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PassageBarrier>("PassageBarrier")
                                      .Base<TwoConditionComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<RemovedFromWorldListener>()
                                      .Interface<CellBlocker>()
                                      .Interface<BlockingNotified>()
                                      .Interface<ProjectileBlocking>();
    return info;
}

} // namespace Veltor::Common
