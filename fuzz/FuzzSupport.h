#pragma once

// Small pieces every fuzz target uses: a check that stops the run where an
// invariant breaks, and a log sink that drops the lines the engine writes
// about bad input (logging them would only slow the run down).

#include "Veltor.Game/Support/LogSink.h"

#include <cstdlib>
#include <string_view>

namespace Veltor::Fuzzing {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

class QuietSink final : public LogSink {
public:
    void Write(std::string_view, std::string_view) override {}
};

} // namespace Veltor::Fuzzing
