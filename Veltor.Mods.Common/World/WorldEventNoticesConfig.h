#pragma once

// Put on the world descriptor, names the notices and text lines of three
// world events: the world has loaded, a participant left, the match ended.
// The notices are notification names of the rule set's Speech sound set.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <string>

namespace Veltor::Common {

class WorldEventNoticesConfig final : public ComponentConfig {
public:
    std::string FirstNotice = "WorldLoaded";
    std::string FirstText;
    std::string SecondNotice = "PlayerLeft";
    std::string SecondText;
    std::string ThirdNotice = "MatchEnded";
    std::string ThirdText;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
