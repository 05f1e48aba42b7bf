#pragma once

// The owners an entity of its descriptor may have on a map, by the
// players' internal names, in order: the map editor places such an entity
// for the first of them when the chosen owner is not among them. Makes no
// behaviour of its own.

#include "Veltor.Mods.Common/WorldServices/InertComponentConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class OwnerRestrictionConfig final : public InertComponentConfig {
public:
    std::vector<std::string> AllowedOwners;

    // The owner itself when it is allowed (or nothing is listed), else the
    // first allowed owner.
    std::string_view AllowedOwnerFor(std::string_view owner) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
