/*
 * Gives the rules loader the named fields of the link's settings and makes one ChildLink per call
 * of Create. The link receives this config by pointer, and nothing is taken from the init context.
 */
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Yarv2/Children/ChildLink.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> ChildLinkConfig::Create(EntityInitContext&) const { return std::make_unique<ChildLink>(this); }

const TypeInfo& ChildLinkConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ChildLinkConfig>("ChildLinkConfig")
                                      .Base<ComponentConfig>()
                                      .Field("DamageTypes", &ChildLinkConfig::DamageTypes)
                                      .Field("SurviveCapture", &ChildLinkConfig::SurviveCapture)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
