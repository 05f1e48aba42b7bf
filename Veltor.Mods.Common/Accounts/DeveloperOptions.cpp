/*
 * Builds a participant's developer switches from their configuration and describes both types. The
 * configuration gives only the starting state; afterwards the switches change through the setters
 * of DeveloperOptions, which the type description also uses.
 */
#include "Veltor.Mods.Common/Accounts/DeveloperOptions.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> DeveloperOptionsConfig::Create(EntityInitContext&) const {
    // The constructor takes only these two switches. The other three start as false and must be
    // copied by the setters below, or their configured values would be lost; the same goes for a
    // new switch.
    auto options = std::make_unique<DeveloperOptions>(Enabled, UnlimitedSupply);
    options->SetFastCharge(FastCharge);
    options->SetIgnorePrerequisites(IgnorePrerequisites);
    options->SetTargetLines(TargetLines);
    return options;
}

const TypeInfo& DeveloperOptionsConfig::StaticType() {
    // These fields are the starting values, so changing one later does not reach options that were
    // already created.
    static const TypeInfo& info = TypeInfo::Describe<DeveloperOptionsConfig>("DeveloperOptionsConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Enabled", &DeveloperOptionsConfig::Enabled)
                                      .Field("UnlimitedSupply", &DeveloperOptionsConfig::UnlimitedSupply)
                                      .Field("FastCharge", &DeveloperOptionsConfig::FastCharge)
                                      .Field("IgnorePrerequisites", &DeveloperOptionsConfig::IgnorePrerequisites)
                                      .Field("TargetLines", &DeveloperOptionsConfig::TargetLines)
                                      .Creatable();
    return info;
}

const TypeInfo& DeveloperOptions::StaticType() {
    // The properties expose each switch as it is set, not whether it takes effect. With Enabled
    // false and UnlimitedSupply true, the UnlimitedSupply property reads true while
    // SupplyUnlimited() answers false.
    static const TypeInfo& info =
        TypeInfo::Describe<DeveloperOptions>("DeveloperOptions")
            .Property("Enabled", &DeveloperOptions::Enabled, &DeveloperOptions::SetEnabled)
            .Property("UnlimitedSupply", &DeveloperOptions::UnlimitedSupply, &DeveloperOptions::SetUnlimitedSupply)
            .Property("FastCharge", &DeveloperOptions::FastCharge, &DeveloperOptions::SetFastCharge)
            .Property("IgnorePrerequisites", &DeveloperOptions::IgnorePrerequisites,
                      &DeveloperOptions::SetIgnorePrerequisites)
            .Property("TargetLines", &DeveloperOptions::TargetLines, &DeveloperOptions::SetTargetLines);
    return info;
}

} // namespace Veltor::Common
