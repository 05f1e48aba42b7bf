/*
 * Checks the settings of a carried entity display, builds its component and describes the fields
 * to the type system. The rule set hook runs CheckOffsets with the owner's name, so an empty list
 * is reported against the kind that holds it.
 */
#include "Veltor.Mods.Tesk/Drawing/CarriedEntityDisplayConfig.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Tesk/Drawing/CarriedEntityDisplay.h"

#include <fmt/format.h>

namespace Veltor::Tesk {

void CarriedEntityDisplayConfig::CheckOffsets(std::string_view ownerName) const {
    // The default list holds one zero offset, so this fails only when the list was replaced or
    // emptied after construction.
    if (LocalOffsets.empty())
        throw ContentError(
            fmt::format("The carried entity display of '{}' needs at least one entry in LocalOffsets.", ownerName));
}

std::unique_ptr<Object> CarriedEntityDisplayConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CarriedEntityDisplay>(context, *this);
}

const TypeInfo& CarriedEntityDisplayConfig::StaticType() {
    using C = CarriedEntityDisplayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CarriedEntityDisplayConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("LocalOffsets", &C::LocalOffsets)
                                      .Field("DisplayTypes", &C::DisplayTypes)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Tesk
