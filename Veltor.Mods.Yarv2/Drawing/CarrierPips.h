#pragma once

// The load of the entity's CarrierHold as pips (see CarrierPipsConfig); no
// pips without a hold.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"
#include "Veltor.Mods.Yarv2/Drawing/CarrierPipsConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {

class CarrierHold;

class CarrierPips final : public Common::DecorationComponent {
public:
    // InvalidOperationError when the entity's world shows no sprite
    // sequences.
    CarrierPips(const SimEntity& entity, const CarrierPipsConfig& config);

    const CarrierPipsConfig& PipConfig() const noexcept { return *config_; }
    // PipCount when it is at least 1, else the hold's MaxWeight (fixed when
    // the entity is created).
    int32_t Pips() const noexcept { return pips_; }
    // EmptySequence without a hold or pips.
    std::string PipSequence(int32_t index) const;

    Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const CarrierPipsConfig* config_;
    const CarrierHold* hold_ = nullptr;
    std::unique_ptr<SpriteAnimation> animation_;
    int32_t pips_ = 0;
};

} // namespace Veltor::Yarv2
