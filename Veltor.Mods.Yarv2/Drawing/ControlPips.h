#pragma once

// The entities the entity's ControlSource holds as pips (see
// ControlPipsConfig); no pips without one.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"
#include "Veltor.Mods.Yarv2/Drawing/ControlPipsConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Yarv2 {

class ControlSource;

class ControlPips final : public Common::DecorationComponent {
public:
    // InvalidOperationError when the entity's world shows no sprite
    // sequences.
    ControlPips(const SimEntity& entity, const ControlPipsConfig& config);

    const ControlPipsConfig& PipConfig() const noexcept { return *config_; }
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
    const ControlPipsConfig* config_;
    const ControlSource* counted_ = nullptr;
    std::unique_ptr<SpriteAnimation> animation_;
    int32_t pips_ = 0;
};

} // namespace Veltor::Yarv2
