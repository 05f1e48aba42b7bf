#pragma once

// The receiving side's record of a message from the game host: its format
// version and message key, read from the message's node (the arguments are
// read with ServerMessageText::ReadArguments).

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <string>

namespace Veltor {

class TextNode;
class TypeInfo;

class ServerMessagePayload final : public Object {
public:
    ServerMessagePayload() = default;
    explicit ServerMessagePayload(const TextNode& message);

    int32_t Protocol = 0;
    std::string Key;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
