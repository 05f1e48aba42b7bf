/*
 * Hands each line to the game's log on the channel constant that LanProbeBeacon declares.
 */
#include "Veltor.Platforms.Default/Lan/LanLog.h"

#include "Veltor.Platforms.Default/Lan/LanProbeBeacon.h"

#include "Veltor.Game/Support/Logging/Logging.h"

namespace Veltor::Platforms {

void LogLan(const std::string& line) { WriteLogLine(LanProbeBeacon::LanChannel, line); }

} // namespace Veltor::Platforms
