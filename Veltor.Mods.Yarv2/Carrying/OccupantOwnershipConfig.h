#pragma once

// The rules of a building that changes hands with its occupants (see
// OccupantOwnership): the notices and sounds of its capture and its return.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class OccupantOwnershipConfig : public ComponentConfig {
public:
    std::string CaptureNotification;
    std::string RevertNotification;
    std::vector<std::string> CaptureSounds;
    std::vector<std::string> RevertSounds;
    bool SoundsIgnoreVisibility = false;
    float SoundVolume = 1.0f;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
