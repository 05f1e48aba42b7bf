#pragma once

// Implemented by the components of an entity that change how a preview of
// it looks (a disguise, a paint job): before the preview's creation values
// are handed to the kind's preview sprites, each such component of the
// previewed entity may add or replace inits.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
class TypeIndexedSet;
} // namespace Veltor

namespace Veltor::Common {

class PreviewInitModifier {
public:
    virtual ~PreviewInitModifier() = default;
    virtual void ModifyPreviewInits(const SimEntity& entity, TypeIndexedSet& inits) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PreviewInitModifier>("PreviewInitModifier");
        return info;
    }
};

} // namespace Veltor::Common
