#pragma once

// Small pieces every fuzz target uses: a check that stops the run where an
// invariant breaks, and a log sink that drops the lines the engine writes
// about bad input (logging them would only slow the run down).

#include "Veltor.Game/Support/LogSink.h"
#include "Veltor.Game/Support/Logging.h"

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Veltor::Fuzzing {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

class QuietSink final : public LogSink {
public:
    void Write(std::string_view, std::string_view) override {}
};

// Installs the quiet sink the first time it is called.
inline void SilenceLogs() {
    static const bool installed = [] {
        InstallLogSink(std::make_shared<QuietSink>());
        return true;
    }();
    (void)installed;
}

} // namespace Veltor::Fuzzing
