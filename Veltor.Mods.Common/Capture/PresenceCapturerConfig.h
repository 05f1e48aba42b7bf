#pragma once

// The claim tags an entity brings into presence-capture areas: an area
// counts it when one of them is among the area's own claim tags.
//
//     PresenceCapturer:
//         ClaimTags: infantry

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <set>
#include <string>

namespace Veltor::Common {

class PresenceCapturerConfig final : public ComponentConfig {
public:
    std::set<std::string> ClaimTags{"infantry"};

    bool SharesTagWith(const std::set<std::string>& tags) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
