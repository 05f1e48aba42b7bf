/*
 * Builds the editor's linked resource layer from its configuration and describes the
 * configuration's fields to the type system.
 */
#include "Veltor.Mods.Tesk/UI/LinkedEditorResourceLayerConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Editor/Layers/MapEntityRegistry.h"
#include "Veltor.Mods.Tesk/UI/LinkedEditorResourceLayer.h"

namespace Veltor::Tesk {

std::unique_ptr<Object> LinkedEditorResourceLayerConfig::Create(EntityInitContext& context) const {
    // The layer keeps the address of this configuration, not a copy. An entity without a registry
    // passes null, which leaves suitable terrain as the one way to link.
    return std::make_unique<LinkedEditorResourceLayer>(*this, context.World(),
                                                       context.Entity().GetOrDefault<Common::MapEntityRegistry>());
}

const TypeInfo& LinkedEditorResourceLayerConfig::StaticType() {
    using C = LinkedEditorResourceLayerConfig;
    // The quoted names are separate from the C++ members, so renaming a member does not change the
    // name its field is described under.
    static const TypeInfo& info = TypeInfo::Describe<C>("LinkedEditorResourceLayerConfig")
                                      .Base<Common::EditorResourceFieldConfig>()
                                      .Field("LinkedType", &C::LinkedType)
                                      .Field("HostEntityTypes", &C::HostEntityTypes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
