/*
 * Holds the checks of the conversion objects: a disposed environment cannot be reopened, and a
 * variant context exists only for variant 1 or 2.
 */
#include "Veltor.Game/Content/RetailImport/ConversionEnvironment.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor {

void ConversionEnvironment::Open() {
    if (disposed_) throw ObjectDisposedError("ConversionEnvironment");
    open_ = true;
}

VariantContext::VariantContext(ConversionEnvironment& environment, std::array<int64_t, 2> variant,
                               ConversionContext& context)
    : Environment(environment), Context(context), value_(variant[0]) {
    // Looks at the first word alone: {2, 0} passes, {0, 1} throws.
    if (variant[0] != 1 && variant[0] != 2)
        throw ArgumentOutOfRangeError("variant", fmt::format("Variant {} is neither 1 nor 2.", variant[0]));
}

} // namespace Veltor
