#pragma once

// A checkbox of the rules in the game lobby that, while it is on for the
// match, hands out a set of names (state flags, say) that other components
// read through LobbyCheckboxGrant::GrantedNames. Without a value in the
// lobby the checkbox counts as DefaultValue.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor {
class MapEntry;
}

namespace Veltor::Common {

class LobbyCheckboxGrantConfig final : public ComponentConfig {
public:
    std::string OptionId;
    std::string OptionLabel;
    std::string OptionDescription;
    std::set<std::string> Names;
    bool DefaultValue = false;
    bool IsLocked = false;
    bool IsVisible = true;
    int32_t DisplayOrder = 0;

    // The one checkbox, made when the sequence is first advanced.
    MatchOptionSequence LobbyOptions(const MapEntry& preview) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
