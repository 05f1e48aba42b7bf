#pragma once

// The layout inputs a panel laid out for last, and the step that lays out
// again only when they changed.

#include "Veltor.Mods.Common/UI/Layout/LayoutRequest.h"

#include <functional>
#include <optional>

namespace Veltor::Common {

class LayoutRequestTracker {
public:
    // False when the held request equals request; otherwise holds it and answers
    // true.
    bool TrySet(const LayoutRequest& request);

    bool HasValue() const noexcept { return last_.has_value(); }
    // Only while HasValue.
    const LayoutRequest& Last() const { return last_.value(); }

private:
    std::optional<LayoutRequest> last_;
};

// apply(request) when the tracker took the request as new; answers whether it ran.
// ArgumentNullError "apply" without a callback.
bool TryApplyLayoutRequest(LayoutRequestTracker& tracker, const LayoutRequest& request,
                           const std::function<void(const LayoutRequest&)>& apply);

} // namespace Veltor::Common
