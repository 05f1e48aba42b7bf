#pragma once

#include "Veltor.iOS/Apple/DiagnosticPayload.h"

#include <vector>

namespace Veltor::iOS {

// Told of every batch of diagnostic reports the metric manager receives,
// on the thread that delivers them.
class MetricManagerSubscriber {
public:
    virtual ~MetricManagerSubscriber() = default;
    virtual void DidReceiveDiagnosticPayloads(const std::vector<DiagnosticPayload>& payloads) = 0;
};

} // namespace Veltor::iOS
