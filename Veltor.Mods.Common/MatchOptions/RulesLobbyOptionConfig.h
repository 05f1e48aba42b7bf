#pragma once

// One drop-down the rules add to the lobby: its id, label and description,
// its values with the labels shown for them, and the default. The entity
// that carries it keeps the value chosen for the match (RulesLobbyOption).

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor {
class MapEntry;
}

namespace Veltor::Common {

class RulesLobbyOptionConfig : public ComponentConfig {
public:
    std::string OptionId;
    std::string OptionLabel;
    std::string OptionDescription;
    // None: the match has no value unless the lobby sets one.
    std::optional<std::string> DefaultValue;
    OrderedMap<std::string, std::string> ValueLabels;
    bool IsLocked = false;
    bool IsVisible = true;
    int32_t DisplayOrder = 0;

    // One drop-down record, built anew by each enumeration.
    MatchOptionSequence LobbyOptions(const MapEntry& preview) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
