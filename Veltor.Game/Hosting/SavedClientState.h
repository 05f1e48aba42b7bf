#pragma once

// What a seat of a saved game remembers of the client that sat in it, so
// that a continued match can put the same choices (and the same bots) back.

#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class SessionClient;
class TextEntry;
class TextNode;
class TypeInfo;

class SavedClientState final : public Object {
public:
    // The key word of a state's entry in a saved game ("SavedClient@<Slot>").
    static constexpr std::string_view EntryWord = "SavedClient";

    std::optional<std::string> ChoiceText;
    std::optional<std::string> Slot;
    std::optional<std::string> Bot;
    // Only for a bot: a human keeps the name it joins with.
    std::optional<std::string> Name;
    int32_t AssignedValue = 0;
    int32_t SlotValueA = 0;
    int32_t SlotValueB = 0;
    int32_t SlotValueC = 0;
    bool IsAdmin = false;

    void CopyFrom(const SessionClient& client);
    // Writes the name back only for a bot.
    void ApplyTo(SessionClient& client) const;

    TextEntry ToTextEntry(std::string_view slotKey) const;
    static SavedClientState Deserialize(const TextNode& node);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
