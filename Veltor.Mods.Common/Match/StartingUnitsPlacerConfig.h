#pragma once

// Gives every playing participant its starting entities (see
// StartingUnitsPlacer) and offers the lobby the starting-units classes of the
// rules' StartingUnitSet definitions as one drop-down option.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class MapEntry;
class MapRules;
} // namespace Veltor

namespace Veltor::Common {

class StartingUnitsPlacerConfig final : public ComponentConfig {
public:
    // The lobby option's identifier.
    static constexpr std::string_view OptionId = "startingunits";

    // The class of participants whose definition and lobby name none.
    std::string DefaultValue = "none";
    std::string OptionLabel = "Starting Units";
    std::string OptionDescription = "The units every player starts with";
    bool IsLocked = false;
    bool IsVisible = true;
    int32_t DisplayOrder = 0;

    // One drop-down of the classes of the preview's world definition (class
    // to its translated name, in definition order, a class once); nothing
    // when the rules define no StartingUnitSet. Each enumeration reads the
    // rules afresh; the second form uses the rules given.
    MatchOptionSequence LobbyOptions(const MapEntry& preview) const;
    MatchOptionSequence LobbyOptions(const MapEntry& preview, std::shared_ptr<const MapRules> rules) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
