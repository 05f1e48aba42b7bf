#pragma once

#include <cstdint>
#include <vector>

namespace Veltor::iOS {

// One diagnostic report of the metric manager, as the JSON bytes it was
// delivered with.
class DiagnosticPayload {
public:
    explicit DiagnosticPayload(std::vector<uint8_t> json) : json_(std::move(json)) {}
    const std::vector<uint8_t>& JsonRepresentation() const noexcept { return json_; }

private:
    std::vector<uint8_t> json_;
};

} // namespace Veltor::iOS
