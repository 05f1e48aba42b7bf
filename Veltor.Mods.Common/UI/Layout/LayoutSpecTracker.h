#pragma once

// The layout inputs a panel laid out for last, and the step that lays out
// again only when they changed.

#include "Veltor.Mods.Common/UI/Layout/LayoutSpec.h"

#include <functional>
#include <optional>

namespace Veltor::Common {

class LayoutSpecTracker {
public:
    // False when the held spec equals spec; otherwise holds it and answers
    // true.
    bool TrySet(const LayoutSpec& spec);

    bool HasValue() const noexcept { return last_.has_value(); }
    // Only while HasValue.
    const LayoutSpec& Last() const { return last_.value(); }

private:
    std::optional<LayoutSpec> last_;
};

// apply(spec) when the tracker took the spec as new; answers whether it ran.
// ArgumentNullError "apply" without a callback.
bool TryApplyLayoutSpec(LayoutSpecTracker& tracker, const LayoutSpec& spec,
                        const std::function<void(const LayoutSpec&)>& apply);

} // namespace Veltor::Common
