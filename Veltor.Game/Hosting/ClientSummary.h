#pragma once

// What a game listing shows of one client of the game.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Veltor {

class SessionClient;
class TypeInfo;

class ClientSummary final : public Object {
public:
    std::optional<std::string> Name;
    std::optional<std::string> ProfileText;
    std::optional<std::string> ChoiceText;
    int32_t AssignedValue = 0;
    int32_t SlotValueB = 0;
    int32_t SlotValueA = 0;
    bool IsAdmin = false;
    // No slot and no bot.
    bool IsObserver = false;
    bool IsBot = false;

    void CopyFrom(const SessionClient& client);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
