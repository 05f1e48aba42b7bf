#pragma once

#include <string>
#include <vector>

namespace Veltor::iOS {

// What this build of the engine can do, one line per area, for the start-up
// report of the veltor program while the engine start-up does not exist yet.
std::vector<std::string> BuildSummary();

} // namespace Veltor::iOS
