#pragma once

// The process's collector of diagnostic reports (crashes, hangs and the
// like, as JSON). Whoever produces a report delivers it here; the manager
// keeps every report it received, for subscribers that come later, and
// hands each batch to the subscribers of the moment.

#include "Veltor.iOS/Apple/DiagnosticPayload.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Veltor::iOS {

class MetricManagerSubscriber;

class MetricManager {
public:
    static MetricManager& Shared();

    // Adding a subscriber twice keeps one entry.
    void AddSubscriber(const std::shared_ptr<MetricManagerSubscriber>& subscriber);
    void RemoveSubscriber(const std::shared_ptr<MetricManagerSubscriber>& subscriber);
    std::size_t SubscriberCount() const;

    // The reports delivered so far, oldest first.
    std::vector<DiagnosticPayload> PastDiagnosticPayloads() const;
    // Keeps the batch and hands it to every subscriber, on this thread.
    void DeliverDiagnosticPayloads(std::vector<DiagnosticPayload> payloads);

    // Forgets every report and subscriber (for tests).
    void Reset();

private:
    mutable std::mutex lock_;
    std::vector<DiagnosticPayload> past_;
    std::vector<std::shared_ptr<MetricManagerSubscriber>> subscribers_;
};

} // namespace Veltor::iOS
