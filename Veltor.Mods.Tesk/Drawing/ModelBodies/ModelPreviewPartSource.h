#pragma once

// Implemented by the voxel part configurations of an entity kind: the parts
// they add to the map editor's picture of a placed entity of that kind,
// for its image, facing, facing count and palette.

#include "Veltor.Game/Graphics/Palettes/PaletteReference.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelPart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Veltor::Common {
class EntityPreviewValues;
}

namespace Veltor::Tesk {

class ModelPreviewPartSource {
public:
    virtual ~ModelPreviewPartSource() = default;
    virtual std::vector<ModelPart> RenderPreviewParts(const Common::EntityPreviewValues& values,
                                                      const std::string& image, TurnAngle facing, int32_t facingCount,
                                                      const std::optional<PaletteReference>& palette) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ModelPreviewPartSource>("ModelPreviewPartSource");
        return info;
    }
};

} // namespace Veltor::Tesk
