#pragma once

// What a descriptor's hit-shape configuration tells the world before any
// entity exists: the shape it gives its entities. The cell map sizes its
// searches from the largest outer radius over the rule set.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class HitShape;

class HitShapeDeclaration {
public:
    virtual ~HitShapeDeclaration() = default;
    // Null while the configuration has no shape.
    virtual const HitShape* DeclaredShape() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HitShapeDeclaration>("HitShapeDeclaration");
        return info;
    }
};

} // namespace Veltor::Common
