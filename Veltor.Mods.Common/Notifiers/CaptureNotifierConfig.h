#pragma once

// The rules of an entity that tells both sides of its capture: a spoken
// notification and a text line for the new owner, another pair for the old
// one, each spoken in the faction voice of the owner the flags choose.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class CaptureNotifierConfig final : public ComponentConfig {
public:
    std::string Notification = "BuildingCaptured";
    std::string TextNotification;
    std::string LossNotification;
    std::string LossTextNotification;
    // Whose faction voice speaks to the new owner (false: the old owner's).
    bool CaptureVoiceFromNewOwner = true;
    // Whose faction voice speaks to the old owner (false: the old owner's).
    bool LossVoiceFromNewOwner = false;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
