#include "Veltor.Mods.Common/Helpers/BotDebugLine.h"

#include "Veltor.Game/Settings/DebugSettings.h"
#include "Veltor.Game/Support/Logging.h"

#include <fmt/format.h>

namespace Veltor::Common {

void WriteBotDebugLine(const DebugSettings& settings, std::string_view format, const std::string& argument) {
    if (!settings.BotDebug) return;
    WriteLogLine("debug", fmt::format(fmt::runtime(format), argument));
}

} // namespace Veltor::Common
