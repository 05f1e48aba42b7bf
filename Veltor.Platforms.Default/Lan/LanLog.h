#pragma once

#include <string>

namespace Veltor::Platforms {

// Writes a line to the log channel that the LAN services share.
void LogLan(const std::string& line);

} // namespace Veltor::Platforms
