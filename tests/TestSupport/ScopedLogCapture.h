#pragma once

#include "Veltor.Game/Support/LogSink.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Veltor::Testing {

// Installs a sink that keeps every logged line as "<channel>|<line>" for the
// life of the object, then puts the previous sink back.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    // The lines captured since the last call.
    std::vector<std::string> Take();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<LogSink> previous_;
};

} // namespace Veltor::Testing
