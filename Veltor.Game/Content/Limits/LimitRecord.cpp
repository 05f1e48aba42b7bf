/*
 * Backs the limit records with the check their constructors use and the number text that ToString
 * appends.
 */
#include "Veltor.Game/Content/Limits/LimitRecord.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::LimitRecordDetail {

namespace {

template <class T>
T RequirePositiveValue(T value, std::string_view parameterName) {
    // Zero is refused like a negative number: 0 throws, 1 passes.
    if (value > 0) return value;
    throw ArgumentOutOfRangeError(std::string(parameterName), fmt::format("The limit must be above 0, not {}.", value));
}

} // namespace

int32_t RequirePositive(int32_t value, std::string_view parameterName) {
    return RequirePositiveValue(value, parameterName);
}

int64_t RequirePositive(int64_t value, std::string_view parameterName) {
    return RequirePositiveValue(value, parameterName);
}

// The int32 overload widens its value and ends here, so both widths print alike.
void AppendFieldText(std::string& text, int64_t value) { fmt::format_to(std::back_inserter(text), "{}", value); }

} // namespace Veltor::LimitRecordDetail
