#pragma once

// A world component that draws resources: which kind and name a cell shows,
// preview draw items of a kind (the editor's brush), and the minimap colours
// of the cells it draws. The shared resource renderer and the rules modules'
// own renderers answer it, so tools and effects need not know which draws.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Graphics/Rendering/SpriteDrawItem.h"
#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/MapCoord.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltor {
class WorldRenderer;
}

namespace Veltor::Common {

class ResourceRenderer {
public:
    virtual ~ResourceRenderer() = default;

    // Empty for a cell showing nothing (or outside the map).
    virtual std::string GetRenderedKind(PackedCell cell) const = 0;
    // The shown kind's localised name; none for a cell showing nothing.
    virtual std::optional<std::string> GetRenderedDisplayName(PackedCell cell) const = 0;
    // The kinds this renderer draws.
    virtual std::vector<std::string> KindNames() const = 0;
    // Draw items previewing the kind in the world at the position, or on
    // the screen at the point and scale; nothing for a kind not drawn here.
    virtual Generator<SpriteDrawItem> RenderPreview(WorldRenderer& worldRenderer, std::string kindName,
                                                    Int3Position position) const = 0;
    virtual Generator<RenderablePtr> RenderInterfacePreview(WorldRenderer& worldRenderer, std::string kindName,
                                                            Int2Pair screenPoint, float scale) const = 0;
    // Told of every cell whose answers may have changed (the minimap).
    virtual EventHandlerId AddCellEntryChanged(std::function<void(PackedCell)> handler) = 0;
    virtual bool RemoveCellEntryChanged(EventHandlerId id) = 0;
    // False for a cell this renderer shows nothing in.
    virtual bool TryGetMinimapColours(MapCoord mc, std::pair<ArgbColor, ArgbColor>& colours) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResourceRenderer>("ResourceRenderer");
        return info;
    }
};

} // namespace Veltor::Common
