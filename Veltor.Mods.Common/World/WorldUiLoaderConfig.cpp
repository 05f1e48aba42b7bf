/*
 * Builds the loader from the configuration and describes the configuration's fields by name for
 * the type system.
 */
#include "Veltor.Mods.Common/World/WorldUiLoaderConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/WorldUiLoader.h"

namespace Veltor::Common {

std::unique_ptr<Object> WorldUiLoaderConfig::Create(EntityInitContext&) const {
    // The loader keeps a reference to this configuration, not a copy, so the configuration must
    // outlive every loader made from it.
    return std::make_unique<WorldUiLoader>(*this);
}

const TypeInfo& WorldUiLoaderConfig::StaticType() {
    using C = WorldUiLoaderConfig;
    // Built on the first call only; each text name is tied to its member here.
    static const TypeInfo& info = TypeInfo::Describe<C>("WorldUiLoaderConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ShellWorldRoot", &C::ShellWorldRoot)
                                      .Field("GameWorldRoot", &C::GameWorldRoot)
                                      .Field("EditorWorldRoot", &C::EditorWorldRoot)
                                      .Field("WorldWindow", &C::WorldWindow)
                                      .Field("ResetUi", &C::ResetUi)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
