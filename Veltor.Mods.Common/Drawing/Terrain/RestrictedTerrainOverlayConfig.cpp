/*
 * Registers the overlay's settings with the type system and builds the overlay from them.
 * AllowedTerrainTypes must be given, while the other fields fall back to their defaults.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/RestrictedTerrainOverlayConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"
#include "Veltor.Mods.Common/Drawing/Terrain/RestrictedTerrainOverlay.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"

namespace Veltor::Common {

// The overlay keeps a pointer to this configuration and reads it at each cell update, so the
// configuration must outlive it. The sequences may be null, which the overlay's constructor
// accepts.
std::unique_ptr<Object> RestrictedTerrainOverlayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RestrictedTerrainOverlay>(context.World(), *this, EntitySequences(context));
}

const TypeInfo& RestrictedTerrainOverlayConfig::StaticType() {
    using C = RestrictedTerrainOverlayConfig;
    static const TypeInfo& info =
        TypeInfo::Describe<C>("RestrictedTerrainOverlayConfig")
            .Base<ComponentConfig>()
            .Field("AllowedTerrainTypes", &C::AllowedTerrainTypes, FieldOptions::RequiredField())
            .Field("Palette", &C::Palette)
            .Field("Image", &C::Image)
            .Field("Sequence", &C::Sequence)
            .Field("Alpha", &C::Alpha)
            // Made after the world's sprite sequences, which it looks up while it is made.
            .Marker(OrderAfterConfig::Of<MapSpriteSequencesConfig>())
            .Creatable();
    return info;
}

} // namespace Veltor::Common
