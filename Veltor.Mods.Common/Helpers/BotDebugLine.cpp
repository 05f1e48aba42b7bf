/*
 * Formats diagnostic lines and logs them, testing the setting before any formatting. While it is
 * off, a call costs one test and even a malformed format does not throw.
 */
#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"

#include "Veltor.Game/Settings/DebugSettings.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Settings/UserSettings.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace Veltor::Common {

void WriteBotDebugLine(const DebugSettings& settings, std::string_view format, const std::string& argument) {
    if (!settings.BotDebug) return;
    WriteLogLine("debug", fmt::format(fmt::runtime(format), argument));
}

void WriteBotDebugLine(const DebugSettings& settings, std::string_view format, std::span<const std::string> arguments) {
    if (!settings.BotDebug) return;
    // The number of arguments is known only at run time, so they are gathered in a store for
    // vformat.
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& a : arguments) store.push_back(a);
    WriteLogLine("debug", fmt::vformat(format, store));
}

void WriteBotDebugLine(std::string_view format, std::span<const std::string> arguments) {
    // Must come before CurrentSettings is asked for.
    if (!HasSettings()) return;
    WriteBotDebugLine(CurrentSettings().Debug, format, arguments);
}

} // namespace Veltor::Common
