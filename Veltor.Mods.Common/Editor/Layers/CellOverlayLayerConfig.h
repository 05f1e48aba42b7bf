#pragma once

// Put on the editor world's descriptor: the marker layer's colour per marker
// type (only the red, green and blue are used), the starting alpha of the
// painted cells and the colour of the mirror axes.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class CellOverlayLayerConfig final : public ComponentConfig {
public:
    std::vector<ArgbColor> Colours{ArgbColor(0xFFFF0000), ArgbColor(0xFFFF7F00), ArgbColor(0xFFFFEE46),
                                   ArgbColor(0xFF00FF21), ArgbColor(0xFF00FFFF), ArgbColor(0xFF002AFF),
                                   ArgbColor(0xFFA500FF), ArgbColor(0xFFFF00DC)};
    int32_t Alpha = 85;
    ArgbColor AxisColour{0xFFDC143C};

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
