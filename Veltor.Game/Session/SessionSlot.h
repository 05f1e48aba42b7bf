#pragma once

// A seat that the map offers in the game setup.

#include "Veltor.Game/Support/Types/Object.h"

#include <string>
#include <string_view>

namespace Veltor {

class TextEntry;
class TextNode;
class TypeInfo;

class SessionSlot final : public Object {
public:
    // The key word of a slot entry in the setup text ("Slot@<Key>").
    static constexpr std::string_view EntryWord = "Slot";

    // The name of the map's player definition the slot stands for; also its
    // key in the setup's slots.
    std::string Key;
    bool Closed = false;
    bool AllowsBots = false;
    // The game cannot start while the slot is empty.
    bool Required = false;
    // Choices the map fixes for whoever takes the slot.
    bool LockFaction = false;
    bool LockColour = false;
    bool LockTeam = false;
    bool LockHandicap = false;
    bool LockSpawn = false;

    // "Slot@<Key>" with one child per saved field.
    TextEntry ToTextEntry() const;
    // That entry appended to the text as the text writer writes it.
    void AppendText(std::string& text) const;
    static SessionSlot Deserialize(const TextNode& node);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor
