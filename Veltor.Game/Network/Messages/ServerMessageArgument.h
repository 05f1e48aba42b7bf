#pragma once

// One named argument of a message the game host sends: its name, its value
// as text and whether that text stands for a number.

#include "Veltor.Game/Support/Types/FieldValueType.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Veltor {

class MessageArgument;
class TypeInfo;

enum class ArgumentKind : int32_t {
    Text = 0,
    // A number; the receiver reads the value back as one.
    Primitive = 1,
};

inline std::span<const EnumMember> EnumMembers(ArgumentKind) {
    static constexpr EnumMember members[] = {{ArgumentKind::Text, "Text"}, {ArgumentKind::Primitive, "Primitive"}};
    return members;
}

class ServerMessageArgument final : public Object {
public:
    std::optional<std::string> Name;
    std::optional<std::string> Value;
    ArgumentKind Kind = ArgumentKind::Text;

    // Name, the value's text and its kind: numbers are primitive, texts
    // (booleans and enumerations among them, which arguments carry as their
    // names) are not.
    static ServerMessageArgument Create(std::string name, const MessageArgument& value);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
