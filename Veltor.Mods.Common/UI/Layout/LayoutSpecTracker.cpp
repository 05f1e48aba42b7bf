/*
 * Remembers the last spec and runs a layout callback when a different one arrives; the first spec
 * always counts as different.
 */
#include "Veltor.Mods.Common/UI/Layout/LayoutSpecTracker.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

bool LayoutSpecTracker::TrySet(const LayoutSpec& spec) {
    if (last_ && *last_ == spec) return false;
    last_.emplace(spec);
    return true;
}

bool TryApplyLayoutSpec(LayoutSpecTracker& tracker, const LayoutSpec& spec,
                        const std::function<void(const LayoutSpec&)>& apply) {
    if (!apply) throw ArgumentNullError("apply", "A layout cannot be applied without an apply callback.");
    // The new spec is already held while apply runs below.
    if (!tracker.TrySet(spec)) return false;
    apply(spec);
    return true;
}

} // namespace Veltor::Common
