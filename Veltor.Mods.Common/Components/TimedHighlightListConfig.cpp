/*
 * Makes a new, empty TimedHighlightList on each Create call and describes the config as a
 * ComponentConfig. The context goes unused, as the list is built without arguments.
 */
#include "Veltor.Mods.Common/Components/TimedHighlightListConfig.h"

#include "Veltor.Game/Support/TypeInfo.h"
#include "Veltor.Mods.Common/Components/TimedHighlightList.h"

namespace Veltor::Common {

std::unique_ptr<Object> TimedHighlightListConfig::Create(EntityInitContext&) const {
    return std::make_unique<TimedHighlightList>();
}

const TypeInfo& TimedHighlightListConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TimedHighlightListConfig>("TimedHighlightListConfig").Base<ComponentConfig>().Creatable();
    return info;
}

} // namespace Veltor::Common
