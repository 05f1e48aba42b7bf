#pragma once

// The image an entity's sprites are drawn from, for rules that show more of
// the entity in its own image (a passenger's muzzle flash at a firing port).
// The entity's sprite body implements it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class SpriteImageSource {
public:
    virtual ~SpriteImageSource() = default;
    // Resolved on the first call and kept.
    virtual const std::string& ImageName(const SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpriteImageSource>("SpriteImageSource");
        return info;
    }
};

} // namespace Veltor::Common
