/*
 * Keeps a bit mask of the sides on which neighbours connect and shows it as the frame of the
 * body's sequence. Starting or leaving the world marks the connectors on the surrounding cells
 * dirty; a dirty piece rebuilds its mask in its next Tick by asking those neighbours whether they
 * accept it. The shown frame is fetched through a function, so it follows the mask without the
 * sequence being started again.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectedBody.h"

#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Veltor::Common {

namespace {

// The side of the asking piece on which the neighbour stands, from the
// offset of the asking cell seen from the neighbour.
int32_t ConnectedSideBit(CellOffset offset) {
    // Y grows downwards: a neighbour at (5, 4) sees an asker at (5, 5) at offset (0, 1), so it
    // stands above the asker.
    if (offset.Y > 0) return ConnectedBody::Above;
    if (offset.X < 0) return ConnectedBody::Right;
    if (offset.Y < 0) return ConnectedBody::Below;
    if (offset.X > 0) return ConnectedBody::Left;
    return 0;
}

} // namespace

ConnectedBody::ConnectedBody(EntityInitContext& init, const ConnectedBodyConfig& config)
    : BodyAnimation(init, config), typedConfig_(&config) {}

int32_t ConnectedBody::FrameIndex() const {
    const int32_t length = Body().SequenceLength();
    // A mask of 9 in a sequence of 4 frames gives frame 3; a sequence without frames gives 0.
    return length < 1 ? 0 : std::clamp(adjacency_, 0, length - 1);
}

bool ConnectedBody::CanConnectFrom(const SimEntity& entity, PackedCell cell, std::string_view type,
                                   CellOffset& offset) const {
    // Written before any test, so the caller gets an offset even when the answer is false.
    offset = cell - entity.Location();
    if (type != typedConfig_->ConnectionType) return false;
    // A diagonal offset such as (1, 1) has distance 2 and is refused. Widening first keeps the
    // absolute value and the sum from overflowing.
    const int64_t distance = std::abs(int64_t{offset.X}) + std::abs(int64_t{offset.Y});
    return distance == 1;
}

void ConnectedBody::UpdateAdjacency(SimEntity& entity) {
    if (!dirty_) return;
    adjacency_ = 0;
    const CellIndexService* index = entity.World().CellIndex();
    const PackedCell own = entity.Location();
    if (index != nullptr)
        for (CellOffset step : CellOffset::Directions)
            for (SimEntity* neighbour : index->EntitiesAt(own + step)) {
                // Only the first connector of a neighbour answers.
                for (const CellConnector& connector : neighbour->All<CellConnector>()) {
                    CellOffset offset;
                    if (connector.CanConnectFrom(*neighbour, own, typedConfig_->ConnectionType, offset))
                        adjacency_ |= ConnectedSideBit(offset);
                    break;
                }
            }
    // Cleared even without a cell index; the mask is then 0 until the next mark.
    dirty_ = false;
}

void ConnectedBody::Tick(SimEntity& entity) {
    BodyAnimation::Tick(entity);
    UpdateAdjacency(entity);
}

void ConnectedBody::ShowMask(SimEntity& entity) {
    ShowFetchedFrame(VariantForDamage(entity, AnimationConfig().Sequence), [this] { return FrameIndex(); });
}

void ConnectedBody::StartBody(SimEntity& entity) {
    BodyAnimation::StartBody(entity);
    dirty_ = true;
    ShowMask(entity);
    NotifyNeighbours(entity);
    // The body shows its first mask frame before the first draw.
    std::weak_ptr<SimEntity> self = entity.weak_from_this();
    // The entity may be gone by the frame's end, so the task holds it weakly and touches this body
    // only after the lock succeeds.
    entity.World().AddFrameEndTask([self, this](SimulationWorld&) {
        std::shared_ptr<SimEntity> alive = self.lock();
        if (alive != nullptr && !alive->Disposed()) Body().Tick();
    });
}

void ConnectedBody::OnDamageStateChanged(SimEntity& entity) {
    if (IsDisabled()) return;
    ShowMask(entity);
}

void ConnectedBody::NotifyNeighbours(const SimEntity& entity) {
    const CellIndexService* index = entity.World().CellIndex();
    if (index == nullptr) return;
    const PackedCell own = entity.Location();
    // Every connector is marked here, although only the first of a neighbour answers in
    // UpdateAdjacency.
    for (CellOffset step : CellOffset::Directions)
        for (SimEntity* neighbour : index->EntitiesAt(own + step))
            for (CellConnector& connector : neighbour->All<CellConnector>()) connector.MarkDirty();
}

const TypeInfo& ConnectedBody::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConnectedBody>("ConnectedBody")
                                      .Base<BodyAnimation>()
                                      .Interface<CellConnector>()
                                      .Interface<RemovedFromWorldListener>();
    return info;
}

} // namespace Veltor::Common
