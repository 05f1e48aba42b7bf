#pragma once

// Where a command's argument validation writes its message lines: the
// validation runs before the command has a context, so the command keeps
// its own line sink (standard output unless a test or caller sets one).

#include "Veltor.Mods.Common/Tooling/UtilityContext.h"

#include <string_view>

namespace Veltor::Common {

class ValidationLines {
public:
    void Write(std::string_view line) const;
    // A null sink restores standard output.
    void SetSink(UtilityContext::LineSink sink) { sink_ = std::move(sink); }

private:
    UtilityContext::LineSink sink_;
};

} // namespace Veltor::Common
