#pragma once

// The fill of the owner's resource storage (the resource account on the
// owner's own entity) as pips: pip i is full while stored × PipCount >
// capacity × i, read for each pip and taken in 64 bits. So with a capacity
// of 0 every pip is full once anything is stored. An owner without an
// account shows every pip empty.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/StoragePipsConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"

#include <memory>

namespace Veltor::Common {

class ResourceAccount;

class StoragePips final : public DecorationComponent, public OwnerChangedListener {
public:
    // InvalidOperationError when the entity's world shows no sprite
    // sequences.
    StoragePips(const SimEntity& entity, const StoragePipsConfig& config);

    const StoragePipsConfig& PipConfig() const noexcept { return *config_; }
    const ResourceAccount* Account() const noexcept { return account_; }

    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;
    Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const StoragePipsConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    const ResourceAccount* account_;
};

} // namespace Veltor::Common
