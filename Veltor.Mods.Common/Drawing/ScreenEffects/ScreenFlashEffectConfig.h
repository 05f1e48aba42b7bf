#pragma once

// A coloured flash over the whole screen that fades out over FlashDuration
// ticks once started (see ScreenFlashEffect). Other rules start the world's
// flashes by FlashKey.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class ScreenFlashEffectConfig final : public ComponentConfig {
public:
    std::string FlashKey;
    int32_t FlashDuration = 20;
    // ARGB; -1 is opaque white.
    int32_t FlashColor = -1;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
