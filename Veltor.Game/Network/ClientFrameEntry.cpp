/*
 * Formats a frame entry's log line, such as "3: " plus the record's text.
 */
#include "Veltor.Game/Network/ClientFrameEntry.h"

#include <fmt/format.h>

namespace Veltor {

std::string ClientFrameEntry::ToString() const { return fmt::format("{}: {}", Client, Record.ToString()); }

} // namespace Veltor
