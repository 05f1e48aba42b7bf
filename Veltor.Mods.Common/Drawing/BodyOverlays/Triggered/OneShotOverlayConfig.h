#pragma once

// The settings of an overlay of the entity's image that plays its sequence
// once, and shows only then, when an activity on the entity begins (a
// spark as a repair starts), at an offset in the entity's own frame.
//
//     OneShotOverlay:
//         Sequence: react
//         Offset: 0,0,96
//         Palette: effect

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedOneShotConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Common {

class OneShotOverlayConfig : public ComponentConfig {
public:
    static constexpr std::string_view DefaultPalette = "effect";

    std::string Sequence{NotifiedOneShotConfig::DefaultSequenceName};
    // Never a player palette; empty: the sprite body chooses.
    std::string Palette{DefaultPalette};
    Int3Offset Offset{};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
