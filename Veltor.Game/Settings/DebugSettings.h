#pragma once

// Diagnostics switches, and the identifier of this installation.

#include "Veltor.Game/Settings/SettingsSection.h"

#include <cstdint>
#include <string>

namespace Veltor {

class DebugSettings final : public SettingsSectionOf<DebugSettings> {
public:
    // A new random identifier for every fresh section; the one saved in the
    // settings file stays.
    std::string Uuid;
    int32_t LogLevel = 0;
    int32_t TraceLineLimit = 25;
    // Writes the bots' debug log lines.
    bool BotDebug = false;
    // Reports ticks that take longer than LongTickThresholdMs.
    bool MonitorLongTicks = false;
    float LongTickThresholdMs = 1.0f;
    // Checks that code run outside the simulation step leaves the world's
    // synchronisation hash unchanged.
    bool CheckUnsyncedRegions = false;
    // Whether the player lets the game send the system information the
    // prompt lists (with Uuid), and the version of the prompt last answered.
    bool SendSystemInformation = false;
    int32_t SystemInfoPromptVersion = 0;
    // Lets the chat input take lines while a replay plays (slash commands
    // for inspecting it).
    bool ReplayCommands = false;
    // Reports the loaded content's identifier and version to the content's
    // version service at start-up, and keeps its answer for the menus.
    bool CheckContentVersion = false;
    // The performance overlay's text, and its graph.
    bool PerfText = false;
    bool PerfGraph = false;
    // How many of the newest samples the overlay's timings average.
    int32_t PerfSampleCount = 25;

    DebugSettings();

    static const TypeInfo& StaticType();
};

} // namespace Veltor
