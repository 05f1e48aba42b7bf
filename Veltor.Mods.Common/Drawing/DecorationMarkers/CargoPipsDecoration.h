#pragma once

// The entity's cargo as pips: pip i stands for the hold's capacity at
// i × capacity / Pips (in 64 bits), and the passengers, in the hold's
// order, cover their weights one after another from 0; a pip no passenger
// covers is empty. An entity without a cargo hold shows no pips.

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Mods.Common/Drawing/DecorationMarkers/CargoPipsDecorationConfig.h"
#include "Veltor.Mods.Common/Drawing/Decorations/DecorationComponent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class CargoHold;

class CargoPipsDecoration final : public DecorationComponent {
public:
    // InvalidOperationError when the entity's world shows no sprite
    // sequences.
    CargoPipsDecoration(const SimEntity& entity, const CargoPipsDecorationConfig& config);

    const CargoPipsDecorationConfig& PipConfig() const noexcept { return *config_; }
    // Null while the components are made, or for an entity without one.
    const CargoHold* Cargo() const noexcept { return cargo_; }
    // PipCount when it is at least 1, else the hold's capacity.
    int32_t Pips() const noexcept { return pips_; }
    std::string PipSequence(int32_t index) const;

    Generator<RenderablePtr> RenderAt(const SimEntity& entity, WorldRenderer& renderer, Int2Pair point) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const CargoPipsDecorationConfig* config_;
    const CargoHold* cargo_ = nullptr;
    std::unique_ptr<SpriteAnimation> animation_;
    int32_t pips_ = 0;
};

} // namespace Veltor::Common
