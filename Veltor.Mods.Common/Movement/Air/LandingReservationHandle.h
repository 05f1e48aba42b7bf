#pragma once

// A flyer's hold on a landing pad. Disposing it frees the pad at once, and
// disposing twice is harmless. A handle dropped without being disposed frees
// the pad too and logs an error naming the pad and the flyer, since the
// reservation should always have been given back on purpose. It never
// raises: it may be dropped in the middle of a frame.

#include <memory>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class AirMover;

// Who holds a pad; shared between the pad and the handles it gave out, so
// that a handle outliving its pad finds nothing to free.
struct PadHold {
    SimEntity* Holder = nullptr;
    AirMover* HolderMover = nullptr;
};

class LandingReservationHandle {
public:
    LandingReservationHandle() = default;
    LandingReservationHandle(std::weak_ptr<PadHold> hold, const SimEntity* pad, const SimEntity* holder) noexcept
        : hold_(std::move(hold)), pad_(pad), holder_(holder) {}
    LandingReservationHandle(LandingReservationHandle&& other) noexcept;
    LandingReservationHandle& operator=(LandingReservationHandle&& other) noexcept;
    LandingReservationHandle(const LandingReservationHandle&) = delete;
    LandingReservationHandle& operator=(const LandingReservationHandle&) = delete;
    ~LandingReservationHandle();

    // Frees the pad when this handle's holder still holds it.
    void Dispose() noexcept;
    // Not yet disposed (nor moved from).
    bool Active() const noexcept { return pad_ != nullptr; }

private:
    void Free() noexcept;

    std::weak_ptr<PadHold> hold_;
    const SimEntity* pad_ = nullptr;
    const SimEntity* holder_ = nullptr;
};

} // namespace Veltor::Common
