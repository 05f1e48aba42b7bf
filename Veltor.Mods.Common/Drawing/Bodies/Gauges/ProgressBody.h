#pragma once

// A body animation that shows its entity's progress: the default sequence
// (in the damage-state variant) at frame (length - 1) x current / maximum,
// following the progress at every tick, until the counts meet; then it
// loops the completion sequence (when there is one). It tells the cell
// connectors on and around its cells to re-evaluate when it starts and on
// refresh, and accepts connections of its type from the listed offsets.
//
// The entity's progress source must come before the body.

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/ProgressBodyConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellConnector.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressCellSource.h"

#include <cstdint>

namespace Veltor::Common {

class ProgressBody : public BodyAnimation, public CellConnector, public ProgressListener {
public:
    // ArgumentError when the entity has no progress source (or no sprite
    // body).
    ProgressBody(EntityInitContext& init, const ProgressBodyConfig& config);

    const ProgressBodyConfig& Settings() const noexcept { return *settings_; }
    const std::string& ConnectionType() const noexcept { return settings_->ConnectionType; }
    bool Complete() const noexcept { return complete_; }

    void StartBody(SimEntity& entity) override;
    // After a one-shot sequence the progress shows again.
    void ReturnToDefault(SimEntity& entity) override;
    // The completion loop while complete or paused (when configured), else
    // the progress frames.
    void Play(SimEntity& entity);
    // The frame the progress shows: 0 while the maximum is not above 0, and
    // never past the last frame.
    int32_t FrameIndex() const;
    void UpdateComplete(SimEntity& entity);
    void Refresh(SimEntity& entity) { NotifyNeighbours(entity); }
    // Marks every cell connector on the progress cells and their four
    // neighbours (those inside the map).
    void NotifyNeighbours(SimEntity& entity);

    bool CanConnectFrom(const SimEntity& entity, PackedCell cell, std::string_view type,
                        CellOffset& offset) const override;
    void MarkDirty() override {}
    void ProgressChanged(SimEntity& entity) override { UpdateComplete(entity); }
    void ProgressCellsChanged(SimEntity& entity) override { Refresh(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ProgressBodyConfig* settings_;
    const ProgressCellSource* progress_;
    bool complete_ = false;
};

} // namespace Veltor::Common
