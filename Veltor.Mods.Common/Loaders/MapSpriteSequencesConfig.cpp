/*
 * Creates the component that holds the map's sprite sequences and describes this config as
 * belonging to the world and editor world descriptors.
 */
#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"

#include "Veltor.Mods.Common/Interfaces/SystemDescriptorKind.h"
#include "Veltor.Mods.Common/Loaders/MapSpriteSequences.h"

namespace Veltor::Common {

std::unique_ptr<Object> MapSpriteSequencesConfig::Create(EntityInitContext& context) const {
    // The constructor does the whole load, so missing sprite files or sequences throw out of this
    // call.
    return std::make_unique<MapSpriteSequences>(context, *this);
}

const TypeInfo& MapSpriteSequencesConfig::StaticType() {
    // One set of sequences per world.
    static const TypeInfo& info =
        TypeInfo::Describe<MapSpriteSequencesConfig>("MapSpriteSequencesConfig")
            .Base<ComponentConfig>()
            .Marker(SystemDescriptorMarker{SystemDescriptorKind::World | SystemDescriptorKind::EditorWorld})
            .Creatable();
    return info;
}

} // namespace Veltor::Common
