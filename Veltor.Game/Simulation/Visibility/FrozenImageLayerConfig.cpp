/*
 * Builds the frozen image layer for a participant's entity from its configured bin size. The
 * general Create looks up the owner and visibility layer on the entity and passes them to the
 * typed one, which makes the layer. RequiredTypes names the visibility layer's config as a
 * prerequisite, since that layer must already be on the entity by then.
 */
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImageLayer.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

std::unique_ptr<Object> FrozenImageLayerConfig::Create(EntityInitContext& context) const {
    SimEntity& entity = context.Entity();
    ParticipantObject* owner = entity.Owner();
    VisibilityLayer* visibility = entity.GetOrDefault<VisibilityLayer>();
    // The layer's constructor takes both by reference, so a missing one has to be caught before
    // the pointers are dereferenced.
    if (owner == nullptr || visibility == nullptr)
        throw InvalidOperationError(fmt::format("The frozen images of {} need an owner and a visibility layer.",
                                                entity.DescriptorNameForMessages()));
    return Create(*owner, *visibility);
}

std::vector<const TypeInfo*> FrozenImageLayerConfig::RequiredTypes() const {
    return {&VisibilityLayerConfig::StaticType()};
}

std::unique_ptr<FrozenImageLayer> FrozenImageLayerConfig::Create(ParticipantObject& participant,
                                                                 VisibilityLayer& visibility) const {
    // The new layer copies BinSize and keeps no reference to this config.
    return std::make_unique<FrozenImageLayer>(participant, visibility, *this);
}

const TypeInfo& FrozenImageLayerConfig::StaticType() {
    // Described on the first call; later calls return the same object.
    static const TypeInfo& info = TypeInfo::Describe<FrozenImageLayerConfig>("FrozenImageLayerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("BinSize", &FrozenImageLayerConfig::BinSize)
                                      .Creatable();
    return info;
}

} // namespace Veltor
