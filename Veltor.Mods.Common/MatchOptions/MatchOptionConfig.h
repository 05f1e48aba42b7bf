#pragma once

// One switch of the match setup that the simulation reads: the world
// entity's MatchOption keeps the value chosen for the match (Enabled when
// the setup holds none).

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class MapEntry;
}

namespace Veltor::Common {

class MatchOptionConfig : public ComponentConfig {
public:
    static constexpr std::string_view OptionId = "matchoption";

    std::string Label = "Match Option";
    std::string Description = "A setting of the match that the rules read";
    bool Enabled = true;
    bool Locked = false;
    bool Visible = true;
    int32_t DisplayOrder = 0;

    MatchOptionSequence Options(const MapEntry& preview) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
