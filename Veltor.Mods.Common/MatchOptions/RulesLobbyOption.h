#pragma once

// Runs a RulesLobbyOptionConfig: the option's value for the match, read once
// when its entity is made (the lobby's value, else the default).

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/MatchOptions/RulesLobbyOptionConfig.h"

#include <optional>
#include <string>

namespace Veltor::Common {

class RulesLobbyOption final : public Object, public CreatedListener {
public:
    explicit RulesLobbyOption(const RulesLobbyOptionConfig* config) : config_(config) {}

    const RulesLobbyOptionConfig& Config() const noexcept { return *config_; }
    void SetConfig(const RulesLobbyOptionConfig* config) noexcept { config_ = config; }
    // None until the entity is made, and after it when neither the lobby nor
    // the configuration gives a value.
    const std::optional<std::string>& ChosenValue() const noexcept { return chosenValue_; }

    void Created(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const RulesLobbyOptionConfig* config_;
    std::optional<std::string> chosenValue_;
};

} // namespace Veltor::Common
