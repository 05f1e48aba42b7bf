/*
 * Offers a fixed list of prerequisite names if the match option has the wanted value. The
 * constructor compares once and stores the answer in active_; OfferedNames afterwards only reads
 * that flag, so a later change of the option has no effect on this object.
 */
#include "Veltor.Mods.Common/Production/Prerequisites/OptionPrerequisiteSource.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionValue.h"

namespace Veltor::Common {

std::unique_ptr<Object> OptionPrerequisiteSourceConfig::Create(EntityInitContext& context) const {
    return std::make_unique<OptionPrerequisiteSource>(this, context);
}

const TypeInfo& OptionPrerequisiteSourceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OptionPrerequisiteSourceConfig>("OptionPrerequisiteSourceConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<NameProviderConfig>()
                                      .Field("RequiredValue", &OptionPrerequisiteSourceConfig::RequiredValue)
                                      .Field("Option", &OptionPrerequisiteSourceConfig::Option)
                                      .Field("Names", &OptionPrerequisiteSourceConfig::Names)
                                      .Creatable();
    return info;
}

// active_ starts false, so a world without an entity, or an entity without a MatchOptionValue,
// leaves the source silent. The match must be exact: with RequiredValue "on", a selected "off" or
// an empty selection keeps it inactive.
OptionPrerequisiteSource::OptionPrerequisiteSource(const OptionPrerequisiteSourceConfig* config,
                                                   EntityInitContext& context)
    : config_(config), active_(false) {
    const SimEntity* world = context.World().WorldEntity();
    if (world == nullptr) return;
    if (const MatchOptionValue* option = world->GetOrDefault<MatchOptionValue>())
        active_ = option->SelectedValue() == config->RequiredValue;
}

// The span looks straight into the config's Names without copying, so it needs the config to stay
// alive and its list unchanged.
std::span<const std::string> OptionPrerequisiteSource::OfferedNames() const {
    return active_ ? std::span<const std::string>(config_->Names) : std::span<const std::string>();
}

const TypeInfo& OptionPrerequisiteSource::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<OptionPrerequisiteSource>("OptionPrerequisiteSource").Interface<PrerequisiteProvider>();
    return info;
}

} // namespace Veltor::Common
