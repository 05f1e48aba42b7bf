#pragma once

// Registers the whole map as one visibility source with every participant
// whose stance, seen from the entity's owner, lies within the mask, while
// the component is enabled and the entity is in the world. Disabling it,
// the entity leaving the world and its disposal withdraw the source from
// every participant; a change of owner withdraws it and registers it anew
// by the new owner's relationships. Withdrawing asks no relationship, so a
// participant that qualified under an earlier owner or stance never keeps
// the source.

#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Simulation/Visibility/CellVisibility.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Visibility/MapVisibilitySourceComponentConfig.h"

#include <span>
#include <vector>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class MapVisibilitySourceComponent final : public ConditionalComponentOf<MapVisibilitySourceComponentConfig>,
                                           public AddedToWorldListener,
                                           public RemovedFromWorldListener,
                                           public EntityDisposingListener,
                                           public OwnerChangedListener {
public:
    explicit MapVisibilitySourceComponent(const MapVisibilitySourceComponentConfig& config);

    VisionSourceKind Kind() const noexcept { return kind_; }
    // Whether the participant receives the source from the entity's owner
    // as it is now; never without an owner.
    bool AppliesTo(const SimEntity& entity, const ParticipantObject& participant) const;

    // Registers the source over the cells with a participant it applies to
    // that does not hold it yet.
    void AddTo(SimEntity& entity, ParticipantObject& participant, std::span<const MapCoord> cells);
    void RemoveFrom(SimEntity& entity, ParticipantObject& participant);
    // Every cell of the world's map; none without a map.
    static std::vector<MapCoord> MapCells(const SimEntity& entity);

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    void Disposing(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    void AddToAll(SimEntity& entity);
    void RemoveFromAll(SimEntity& entity);

    VisionSourceKind kind_;
};

} // namespace Veltor::Common
