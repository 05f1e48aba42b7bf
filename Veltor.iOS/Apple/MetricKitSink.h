#pragma once

// Stores the metric manager's diagnostic reports as files
// "metrickit-<UUID>.json" in one folder of the application. The launch
// starts it and the termination stops it through the two plain functions,
// which keep their unmangled names for the application's other layers.

#include "Veltor.iOS/Apple/MetricManagerSubscriber.h"

#include <string>
#include <vector>

namespace Veltor::iOS {

class VeltorMetricKitSink final : public MetricManagerSubscriber {
public:
    explicit VeltorMetricKitSink(std::string directory) : directory_(std::move(directory)) {}

    const std::string& Directory() const noexcept { return directory_; }

    // Creates the folder (with its parents) and writes one file per report,
    // in order, each under a new UUID. A report that cannot be written is
    // logged and the next one is still written.
    void Persist(const std::vector<DiagnosticPayload>& payloads) const;
    void DidReceiveDiagnosticPayloads(const std::vector<DiagnosticPayload>& payloads) override { Persist(payloads); }

private:
    // Set before the sink is subscribed and never changed, so the
    // manager's thread may read it.
    const std::string directory_;
};

} // namespace Veltor::iOS

extern "C" {
// Makes the sink for the folder (UTF-8), stores the reports the manager
// already has and subscribes it. A sink started earlier is replaced.
void VeltorStartMetricKitDiagnostics(const char* directory);
// Unsubscribes and drops the sink; without one it does nothing.
void VeltorStopMetricKitDiagnostics();
}
