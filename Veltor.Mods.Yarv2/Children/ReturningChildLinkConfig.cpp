/*
 * Creates the ReturningChildLink of a child and describes ReturnRange on top of the
 * ChildLinkConfig fields.
 */
#include "Veltor.Mods.Yarv2/Children/ReturningChildLinkConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLink.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> ReturningChildLinkConfig::Create(EntityInitContext&) const {
    // The link keeps this pointer for ReturningConfig, so the configuration must outlive the link.
    return std::make_unique<ReturningChildLink>(this);
}

const TypeInfo& ReturningChildLinkConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ReturningChildLinkConfig>("ReturningChildLinkConfig")
                                      .Base<ChildLinkConfig>()
                                      .Field("ReturnRange", &ReturningChildLinkConfig::ReturnRange)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
