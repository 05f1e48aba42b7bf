#pragma once

// The docked children of the entity's DockingChildSpawner as pips (see
// ChildPipsConfig); no pips without a spawner.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"
#include "Veltor.Mods.Yarv2/Drawing/ChildPipsConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class DockingChildSpawner;

class ChildPips final : public Common::DecorationComponent {
public:
    // InvalidOperationError when the entity's world shows no sprite
    // sequences.
    ChildPips(const SimEntity& entity, const ChildPipsConfig& config);

    const ChildPipsConfig& PipConfig() const noexcept { return *config_; }
    // Fixed when the entity is created.
    int32_t Pips() const noexcept { return pips_; }
    // The pips drawn full now.
    int32_t Full() const;

    Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const ChildPipsConfig* config_;
    const DockingChildSpawner* counted_ = nullptr;
    std::unique_ptr<SpriteAnimation> animation_;
    int32_t pips_ = 0;
};

} // namespace Veltor::Yarv2
