#include "Veltor.Mods.Common/Loaders/MapSpriteSequences.h"

#include "Veltor.Game/Graphics/GraphicsContent.h"
#include "Veltor.Game/Graphics/Sprites/SequenceCache.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapContent.h"
#include "Veltor.Game/Map/MapFileView.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Diagnostics/PerfTimer.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"

namespace Veltor::Common {

MapSpriteSequences::MapSpriteSequences(EntityInitContext& init, const MapSpriteSequencesConfig&) {
    const GridMap* map = init.Entity().World().Map();
    if (map == nullptr) throw NullReferenceError("The world's sprite sequences need its map.");
    const GraphicsContent* graphics = map->Content().Graphics();
    if (graphics == nullptr)
        throw InvalidOperationError("The map's content offers no graphics to load sprite sequences from.");
    PerfTimer timer("Loading the map's sprite sequences", 0.0f);
    files_ = std::make_unique<MapFileView>(*map);
    // The cache changes nothing of the content: it only asks it to show
    // the load screen's progress.
    sequences_ = std::make_unique<SequenceCache>(*files_, const_cast<GraphicsContent&>(*graphics), nullptr, nullptr);
    sequences_->LoadSprites();
    timer.Dispose();
}

MapSpriteSequences::~MapSpriteSequences() {
    if (sequences_ != nullptr) sequences_->Dispose();
}

const TypeInfo& MapSpriteSequences::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MapSpriteSequences>("MapSpriteSequences").Interface<ImpactSpriteSequences>();
    return info;
}

} // namespace Veltor::Common
