/*
 * Turns a typed message argument into a name, a text value and a kind that tells the receiver how
 * to read the text.
 */
#include "Veltor.Game/Network/Messages/ServerMessageArgument.h"

#include "Veltor.Game/DataTree/MessageArgument.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <variant>

namespace Veltor {

ServerMessageArgument ServerMessageArgument::Create(std::string name, const MessageArgument& value) {
    ServerMessageArgument argument;
    argument.Name = std::move(name);
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // An absent value leaves Value none, which differs from an empty text.
            if constexpr (std::is_same_v<V, std::monostate>) {
                argument.Kind = ArgumentKind::Text;
            } else if constexpr (std::is_same_v<V, std::string>) {
                argument.Value = v;
                argument.Kind = ArgumentKind::Text;
            } else if constexpr (std::is_floating_point_v<V>) {
                argument.Value = InvariantText::ToText(v);
                argument.Kind = ArgumentKind::Primitive;
            } else {
                // Takes every alternative not handled above and marks it Primitive: the integer 42
                // becomes "42" as Primitive, while the string "42" stays Text. A new non-numeric
                // alternative would need its own branch, as ServerMessageText::ReadArguments
                // parses Primitive values as doubles.
                argument.Value = fmt::format("{}", v);
                argument.Kind = ArgumentKind::Primitive;
            }
        },
        value.Get());
    return argument;
}

const TypeInfo& ServerMessageArgument::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ServerMessageArgument>("ServerMessageArgument")
                                      .Field("Name", &ServerMessageArgument::Name)
                                      .Field("Value", &ServerMessageArgument::Value)
                                      .Field("Kind", &ServerMessageArgument::Kind);
    return info;
}

} // namespace Veltor
