/*
 * Registers the config under its name and makes the notice for an entity.
 */
#include "Veltor.Mods.Tesk/Rules/LinkedHarvestNoticeConfig.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Tesk/Rules/LinkedHarvestNotice.h"

namespace Veltor::Tesk {

// The notice gets neither the config nor the context, as it keeps no state of its own.
std::unique_ptr<Object> LinkedHarvestNoticeConfig::Create(EntityInitContext&) const {
    return std::make_unique<LinkedHarvestNotice>();
}

const TypeInfo& LinkedHarvestNoticeConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<LinkedHarvestNoticeConfig>("LinkedHarvestNoticeConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Tesk
