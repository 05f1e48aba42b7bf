/*
 * Turns the sheet size setting into a voxel model renderer for the world and describes that
 * setting to the type system.
 */
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRendererConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Drawing/Models/ModelRenderer.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

std::unique_ptr<Object> ModelRendererConfig::Create(EntityInitContext& context) const {
    // The edge is tested here, not when the field is set, so a bad value shows up only on creation
    // and before a renderer exists: 15 throws, 16 is the smallest edge let through.
    if (SheetSize < 16)
        throw ArgumentOutOfRangeError("SheetSize", fmt::format("The model sprite sheets need an edge of at least 16, "
                                                               "not {}.",
                                                               SheetSize));
    return std::make_unique<ModelRenderer>(*this, &context.World());
}

const TypeInfo& ModelRendererConfig::StaticType() {
    // The reference is bound on the first call, so the type is described once and later calls
    // return the same object.
    static const TypeInfo& info = TypeInfo::Describe<ModelRendererConfig>("ModelRendererConfig")
                                      .Base<ComponentConfig>()
                                      .Field("SheetSize", &ModelRendererConfig::SheetSize)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
