#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
class LogSink;
}

namespace Veltor::Testing {

// Captures every logged line as "<channel>: <line>" while it lives: installs
// its own sink when made and puts the previous one back when destroyed.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // The lines so far, in the order they were written.
    std::vector<std::string> Lines() const;
    // The lines written since the last Take (or since the start).
    std::vector<std::string> Take();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<LogSink> previous_;
};

} // namespace Veltor::Testing
