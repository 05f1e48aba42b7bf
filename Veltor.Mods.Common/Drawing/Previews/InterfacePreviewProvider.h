#pragma once

// A component of the world's entity that draws previews of one item (an
// entity type, a resource kind) for the interface: the renderables of the
// item at a screen point and scale. RenderablePreviewControl shows the
// first provider whose key is its item.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>
#include <string_view>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class InterfacePreviewProvider {
public:
    virtual ~InterfacePreviewProvider() = default;
    // The item this provider previews.
    virtual std::string_view PreviewKey() const = 0;
    // The preview of the item with its top-left cell at the point.
    virtual RenderableList PreviewRenderables(WorldRenderer& renderer, std::string_view item, Int2Pair point,
                                              float scale) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<InterfacePreviewProvider>("InterfacePreviewProvider");
        return info;
    }
};

} // namespace Veltor::Common
