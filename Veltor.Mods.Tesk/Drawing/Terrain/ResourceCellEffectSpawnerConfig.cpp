/*
 * Makes the sparkle spawner from its configuration and describes the configuration's fields to the
 * type system. The description marks ResourceTypes as required and places this configuration after
 * the map's sprite sequences, because Create looks those sequences up and hands them to the
 * spawner.
 */
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourceCellEffectSpawnerConfig.h"

#include "Veltor.Game/DataTree/FieldOptions.h"
#include "Veltor.Game/Entities/ConfigMarkers.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Drawing/Terrain/CellLayerSupport.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"
#include "Veltor.Mods.Tesk/Drawing/Terrain/ResourceCellEffectSpawner.h"
#include "Veltor.Mods.Common/Interfaces/LintMarkers/SequenceReferenceMarker.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> ResourceCellEffectSpawnerConfig::Create(EntityInitContext& context) const {
    // The spawner keeps pointing at this configuration, so it must not outlive it. Null sequences
    // are passed on as they are.
    return std::make_unique<ResourceCellEffectSpawner>(*this, context.World(), Common::EntitySequences(context));
}

const TypeInfo& ResourceCellEffectSpawnerConfig::StaticType() {
    using C = ResourceCellEffectSpawnerConfig;
    // Built on the first call and shared afterwards. The reference marker names Sequences and
    // Image as strings, so renaming either field means changing the marker too.
    static const TypeInfo& info = TypeInfo::Describe<C>("ResourceCellEffectSpawnerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ResourceTypes", &C::ResourceTypes, FieldOptions::RequiredField())
                                      .Field("CellPercentage", &C::CellPercentage)
                                      .Field("Interval", &C::Interval)
                                      .Field("Image", &C::Image)
                                      .Field("Sequences", &C::Sequences)
                                      .Marker(Common::SequenceReferenceMarker{"Sequences", "Image", false, true})
                                      .Field("Palette", &C::Palette)
                                      // Made after the world's sprite sequences, which it looks up while it is made.
                                      .Marker(OrderAfterConfig::Of<Common::MapSpriteSequencesConfig>())
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
