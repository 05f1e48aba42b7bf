#pragma once

// What the trace of one detonation showed: passed or the reason it did not,
// and the events read, by kind and in trace order (as far as they were read).

#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ImpactEvent.h"

#include <string>
#include <vector>

namespace Veltor::Yarv2 {

class ImpactRecord {
public:
    ImpactRecord(bool passed, std::string message, std::vector<ImpactEvent> primaryEvents,
                 std::vector<ImpactEvent> mirrorEvents, std::vector<ImpactEvent> markerEvents)
        : passed_(passed), message_(std::move(message)), primaryEvents_(std::move(primaryEvents)),
          mirrorEvents_(std::move(mirrorEvents)), markerEvents_(std::move(markerEvents)) {}

    bool Passed() const noexcept { return passed_; }
    // Empty when passed.
    const std::string& Message() const noexcept { return message_; }
    const std::vector<ImpactEvent>& PrimaryEvents() const noexcept { return primaryEvents_; }
    const std::vector<ImpactEvent>& MirrorEvents() const noexcept { return mirrorEvents_; }
    const std::vector<ImpactEvent>& MarkerEvents() const noexcept { return markerEvents_; }

private:
    bool passed_;
    std::string message_;
    std::vector<ImpactEvent> primaryEvents_;
    std::vector<ImpactEvent> mirrorEvents_;
    std::vector<ImpactEvent> markerEvents_;
};

} // namespace Veltor::Yarv2
