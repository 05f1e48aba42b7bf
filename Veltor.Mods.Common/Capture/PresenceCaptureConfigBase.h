#pragma once

// The settings shared by the presence-capture areas: which claim tags count
// (an entity counts when its PresenceCapturerConfig lists one of them),
// whether only an uncontested area captures, whether an empty area keeps
// the current owner instead of falling back to the first, whether the
// entity is captured only once, and whether the area is drawn.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <set>
#include <string>

namespace Veltor::Common {

class PresenceCaptureConfigBase : public ComponentConfig {
public:
    std::set<std::string> ClaimTags{"infantry", "vehicle", "tank", "ship"};
    bool RequireUncontested = false;
    bool KeepWhenEmpty = false;
    bool CaptureOnce = false;
    bool DrawArea = true;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
