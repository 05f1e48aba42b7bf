#pragma once

// Gives the world entity the participant notices: the rules' spoken
// notifications through the sound player and the written ones in the local
// participant's message area. Without it the rules' notices (a defeat, a
// full storage) reach nobody.

#include "Veltor.Game/Entities/ComponentConfig.h"

namespace Veltor::Common {

class SoundPlayerNoticesConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
