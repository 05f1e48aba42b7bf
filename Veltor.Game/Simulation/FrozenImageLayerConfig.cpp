/*
 * Builds an entity's frozen image layer from its configuration. The context overload finds the
 * owner and the visibility layer on the entity, then hands both to the typed overload, which
 * constructs the layer. That works only when the visibility layer already exists, which the
 * declared requirement arranges.
 */
#include "Veltor.Game/Simulation/FrozenImageLayerConfig.h"

#include "Veltor.Game/Simulation/EntityInitContext.h"
#include "Veltor.Game/Simulation/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/VisibilityLayer.h"
#include "Veltor.Game/Simulation/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

std::unique_ptr<Object> FrozenImageLayerConfig::Create(EntityInitContext& context) const {
    SimEntity& entity = context.Entity();
    ParticipantObject* owner = entity.Owner();
    VisibilityLayer* visibility = entity.GetOrDefault<VisibilityLayer>();
    // Both are dereferenced below, so an entity without an owner fails here with its descriptor's
    // name in the message.
    if (owner == nullptr || visibility == nullptr)
        throw InvalidOperationError(fmt::format("The frozen images of {} need an owner and a visibility layer.",
                                                entity.DescriptorNameForMessages()));
    return Create(*owner, *visibility);
}

// Names the configuration type rather than the layer, because the descriptor orders
// configurations; the visibility layer's component is thus created before this one looks it up.
std::vector<const TypeInfo*> FrozenImageLayerConfig::RequiredTypes() const {
    return {&VisibilityLayerConfig::StaticType()};
}

std::unique_ptr<FrozenImageLayer> FrozenImageLayerConfig::Create(ParticipantObject& participant,
                                                                 VisibilityLayer& visibility) const {
    return std::make_unique<FrozenImageLayer>(participant, visibility, *this);
}

const TypeInfo& FrozenImageLayerConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FrozenImageLayerConfig>("FrozenImageLayerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("BinSize", &FrozenImageLayerConfig::BinSize)
                                      .Creatable();
    return info;
}

} // namespace Veltor
