/*
 * Matches production queue types against the lists in producer configurations, and answers for a
 * whole entity by asking its producers in turn until an enabled one fits.
 */
#include "Veltor.Mods.Common/Spans/ProducerComponent.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <algorithm>

namespace Veltor::Common {

// An empty QueueTypes list serves no queue.
bool ProducerComponentConfig::ProducesFor(std::string_view queueType) const {
    return std::find(QueueTypes.begin(), QueueTypes.end(), queueType) != QueueTypes.end();
}

std::unique_ptr<Object> ProducerComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<ProducerComponent>(this);
}

const TypeInfo& ProducerComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProducerComponentConfig>("ProducerComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("QueueTypes", &ProducerComponentConfig::QueueTypes)
                                      .Creatable();
    return info;
}

// The configuration is handed to the base and also kept here under its own type, so
// ProducerConfig() needs no cast; it is not owned and must outlive the component.
ProducerComponent::ProducerComponent(const ProducerComponentConfig* config)
    : ConditionalComponent(config), config_(config) {}

bool ProducerComponent::HasEnabledProducerFor(const SimEntity& entity, std::string_view queueType) {
    // Only the disabled state is tested: a paused producer still counts, so callers that care
    // about pausing must check IsPaused() themselves.
    for (const ProducerComponent& producer : entity.All<ProducerComponent>())
        if (!producer.IsDisabled() && producer.ProducerConfig().ProducesFor(queueType)) return true;
    return false;
}

const TypeInfo& ProducerComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<ProducerComponent>("ProducerComponent").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
