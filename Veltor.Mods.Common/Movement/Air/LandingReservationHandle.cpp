/*
 * Ties a flyer's claim to the pad's shared record through a weak pointer, with a non-null pad
 * pointer marking the handle as active. Dispose and the destructor both end in Free, but only the
 * destructor logs, and only while the handle is still active.
 */
#include "Veltor.Mods.Common/Movement/Air/LandingReservationHandle.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Logging/Logging.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

namespace Veltor::Common {

// Nulling the source's pad pointer makes it inactive, so its destructor neither logs nor frees the
// claim that has moved here.
LandingReservationHandle::LandingReservationHandle(LandingReservationHandle&& other) noexcept
    : hold_(std::move(other.hold_)), pad_(std::exchange(other.pad_, nullptr)),
      holder_(std::exchange(other.holder_, nullptr)) {
    other.hold_.reset();
}

LandingReservationHandle& LandingReservationHandle::operator=(LandingReservationHandle&& other) noexcept {
    if (this != &other) {
        this->~LandingReservationHandle();
        hold_ = std::move(other.hold_);
        other.hold_.reset();
        pad_ = std::exchange(other.pad_, nullptr);
        holder_ = std::exchange(other.holder_, nullptr);
    }
    return *this;
}

LandingReservationHandle::~LandingReservationHandle() {
    if (pad_ == nullptr) return;
    try {
        WriteLogLine("debug",
                     fmt::format("Error: the landing reservation of {} by {} was dropped without being released.",
                                 pad_->ToString(), holder_ == nullptr ? "nobody" : holder_->ToString()));
    } catch (const std::exception&) {
        // Logging must not take the frame down; the pad is freed all the same.
    }
    Free();
}

void LandingReservationHandle::Dispose() noexcept { Free(); }

// The lock fails once the record is gone. If A's claim was overwritten by B, A's handle finds B as
// holder and leaves the record alone.
void LandingReservationHandle::Free() noexcept {
    if (std::shared_ptr<PadHold> hold = hold_.lock())
        if (hold->Holder == holder_) *hold = PadHold{};
    hold_.reset();
    pad_ = nullptr;
    holder_ = nullptr;
}

} // namespace Veltor::Common
