/*
 * Registers the briefing text as a field of the rules and creates the component that exposes it.
 */
#include "Veltor.Mods.Common/Match/MapBriefing.h"

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor::Common {

const TypeInfo& MapBriefing::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MapBriefing>("MapBriefing");
    return info;
}

std::unique_ptr<Object> MapBriefingConfig::Create(EntityInitContext&) const {
    // The component keeps the address of this configuration rather than a copy of the text.
    return std::make_unique<MapBriefing>(*this);
}

const TypeInfo& MapBriefingConfig::StaticType() {
    using C = MapBriefingConfig;
    static const TypeInfo& info =
        TypeInfo::Describe<C>("MapBriefingConfig").Base<ComponentConfig>().Field("Briefing", &C::Briefing).Creatable();
    return info;
}

} // namespace Veltor::Common
