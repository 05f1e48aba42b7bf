#pragma once

// One choice of starting entities of the rules' world descriptor: for the
// starting-units class Class and the factions listed (a set without factions
// is offered to nobody), a base entity placed at the home cell plus
// BaseOffset and support entities on free cells between InnerRadius
// (exclusive) and OuterRadius around the home cell. Its component on the
// world entity holds nothing; StartingUnitsPlacer reads the configuration.
// Rules name it StartingUnitSet@<name>, so its description carries the
// configuration suffix the rules loader adds.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Common {

class StartingUnitSet final : public ComponentConfig {
public:
    std::string Class;
    // The class's name as the lobby shows it (a translation key of the map).
    std::string ClassName;
    std::optional<std::set<std::string>> Factions;
    std::optional<std::string> BaseEntity;
    std::vector<std::string> SupportEntities;
    CellOffset BaseOffset;
    int32_t InnerRadius = 0;
    int32_t OuterRadius = 0;
    // Drawn from the shared generator when not given.
    std::optional<TurnAngle> BaseFacing;
    std::optional<TurnAngle> SupportFacing;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class StartingUnitSetComponent final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
