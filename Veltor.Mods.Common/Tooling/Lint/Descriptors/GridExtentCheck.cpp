/*
 * Scales both extents of each descriptor's ExtentConfig to the content's grid and reports those
 * that come to less than one unit. Run reads the grid numbers once through GridOf and hands them
 * to Check, which walks the descriptors and leaves the arithmetic to IsTooSmall.
 */
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/GridExtentCheck.h"

#include "Veltor.Game/Context/ContentContext.h"
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/Lint/DescriptorCheckFailure.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ExtentConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

void GridExtentCheck::Run(const Report& onError, const Report&, const ContentContext& content, const RuleSet& rules) {
    Check(onError, rules, GridOf(content));
}

GridExtentCheck::GridScale GridExtentCheck::GridOf(const ContentContext& content) {
    const std::shared_ptr<const GridShape> shape = content.Shape();
    // Thrown before Check starts, so it is not turned into a report here but leaves Run.
    if (shape == nullptr) throw InvalidOperationError("The content has no grid shape.");
    return {shape->TileSize().Width, shape->TileSize().Height, shape->TileScale()};
}

// With a scale of 24 and a divisor of 1024, an extent of 42 gives 1008 / 1024 = 0 and is too
// small, while 43 gives 1032 / 1024 = 1 and passes.
bool GridExtentCheck::IsTooSmall(const std::optional<ScaledExtent>& extent, int32_t scaleX, int32_t scaleY,
                                 int32_t divisor) {
    if (!extent) return false;
    // Decided before the divisor is looked at, so an extent of another kind never causes the
    // divide error.
    if (extent->Kind != ScaledExtent::Box && extent->Kind != ScaledExtent::Span) return true;
    if (divisor == 0) throw DivideByZeroError("The grid's tile scale is 0.");
    // In 64 bits: an int32 product would wrap for large extents.
    if (int64_t{extent->X} * scaleX / divisor < 1) return true;
    // Either direction alone is enough to fail; zero and negative results fail too.
    return int64_t{extent->Y} * scaleY / divisor < 1;
}

void GridExtentCheck::Check(const Report& onError, const RuleSet& rules, const GridScale& grid) {
    // Caught up front, as IsTooSmall would otherwise throw, and be reported, for one descriptor
    // after another.
    if (grid.Divisor == 0) {
        onError("The grid's tile scale is 0, so no extent can be scaled to the grid.");
        return;
    }
    for (const auto& [key, descriptor] : rules.Descriptors()) {
        // An ordinary reference for the lambda below to capture; structured bindings could not be
        // captured before C++20.
        const std::string& name = key;
        try {
            const ExtentConfig* extents = descriptor->GetConfigOrDefault<ExtentConfig>();
            if (extents == nullptr) continue;
            auto check = [&](const std::optional<ScaledExtent>& extent, std::string_view which) {
                // True only for an extent that is present, so the message can dereference it.
                if (IsTooSmall(extent, grid.ScaleX, grid.ScaleY, grid.Divisor))
                    onError(
                        fmt::format("{}: the extent {} is below one grid unit ({}).", name, extent->ToString(), which));
            };
            check(extents->First(), "first extent");
            check(extents->Second(), "second extent");
        } catch (const std::exception& error) {
            onError(DescriptorCheckFailure(error, name));
        }
    }
}

const TypeInfo& GridExtentCheck::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<GridExtentCheck>("GridExtentCheck").Interface<RulesLintCheck>().Creatable();
    return info;
}

} // namespace Veltor::Common
