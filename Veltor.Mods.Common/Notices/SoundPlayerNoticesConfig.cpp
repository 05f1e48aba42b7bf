/*
 * Follows the world's map to its rules and on to their sound tables, then hands those to a new
 * SoundPlayerNotices. A gap in that path ends in empty tables, not in a failure.
 */
#include "Veltor.Mods.Common/Notices/SoundPlayerNoticesConfig.h"

#include "Veltor.Game/Graphics/Sound/SoundSetTables.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Notices/SoundPlayerNotices.h"

namespace Veltor::Common {

std::unique_ptr<Object> SoundPlayerNoticesConfig::Create(EntityInitContext& context) const {
    const GridMap* map = context.World().Map();
    std::shared_ptr<const MapRules> rules = map != nullptr ? map->Rules() : nullptr;
    // The plain pointer must be read before the rules are moved from below. It stays valid because
    // the shared pointer made there points at the tables but owns a share of the rules.
    const SoundSetTables* tables = rules != nullptr ? rules->SoundTables() : nullptr;
    // The tables live as long as their rules, which the notices keep. A rule
    // set without sounds still shows the written notices.
    std::shared_ptr<const SoundSetTables> shared = tables != nullptr
                                                       ? std::shared_ptr<const SoundSetTables>(std::move(rules), tables)
                                                       : std::make_shared<const SoundSetTables>();
    // The pointer is set on both paths, so the constructor's ArgumentNullError cannot arise here.
    return std::make_unique<SoundPlayerNotices>(std::move(shared));
}

const TypeInfo& SoundPlayerNoticesConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SoundPlayerNoticesConfig>("SoundPlayerNoticesConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
