#pragma once

// The player's own settings: the name shown to other players, the
// preferred colour and the colours kept for later.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Settings/SettingsSection.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class PlayerSettings final : public SettingsSectionOf<PlayerSettings> {
public:
    static constexpr std::string_view DefaultName = "Commander";
    // Longest name, in UTF-16 code units (what peers count).
    static constexpr std::size_t MaxNameLength = 16;
    // Characters a name may not hold: line and field breaks of chat and
    // lobby lines, and those that file names and markup give a meaning.
    static constexpr std::array<char, 13> ForbiddenNameCharacters = {'\n', '\r', '\t', '\\', '/', ':', '#',
                                                                     '"',  '<',  '>',  '|',  '*', '?'};
    // Names that stand for the system itself in lobbies and chat.
    static constexpr std::array<std::string_view, 2> ReservedNames = {"Server", "Observer"};

    std::string Name{DefaultName};
    std::string Faction = "Random";
    ArgbColor Colour{0xFFC82020};
    // Colours the player kept for later, offered by the colour chooser.
    std::vector<ArgbColor> SavedColours;
    // The server joined last by address: host, LastServerSeparator, port;
    // empty before the first such join.
    std::string LastServer;
    static constexpr char LastServerSeparator = ':';

    // A name fit for display and the network: the forbidden characters
    // removed; cut to MaxNameLength code units at a code point boundary;
    // then the default name for a result that is empty, white space only or
    // reserved. A sanitized name sanitizes to itself.
    static std::string SanitizeName(std::string_view name);
    // The name without the forbidden characters.
    static std::string RemoveForbiddenCharacters(std::string_view name);

    static const TypeInfo& StaticType();
};

} // namespace Veltor
