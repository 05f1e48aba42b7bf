#pragma once

// The shared application object: its flags and the events it sent to its
// delegate, in order ("didFinishLaunching", "didBecomeActive",
// "didEnterBackground", "willTerminate"), for tests and the console.

#include <mutex>
#include <string>
#include <vector>

namespace Veltor::iOS {

class UiApplication {
public:
    static UiApplication& Shared();

    // Keeps the screen on while the game runs.
    bool IdleTimerDisabled = false;

    void RecordEvent(std::string event);
    std::vector<std::string> Events() const;
    void ResetForTesting();

private:
    mutable std::mutex lock_;
    std::vector<std::string> events_;
};

} // namespace Veltor::iOS
