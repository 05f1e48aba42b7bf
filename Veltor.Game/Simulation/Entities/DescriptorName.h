#pragma once

#include <cstdint>
#include <string_view>

namespace Veltor {

// The built-in entity descriptors that the rules must define, under these
// names in lower case.
enum class DescriptorName : int32_t {
    Player = 0,       // the standard participant (also the source of the bot definitions)
    EditorPlayer = 1, // the participant of map-editing worlds
    World = 2,        // the standard world (also the source of the faction list)
    Spectator = 3,
    EditorWorld = 4, // the world of map-editing worlds
};

// The member's name as the enumeration spells it.
constexpr std::string_view DescriptorNameText(DescriptorName name) noexcept {
    switch (name) {
    case DescriptorName::Player: return "Player";
    case DescriptorName::EditorPlayer: return "EditorPlayer";
    case DescriptorName::World: return "World";
    case DescriptorName::Spectator: return "Spectator";
    case DescriptorName::EditorWorld: return "EditorWorld";
    }
    return "";
}

} // namespace Veltor
