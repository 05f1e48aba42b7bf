#pragma once

// Implemented by the configurations that add parts to the map editor's
// picture of a placed entity of their kind (beyond the sprites of its
// body, which every kind with a sprite body shows). The values outlive the
// items.

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Tools/PlacedPreviewItem.h"

#include <memory>
#include <vector>

namespace Veltor::Common {

class EntityPreviewValues;

class PlacedPreviewSource {
public:
    virtual ~PlacedPreviewSource() = default;
    virtual std::vector<std::shared_ptr<PlacedPreviewItem>>
    CreatePlacedPreview(const EntityPreviewValues& values) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PlacedPreviewSource>("PlacedPreviewSource");
        return info;
    }
};

} // namespace Veltor::Common
