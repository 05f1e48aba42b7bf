#pragma once

// An on/off lobby option: its values are the shared two-entry table of the
// on and off keys.

#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Session/LobbyOptionState.h"

namespace Veltor {

class BooleanLobbyOption final : public LobbyOption {
public:
    static constexpr std::string_view OnKey = LobbyOptionState::TrueWord;
    static constexpr std::string_view OffKey = "False";
    static constexpr std::string_view OnText = "Enabled";
    static constexpr std::string_view OffText = "Disabled";

    BooleanLobbyOption(const Localization* translations, std::string id, std::string name,
                       std::optional<std::string> description, bool flagB, int32_t number, bool defaultOn, bool flagA);

    // The shared table, built on first use.
    static const ValueTable& SharedValues();
    // The display text of a key in the shared table; KeyNotFoundError for
    // another key.
    static const std::string& LookupShared(const std::string& key);
};

} // namespace Veltor
