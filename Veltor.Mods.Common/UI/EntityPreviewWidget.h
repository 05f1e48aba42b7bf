#pragma once

// A widget of the user interface that draws one entity type as it would
// look with the given creation values (owner, faction and the preview
// values of its configurations).

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {
class EntityDescriptor;
class TypeIndexedSet;
}

namespace Veltor::Common {

class EntityPreviewWidget {
public:
    virtual ~EntityPreviewWidget() = default;
    virtual void SetPreview(const EntityDescriptor& descriptor, const TypeIndexedSet& values) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityPreviewWidget>("EntityPreviewWidget");
        return info;
    }
};

} // namespace Veltor::Common
