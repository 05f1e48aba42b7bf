/*
 * Describes the diagnostics settings field by field and gives each new section its own identifier.
 * The description is a table that ties text names to members, with help texts attached to some of
 * them.
 */
#include "Veltor.Game/Settings/DebugSettings.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"

#include "Veltor.Game/Support/Crypto/RandomGuid.h"

namespace Veltor {

// Every construction draws a new identifier, even when a saved one replaces it afterwards. Uuid is
// also in the field table below; without that entry the identifier would not be part of the
// described section.
DebugSettings::DebugSettings() : Uuid(NewRandomGuidText()) {}

const TypeInfo& DebugSettings::StaticType() {
    using S = DebugSettings;
    // Initialised once, on the first call, and shared from then on. Markers refer to their field
    // by its text name, so renaming a field here means renaming its marker too. Fields without a
    // marker, such as TraceLineLimit, simply carry no help text.
    static const TypeInfo& info =
        TypeInfo::Describe<S>("DebugSettings")
            .Marker(FieldDocumentationText{"LogLevel", "How much the engine writes to its logs."})
            .Marker(FieldDocumentationText{"BotDebug", "Writes the bots' reasoning to their own log."})
            .Marker(FieldDocumentationText{"MonitorLongTicks",
                                           "Reports simulation steps that take longer than LongTickThresholdMs."})
            .Marker(FieldDocumentationText{"LongTickThresholdMs",
                                           "The duration of a step, in milliseconds, above which it is reported."})
            .Marker(FieldDocumentationText{"PerfText", "Shows the performance overlay's figures."})
            .Marker(FieldDocumentationText{"PerfGraph", "Shows the performance overlay's graph."})
            .Field("Uuid", &S::Uuid)
            .Field("LogLevel", &S::LogLevel)
            .Field("TraceLineLimit", &S::TraceLineLimit)
            .Field("BotDebug", &S::BotDebug)
            .Field("MonitorLongTicks", &S::MonitorLongTicks)
            .Field("LongTickThresholdMs", &S::LongTickThresholdMs)
            .Field("CheckUnsyncedRegions", &S::CheckUnsyncedRegions)
            .Field("SendSystemInformation", &S::SendSystemInformation)
            .Field("SystemInfoPromptVersion", &S::SystemInfoPromptVersion)
            .Field("ReplayCommands", &S::ReplayCommands)
            .Field("CheckContentVersion", &S::CheckContentVersion)
            .Field("PerfText", &S::PerfText)
            .Field("PerfGraph", &S::PerfGraph)
            .Field("PerfSampleCount", &S::PerfSampleCount);
    return info;
}

} // namespace Veltor
