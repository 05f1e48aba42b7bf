#pragma once

// A radar colour modifier that shows the entity in the colour of its
// configured terrain type, whatever colour it would have had; the colour is
// taken once, when the component is made.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/Terrain/TerrainColourSignatureConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/RadarColorModifier.h"

namespace Veltor::Common {

class TerrainColourSignature final : public Object, public RadarColorModifier {
public:
    explicit TerrainColourSignature(ArgbColor colour) noexcept : colour_(colour) {}

    ArgbColor Colour() const noexcept { return colour_; }
    ArgbColor RadarColor(const SimEntity&, ArgbColor) const override { return colour_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ArgbColor colour_;
};

} // namespace Veltor::Common
