#pragma once

// Both extents of a descriptor's ExtentConfig must scale to at least one
// unit of the content's grid in each direction: X × ScaleX / Divisor and
// Y × ScaleY / Divisor (the grid's tile width, tile height and tile scale),
// computed in 64 bits. An extent of a kind that is not scaled is always too
// small; an absent one never is. A divisor of 0 is one error naming the
// setting, and nothing is walked. An error while one descriptor is checked
// is reported with its name, and the next descriptor is checked. Only
// errors. Only a rules check: a map's check is handed no content, so no
// grid; the lint run checks each map's own rule set with this kind.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Tooling/Lint/RulesLintCheck.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ScaledExtent.h"

#include <cstdint>
#include <optional>

namespace Veltor::Common {

class GridExtentCheck final : public Object, public RulesLintCheck {
public:
    using Report = RulesLintCheck::Report;

    // The grid numbers an extent is scaled by.
    struct GridScale {
        int32_t ScaleX = 0;
        int32_t ScaleY = 0;
        int32_t Divisor = 0;
    };

    void Run(const Report& onError, const Report& onWarning, const ContentContext& content,
             const RuleSet& rules) override;

    static void Check(const Report& onError, const RuleSet& rules, const GridScale& grid);
    static GridScale GridOf(const ContentContext& content);
    // DivideByZeroError for a divisor of 0 with an extent of a scaled kind.
    static bool IsTooSmall(const std::optional<ScaledExtent>& extent, int32_t scaleX, int32_t scaleY, int32_t divisor);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
