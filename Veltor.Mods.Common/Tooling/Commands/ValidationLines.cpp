/*
 * Sends a validation line to the sink when one is set, otherwise to standard output.
 */
#include "Veltor.Mods.Common/Tooling/Commands/ValidationLines.h"

namespace Veltor::Common {

void ValidationLines::Write(std::string_view line) const {
    if (sink_) {
        sink_(line);
        return;
    }
    WriteStandardOutputLine(line);
}

} // namespace Veltor::Common
