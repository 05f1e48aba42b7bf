#include "Veltor.Game/Settings/DebugSettings.h"

#include "Veltor.Game/Support/Crypto/RandomGuid.h"

namespace Veltor {

DebugSettings::DebugSettings() : Uuid(NewRandomGuidText()) {}

const TypeInfo& DebugSettings::StaticType() {
    using S = DebugSettings;
    static const TypeInfo& info = TypeInfo::Describe<S>("DebugSettings")
                                      .Field("Uuid", &S::Uuid)
                                      .Field("LogLevel", &S::LogLevel)
                                      .Field("TraceLineLimit", &S::TraceLineLimit)
                                      .Field("BotDebug", &S::BotDebug)
                                      .Field("MonitorLongTicks", &S::MonitorLongTicks)
                                      .Field("LongTickThresholdMs", &S::LongTickThresholdMs)
                                      .Field("CheckUnsyncedRegions", &S::CheckUnsyncedRegions)
                                      .Field("SendSystemInformation", &S::SendSystemInformation)
                                      .Field("SystemInfoPromptVersion", &S::SystemInfoPromptVersion)
                                      .Field("ReplayCommands", &S::ReplayCommands);
    return info;
}

} // namespace Veltor
