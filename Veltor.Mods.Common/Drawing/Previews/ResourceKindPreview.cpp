/*
 * Supplies the interface with a picture of a resource kind by borrowing the drawing code of the
 * world's own resource renderers. The preview is found by its configured kind, but the item passed
 * to PreviewRenderables decides which renderer draws. Nothing is cached, so each request walks the
 * world entity's renderers again.
 */
#include "Veltor.Mods.Common/Drawing/Previews/ResourceKindPreview.h"

#include "Veltor.Game/Presentation/WorldRenderer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Previews/ResourceKindPreviewConfig.h"
#include "Veltor.Mods.Common/Drawing/Terrain/ResourceRenderer.h"

#include <algorithm>

namespace Veltor::Common {

std::string_view ResourceKindPreview::PreviewKey() const { return config_->Kind; }

RenderableList ResourceKindPreview::PreviewRenderables(WorldRenderer& renderer, std::string_view item, Int2Pair point,
                                                       float scale) const {
    RenderableList renderables;
    const SimEntity* worldEntity = renderer.World().WorldEntity();
    // Without a world entity there are no renderers to ask, so the empty list stands for no
    // picture.
    if (worldEntity == nullptr) return renderables;
    for (const ResourceRenderer& drawer : worldEntity->All<ResourceRenderer>()) {
        const std::vector<std::string> kinds = drawer.KindNames();
        if (std::find(kinds.begin(), kinds.end(), item) == kinds.end()) continue;
        for (RenderablePtr renderable : drawer.RenderInterfacePreview(renderer, std::string(item), point, scale))
            renderables.push_back(std::move(renderable));
        // The first renderer that lists the item ends the search even if it returned nothing; a
        // second one listing it would otherwise add its picture on top.
        break;
    }
    return renderables;
}

const TypeInfo& ResourceKindPreview::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ResourceKindPreview>("ResourceKindPreview").Interface<InterfacePreviewProvider>();
    return info;
}

} // namespace Veltor::Common
