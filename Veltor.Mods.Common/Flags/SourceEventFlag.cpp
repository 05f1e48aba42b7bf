/*
 * Adapts LingeringEventFlag to source events. The configuration is first rewritten into the
 * settings that flag reads, after which the component only forwards its notices and ticks, so the
 * timing and the handling of source names are both left to the lingering flag.
 */
#include "Veltor.Mods.Common/Flags/SourceEventFlag.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"

namespace Veltor::Common {

namespace {

// A setting left out here would keep the default of LingeringEventFlagConfig, so a new one has to
// be copied as well.
LingeringEventFlagConfig SettingsOf(const SourceEventFlagConfig& config) {
    LingeringEventFlagConfig settings;
    settings.InstanceName = config.InstanceName;
    settings.FlagName = config.FlagName;
    settings.AcceptedSources = config.AcceptedSources;
    settings.LingerTicks = config.LingerTicks;
    return settings;
}

} // namespace

// The component works on its own copy of the settings and keeps no reference to this
// configuration.
std::unique_ptr<Object> SourceEventFlagConfig::Create(EntityInitContext&) const {
    return std::make_unique<SourceEventFlag>(*this);
}

const TypeInfo& SourceEventFlagConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SourceEventFlagConfig>("SourceEventFlagConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FlagName", &SourceEventFlagConfig::FlagName)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("AcceptedSources", &SourceEventFlagConfig::AcceptedSources)
                                      .Field("LingerTicks", &SourceEventFlagConfig::LingerTicks)
                                      .Creatable();
    return info;
}

// settings_ is declared before flag_, so it is built first.
SourceEventFlag::SourceEventFlag(const SourceEventFlagConfig& config)
    : settings_(SettingsOf(config)), flag_(settings_) {}

const TypeInfo& SourceEventFlag::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<SourceEventFlag>("SourceEventFlag")
                                      .Interface<TickingComponent>()
                                      .Interface<SourceEventListener>();
    return info;
}

} // namespace Veltor::Common
