#pragma once

// Registers its entity's sight over the cells within MinRange..Range world
// units of the entity with the visibility layer of every participant of
// the world (through AddTo / RemoveFrom, which kinds of source narrow), and
// renews the registration when the entity stands in another cell or the
// range changes, checked every tick and when the component is enabled or
// disabled, and anew for every participant when the owner changes. The range is 0 while the component is disabled; a range of 0
// registers nothing.

#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Visibility/CellVisibility.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Visibility/RangedVisibilitySourceConfig.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class RangedVisibilitySource : public ConditionalComponentOf<RangedVisibilitySourceConfig>,
                               public TickingComponent,
                               public AddedToWorldListener,
                               public RemovedFromWorldListener,
                               public OwnerChangedListener {
public:
    explicit RangedVisibilitySource(const RangedVisibilitySourceConfig& config,
                                    VisionSourceKind kind = VisionSourceKind::Vision);

    VisionSourceKind Kind() const noexcept { return kind_; }
    // The range the next update uses.
    virtual int32_t Range() const;
    virtual void AddTo(SimEntity& entity, ParticipantObject& participant, std::span<const MapCoord> cells);
    virtual void RemoveFrom(SimEntity& entity, ParticipantObject& participant);

    // Renews the registration when the cell or the range changed.
    void Update(SimEntity& entity);
    // The cells registered now, in their order.
    const std::vector<MapCoord>& Cells() const noexcept { return cells_; }

    void Tick(SimEntity& entity) override { Update(entity); }
    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    void Withdraw(SimEntity& entity);

    VisionSourceKind kind_;
    std::vector<MapCoord> cells_;
    std::optional<PackedCell> lastCell_;
    int32_t lastRange_ = 0;
    bool inWorld_ = false;
};

} // namespace Veltor::Common
