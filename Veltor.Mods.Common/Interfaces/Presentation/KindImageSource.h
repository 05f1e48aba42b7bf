#pragma once

// The configuration that says which image the entities of a kind are drawn
// from, for a faction, for rules that show the kind without drawing it (the
// icon of a kind in the match statistics). The sprite body's configuration
// implements it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class KindImageSource {
public:
    virtual ~KindImageSource() = default;
    // Lower-cased.
    virtual std::string ImageFor(const EntityDescriptor* descriptor, std::string_view faction) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<KindImageSource>("KindImageSource");
        return info;
    }
};

} // namespace Veltor::Common
