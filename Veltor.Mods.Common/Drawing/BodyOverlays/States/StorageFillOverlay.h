#pragma once

// An overlay of the entity's image whose frame follows how full the owner's
// storage is, read at every tick; after a change of owner it follows the
// new owner's account. Hidden while disabled, drawn in front of the body
// (depth offset 1024). A damage-state change switches to the sequence's
// variant, keeping the frame.

#include "Veltor.Game/Presentation/OffsetAnimation.h"
#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/StorageFillOverlayConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <memory>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class ResourceAccount;

class StorageFillOverlay : public ConditionalComponent, public DamageStateListener, public OwnerChangedListener {
public:
    static constexpr int32_t DepthOffset = 1024;

    // ArgumentError when the entity has no sprite body; InvalidOperationError
    // when the world shows no sprite sequences.
    StorageFillOverlay(EntityInitContext& init, const StorageFillOverlayConfig& config);
    ~StorageFillOverlay() override;

    SpriteAnimation& Animation() const noexcept { return *animation_; }
    const OffsetAnimation& Overlay() const noexcept { return *overlay_; }
    // The owner's account; null while the owner has none.
    const ResourceAccount* Account() const noexcept { return account_; }

    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const StorageFillOverlayConfig* config_;
    std::unique_ptr<SpriteAnimation> animation_;
    std::unique_ptr<OffsetAnimation> overlay_;
    const ResourceAccount* account_;
};

} // namespace Veltor::Common
