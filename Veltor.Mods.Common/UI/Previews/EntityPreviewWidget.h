#pragma once

// A widget of the user interface that draws one entity type as it would
// look with the given creation values (owner, faction and the preview
// values of its configurations), at a scale a screen may supply, and the
// size it would take at scale 1 (lists size their rows from it).

#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>

namespace Veltor {
class EntityDescriptor;
class TypeIndexedSet;
}

namespace Veltor::Common {

class EntityPreviewWidget {
public:
    virtual ~EntityPreviewWidget() = default;
    virtual void SetPreview(const EntityDescriptor& descriptor, const TypeIndexedSet& values) = 0;
    // What the last SetPreview measured.
    virtual Int2Pair IdealSize() const { return {}; }
    virtual void SetScaleSource(std::function<float()> scale) { (void)scale; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityPreviewWidget>("EntityPreviewWidget");
        return info;
    }
};

} // namespace Veltor::Common
