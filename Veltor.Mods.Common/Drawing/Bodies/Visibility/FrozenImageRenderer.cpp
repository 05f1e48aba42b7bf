/*
 * Gathers the renderables of the viewing participant's frozen images. Each call starts from the
 * world's viewer, goes through its participant entity to that entity's image layer, and asks
 * DrawnFor about each image the layer returns for the map. Nothing is kept between calls.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Visibility/FrozenImageRenderer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Visibility/FrozenImageKeeper.h"

namespace Veltor::Common {

bool FrozenImageRenderer::DrawnFor(const FrozenImage& image, const ParticipantObject& viewer) {
    if (!image.IsValid() || !image.Shown() || !image.HasRenderables()) return false;
    const SimEntity* entity = image.LiveEntity();
    // No live entity is left that could be drawn beside the image, so the image stands alone and
    // no keeper is asked.
    if (entity == nullptr || !entity->InWorld() || entity->Destroyed()) return true;
    const FrozenImageKeeper* keeper = entity->GetOrDefault<FrozenImageKeeper>();
    // An entity without a keeper is not withheld by one, so its image stays undrawn.
    return keeper != nullptr && !keeper->IsShownTo(*entity, &viewer);
}

RenderableList FrozenImageRenderer::Renderables(const SimEntity& worldEntity, const WorldDrawView&) const {
    RenderableList result;
    const SimulationWorld& world = worldEntity.World();
    const ParticipantObject* viewer = world.ViewingParticipant();
    const SimEntity* own = viewer != nullptr ? viewer->ParticipantEntity() : nullptr;
    const FrozenImageLayer* layer =
        own != nullptr && !own->Destroyed() ? own->GetOrDefault<FrozenImageLayer>() : nullptr;
    const GridMap* map = world.Map();
    if (layer == nullptr || map == nullptr) return result;
    const Int2Pair size = map->Size();
    for (const FrozenImage* image : layer->InRegion(PackedCell(0, 0), PackedCell(size.X, size.Y), true)) {
        // The viewer can be dereferenced here: a layer is only found through a viewer's entity,
        // and a null layer has already returned.
        if (!DrawnFor(*image, *viewer)) continue;
        const RenderableList drawn = image->Renderables();
        result.insert(result.end(), drawn.begin(), drawn.end());
    }
    return result;
}

const TypeInfo& FrozenImageRenderer::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<FrozenImageRenderer>("FrozenImageRenderer").Interface<RenderSource>();
    return info;
}

} // namespace Veltor::Common
