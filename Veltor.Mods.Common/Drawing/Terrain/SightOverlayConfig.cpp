/*
 * Describes the sight overlay's configuration to the type system and builds the overlay from it.
 * The type description ties each configured field to its name and places the component after the
 * world's sprite sequences. That order matters because Create hands those sequences to the
 * overlay, which builds its frame tables from them in its constructor.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlayConfig.h"

#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"
#include "Veltor.Mods.Common/Drawing/Terrain/SightOverlay.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"

namespace Veltor::Common {

std::unique_ptr<Object> SightOverlayConfig::Create(EntityInitContext& context) const {
    // The overlay keeps a pointer to its configuration, not a copy, so this object has to outlive
    // the overlay it makes.
    return std::make_unique<SightOverlay>(context.World(), *this, EntitySequences(context));
}

const TypeInfo& SightOverlayConfig::StaticType() {
    using C = SightOverlayConfig;
    // The chain runs once, on the first call, and later calls return the same description. Each
    // name is paired by hand with its member, so a renamed or added field needs its line here as
    // well.
    static const TypeInfo& info = TypeInfo::Describe<C>("SightOverlayConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Image", &C::Image)
                                      .Field("UnexploredSequences", &C::UnexploredSequences)
                                      .Field("OutOfSightSequences", &C::OutOfSightSequences)
                                      .Field("UnexploredPalette", &C::UnexploredPalette)
                                      .Field("OutOfSightPalette", &C::OutOfSightPalette)
                                      .Field("EdgeIndexes", &C::EdgeIndexes)
                                      .Field("UnexploredFullSequence", &C::UnexploredFullSequence)
                                      .Field("OutOfSightFullSequence", &C::OutOfSightFullSequence)
                                      .Field("ExtendedEdges", &C::ExtendedEdges)
                                      .Field("FullEdgeIndex", &C::FullEdgeIndex)
                                      // Made after the world's sprite sequences, which it looks up while it is made.
                                      .Marker(OrderAfterConfig::Of<MapSpriteSequencesConfig>())
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
