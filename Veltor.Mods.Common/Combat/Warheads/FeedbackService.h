#pragma once

// The device's touch feedback (vibration patterns by number). Desktop
// builds have none; a platform layer that has one registers it for the
// life of the run.

#include <cstdint>

namespace Veltor::Common {

class FeedbackService {
public:
    virtual ~FeedbackService() = default;
    virtual void Trigger(int32_t pattern) = 0;

    // The registered service, or null.
    static FeedbackService* Registered() noexcept;
    // Registers the service (null to clear); it must outlive its registration.
    static void Register(FeedbackService* service) noexcept;
};

} // namespace Veltor::Common
