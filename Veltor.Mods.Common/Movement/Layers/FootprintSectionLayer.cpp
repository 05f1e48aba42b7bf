/*
 * Fills a second sheet of cells from the section configurations on the world entity's definition.
 * The constructor resolves the default terrain type and hands it to the base sheet; WorldLoaded
 * then writes each section's terrain, heights and entry cells through the base class. The
 * configuration type at the end creates the layer.
 */
#include "Veltor.Mods.Common/Movement/Layers/FootprintSectionLayer.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/FootprintSectionLayerConfig.h"
#include "Veltor.Mods.Common/Movement/Layers/LayerTerrainIndex.h"

#include <string_view>

namespace Veltor::Common {

namespace {

constexpr std::string_view SectionLayerName = "the footprint section layer";

} // namespace

// The default terrain name is resolved while the base is being built, so an unknown name throws
// here even when the world declares no sections. Only the resulting index is passed on, and the
// configuration itself is not kept.
FootprintSectionLayer::FootprintSectionLayer(SimEntity& worldEntity, const FootprintSectionLayerConfig& config)
    : TransitionCellSheet(
          worldEntity.World(), SectionLayerName,
          LayerTerrainIndex(MapOf(worldEntity.World(), SectionLayerName), config.DefaultTerrainType, SectionLayerName)),
      worldEntity_(&worldEntity) {}

void FootprintSectionLayer::WorldLoaded(SimulationWorld&) {
    const EntityDescriptor* definition = worldEntity_->Descriptor();
    // Without a definition there are no sections to read, and the layer stays as constructed.
    if (definition == nullptr) return;
    for (const AreaTemplateConfig* section : definition->ConfigsOfType<AreaTemplateConfig>()) {
        // The footprint is checked before its cells are listed, so a bad one throws before this
        // section writes anything. Sections handled earlier in the loop have already been written
        // by then.
        section->CheckFootprint(definition->Name());
        // Reached only when the definition has at least one section, so a world without sections
        // never enables the layer here.
        Enable();
        // One lookup serves the whole section, and an unknown name throws before any of its cells
        // change.
        const uint8_t terrain = LayerTerrainIndex(Map(), section->TerrainType, SectionLayerName);
        for (PackedCell cell : AreaTemplateConfig::LayerCells(*section)) {
            SetTerrain(cell, terrain);
            PlaceAtHeight(cell, section->Height);
        }
        for (PackedCell cell : AreaTemplateConfig::EntryCells(*section)) AddTransitionCell(cell);
    }
}

const TypeInfo& FootprintSectionLayer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintSectionLayer>("FootprintSectionLayer")
                                      .Base<TransitionCellSheet>()
                                      .Interface<WorldLoadedListener>();
    return info;
}

std::unique_ptr<Object> FootprintSectionLayerConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FootprintSectionLayer>(context.Entity(), *this);
}

const TypeInfo& FootprintSectionLayerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintSectionLayerConfig>("FootprintSectionLayerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("DefaultTerrainType", &FootprintSectionLayerConfig::DefaultTerrainType)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
