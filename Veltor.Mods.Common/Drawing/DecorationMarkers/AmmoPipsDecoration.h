#pragma once

// The entity's rounds as pips: pip i (from 0) of count is full while
// i × capacity < count × rounds, where rounds and capacity are the pools'
// sums when the row is drawn; the products are taken in 64 bits.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/AmmoPipsDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class AmmoPool;

class AmmoPipsDecoration final : public DecorationComponent {
public:
    // InvalidOperationError when the entity's world shows no sprite
    // sequences.
    AmmoPipsDecoration(const SimEntity& entity, const AmmoPipsDecorationConfig& config);

    const AmmoPipsDecorationConfig& PipConfig() const noexcept { return *config_; }
    // The pools that count, once the entity's components exist.
    const std::vector<const AmmoPool*>& Sources() const noexcept { return sources_; }

    Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const AmmoPipsDecorationConfig* config_;
    std::vector<const AmmoPool*> sources_;
    std::unique_ptr<SpriteAnimation> animation_;
};

} // namespace Veltor::Common
