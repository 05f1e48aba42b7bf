#pragma once

// A marker: an entity with this component is one that other rules look
// for; Value and Names are read by them.

#include "Veltor.Mods.Common/Components/MarkerConfigOf.h"

#include <set>
#include <string>

namespace Veltor::Common {

class MarkerComponentA final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class MarkerComponentAConfig final : public MarkerConfigOf<MarkerComponentA> {
public:
    std::string Value;
    std::set<std::string> Names;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
