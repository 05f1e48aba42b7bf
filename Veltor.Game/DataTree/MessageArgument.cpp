/*
 * Turns message arguments into Fluent values by the kind each one holds, one at a time or as named
 * pairs.
 */
#include "Veltor.Game/DataTree/MessageArgument.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor {

FluentValue ToMessageArgument(const MessageArgument& value) {
    return std::visit(
        [](const auto& v) -> FluentValue {
            using V = std::decay_t<decltype(v)>;
            // The uint64_t branch must stay ahead of the last one, whose cast to int64_t would
            // make values above 9223372036854775807 negative. Every uint32_t fits in int64_t, so
            // it can share that branch.
            if constexpr (std::is_same_v<V, std::monostate>)
                throw ArgumentNullError("value");
            else if constexpr (std::is_same_v<V, std::string>)
                return FluentValue(v);
            else if constexpr (std::is_same_v<V, uint64_t>)
                return FluentNumber(v);
            else if constexpr (std::is_floating_point_v<V>)
                return FluentNumber(static_cast<double>(v));
            else
                return FluentNumber(static_cast<int64_t>(v));
        },
        value.Get());
}

FluentArguments ArgumentPairsToDictionary(std::span<const std::pair<std::string, MessageArgument>> pairs) {
    FluentArguments arguments;
    // Pair names are not checked here, and an absent value throws.
    for (const auto& [name, value] : pairs) arguments.Set(name, ToMessageArgument(value));
    return arguments;
}

} // namespace Veltor
