#pragma once

// The base of components that hand the cells within a range of their
// entity to every participant. The cells are worked out when the entity
// enters the world and again when it moved out of its anchor cell or
// farther than MoveThreshold from its anchor position (checked every tick),
// or when the range or the enabled state changed; every participant is
// then told to drop the old cells and take the new ones, in the world's
// participant order.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Visibility/RangeCoverageComponentConfig.h"

#include <set>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class RangeCoverageComponent : public ConditionalComponentOf<RangeCoverageComponentConfig>,
                               public AddedToWorldListener,
                               public RemovedFromWorldListener,
                               public TickingComponent {
public:
    // What a component that covers nothing hands over.
    static const std::vector<PackedCell>& NoCells();

    // 0 while the cached state is disabled, else the configured range.
    virtual WorldLength Range() const;
    std::vector<PackedCell> CoveredCells(const SimEntity& entity);
    void Refresh(SimEntity& entity);

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    // CheckMoved.
    void Tick(SimEntity& entity) override;
    void CheckMoved(SimEntity& entity);
    void CheckRangeChanged(SimEntity& entity);
    void Reanchor(SimEntity& entity, bool skip);

    bool CachedDisabled() const noexcept { return cachedDisabled_; }
    void SetCachedDisabled(bool value) noexcept { cachedDisabled_ = value; }
    PackedCell AnchorCell() const noexcept { return anchorCell_; }
    Int3Position AnchorPosition() const noexcept { return anchorPosition_; }
    // The cell under a centre, moved down by its height in Y.
    static PackedCell ProjectedCell(const SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    explicit RangeCoverageComponent(const RangeCoverageComponentConfig* config);

    virtual void RemoveFromParticipant(SimEntity& entity, ParticipantObject& participant) = 0;
    virtual void AddToParticipant(SimEntity& entity, ParticipantObject& participant,
                                  const std::vector<PackedCell>& cells) = 0;

    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    void Anchor(const SimEntity& entity);

    struct ByBits {
        bool operator()(PackedCell a, PackedCell b) const noexcept { return a.Bits() < b.Bits(); }
    };
    // Merges the per-cell results of an entity on several cells.
    std::set<PackedCell, ByBits> footprintCells_;
    PackedCell anchorCell_{};
    WorldLength cachedRange_{0};
    bool cachedDisabled_ = false;
    Int3Position anchorPosition_{};
};

} // namespace Veltor::Common
