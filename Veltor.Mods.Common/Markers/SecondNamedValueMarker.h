#pragma once

// A marker: an entity with this component is one that other rules look
// for; Value and Names are read by them.

#include "Veltor.Mods.Common/Interfaces/MarkerConfigOf.h"

#include <set>
#include <string>

namespace Veltor::Common {

class SecondNamedValueMarker final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class SecondNamedValueMarkerConfig final : public MarkerConfigOf<SecondNamedValueMarker> {
public:
    std::string Value;
    std::set<std::string> Names;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
