#pragma once

// The look of the reach circles that a range-limited cell pick draws around
// the entities providing the ability: a part of the providers' ability
// configuration.

#include "Veltor.Game/Primitives/ArgbColor.h"

namespace Veltor::Tesk {

class ProviderCircleConfig {
public:
    virtual ~ProviderCircleConfig() = default;

    ArgbColor ProviderCircleColour{0x80FFFFFFu};
    float ProviderCircleWidth = 1.0f;
    ArgbColor ProviderCircleBorderColour{0x60000000u};
    float ProviderCircleBorderWidth = 3.0f;
};

} // namespace Veltor::Tesk
