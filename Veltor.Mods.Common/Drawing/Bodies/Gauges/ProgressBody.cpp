/*
 * Maps an entity's progress to a frame of the body's sequence and switches to a looping completion
 * sequence when the counts meet. Play makes that choice from complete_, which UpdateComplete keeps
 * in step with the progress source whenever progress changes. The progress frames need no such
 * call, since a callback fetches them from the source. Separately, NotifyNeighbours marks the cell
 * connectors on and around the progress cells, and CanConnectFrom answers whether a connection may
 * attach.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/ProgressBody.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

// Runs in the constructor's initialiser list, so a missing source fails there and the other
// methods can dereference progress_ unchecked.
const ProgressCellSource& RequireProgress(const SimEntity& entity) {
    const ProgressCellSource* progress = entity.GetOrDefault<ProgressCellSource>();
    if (progress == nullptr)
        throw ArgumentError(
            fmt::format("{} has a progress body but no progress source before it.", entity.DescriptorNameForMessages()),
            "init");
    return *progress;
}

// Keeps the order of first insertion, which a sort-based removal of duplicates would lose.
void AddOnce(std::vector<PackedCell>& cells, PackedCell cell) {
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}

} // namespace

ProgressBody::ProgressBody(EntityInitContext& init, const ProgressBodyConfig& config)
    : BodyAnimation(init, config), settings_(&config), progress_(&RequireProgress(init.Entity())) {}

void ProgressBody::StartBody(SimEntity& entity) {
    BodyAnimation::StartBody(entity);
    // Comes after the base start so that the sequence chosen here is the last one set.
    Play(entity);
    NotifyNeighbours(entity);
}

void ProgressBody::ReturnToDefault(SimEntity& entity) { Play(entity); }

void ProgressBody::Play(SimEntity& entity) {
    // Without a completion sequence there is nothing to loop, paused or not.
    if (!settings_->CompleteSequence.empty() && (complete_ || IsPaused())) {
        BodyAnimation::PlayLooping(entity, settings_->CompleteSequence);
        return;
    }
    // The damage variant is picked now, but the lambda computes the frame anew at each fetch, so
    // progress moves the picture without another Play.
    ShowFetchedFrame(VariantForDamage(entity, settings_->Sequence), [this] { return FrameIndex(); });
}

int32_t ProgressBody::FrameIndex() const {
    const int64_t maximum = progress_->MaximumCount();
    const int32_t length = Body().SequenceLength();
    // Keeps the division below off zero and the clamp's upper bound from dropping under its lower
    // one.
    if (maximum <= 0 || length < 1) return 0;
    // With 5 frames, 30 of 100 gives 4 x 30 / 100 = 1, and the last frame, 4, appears only at 100.
    // The product is taken in 64 bits so that large counts don't overflow.
    const int64_t frame = int64_t{length - 1} * progress_->CurrentCount() / maximum;
    return static_cast<int32_t>(std::clamp<int64_t>(frame, 0, length - 1));
}

void ProgressBody::UpdateComplete(SimEntity& entity) {
    // complete_ therefore stays false for a body without a completion sequence, even at full
    // progress.
    if (settings_->CompleteSequence.empty()) return;
    const bool now = progress_->MaximumCount() == progress_->CurrentCount();
    // Acts only when the state flips; otherwise every progress change would start the completion
    // loop again.
    if (now == complete_) return;
    // Must be set before Play, which reads it to choose the sequence.
    complete_ = now;
    Play(entity);
}

void ProgressBody::NotifyNeighbours(SimEntity& entity) {
    const SimulationWorld& world = entity.World();
    const GridMap* map = world.Map();
    const CellIndexService* index = world.CellIndex();
    if (map == nullptr || index == nullptr) return;
    // The progress cells, then the cells a connection can come from: the
    // four neighbours of each.
    const std::vector<PackedCell> own = progress_->ProgressCells();
    std::vector<PackedCell> cells;
    for (PackedCell cell : own) AddOnce(cells, cell);
    // Two side-by-side cells give 2 + 8 candidates, of which 2 are repeats, leaving 8 cells.
    for (PackedCell cell : own)
        for (CellOffset step : {CellOffset(0, -1), CellOffset(1, 0), CellOffset(0, 1), CellOffset(-1, 0)})
            AddOnce(cells, cell + step);
    std::erase_if(cells, [map](PackedCell cell) { return !map->Contains(cell); });
    // The entities found can include this one; its own MarkDirty does nothing. An entity listed in
    // several of the cells is marked once for each.
    for (PackedCell cell : cells)
        for (SimEntity* neighbour : index->EntitiesAt(cell))
            for (CellConnector& connector : neighbour->All<CellConnector>()) connector.MarkDirty();
}

bool ProgressBody::CanConnectFrom(const SimEntity& entity, PackedCell cell, std::string_view type,
                                  CellOffset& offset) const {
    // Written before any test, so the caller gets the offset even when the answer is false. An
    // entity at 4,4 asked from 5,4 yields 1,0.
    offset = cell - entity.Location();
    if (type != settings_->ConnectionType) return false;
    const auto& offsets = settings_->ConnectableOffsets;
    return std::find(offsets.begin(), offsets.end(), offset) != offsets.end();
}

const TypeInfo& ProgressBody::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProgressBody>("ProgressBody")
                                      .Base<BodyAnimation>()
                                      .Interface<CellConnector>()
                                      .Interface<ProgressListener>();
    return info;
}

} // namespace Veltor::Common
