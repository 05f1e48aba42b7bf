/*
 * Makes the link settings readable from content and creates an OffsetChildLink that keeps pointing
 * back at them, so the config must outlive its links.
 */
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLink.h"

namespace Veltor::Yarv2 {

std::unique_ptr<Object> OffsetChildLinkConfig::Create(EntityInitContext&) const {
    return std::make_unique<OffsetChildLink>(this);
}

// The marker tags ParentKilledFlag, the field before it, as the name of a state flag.
const TypeInfo& OffsetChildLinkConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OffsetChildLinkConfig>("OffsetChildLinkConfig")
                                      .Base<ChildLinkConfig>()
                                      .Field("ParentKilledFlag", &OffsetChildLinkConfig::ParentKilledFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Creatable();
    return info;
}

} // namespace Veltor::Yarv2
