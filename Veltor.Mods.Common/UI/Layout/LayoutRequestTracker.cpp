/*
 * Remembers the last request and runs a layout callback when a different one arrives; the first
 * request always counts as different.
 */
#include "Veltor.Mods.Common/UI/Layout/LayoutRequestTracker.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

bool LayoutRequestTracker::TrySet(const LayoutRequest& request) {
    if (last_ && *last_ == request) return false;
    last_.emplace(request);
    return true;
}

bool TryApplyLayoutRequest(LayoutRequestTracker& tracker, const LayoutRequest& request,
                           const std::function<void(const LayoutRequest&)>& apply) {
    if (!apply) throw ArgumentNullError("apply", "A layout cannot be applied without an apply callback.");
    // The callback is checked first, so a missing one leaves the tracker unchanged.
    if (!tracker.TrySet(request)) return false;
    apply(request);
    return true;
}

} // namespace Veltor::Common
