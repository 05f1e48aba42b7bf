#include "Veltor.Mods.Common/Loaders/MapSpriteSequencesConfig.h"

#include "Veltor.Mods.Common/Loaders/MapSpriteSequences.h"

namespace Veltor::Common {

std::unique_ptr<Object> MapSpriteSequencesConfig::Create(EntityInitContext& context) const {
    return std::make_unique<MapSpriteSequences>(context, *this);
}

const TypeInfo& MapSpriteSequencesConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<MapSpriteSequencesConfig>("MapSpriteSequencesConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
