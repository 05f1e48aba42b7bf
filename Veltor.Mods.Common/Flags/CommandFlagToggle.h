#pragma once

// A flag the player switches on and off with one command (a stance other
// components react to). Each switch plays the owner's notices. The first
// condition enables the component (disabling switches the choice off); while
// the second is met the flag is held off without forgetting the choice, and
// it comes back when the second is lost. The flag is held exactly while the
// choice is on, the component is enabled and the second condition is not
// met.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponent.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

class CommandFlagToggleConfig final : public TwoConditionComponentConfig {
public:
    std::string FlagName;
    // The command that toggles.
    std::string CommandName;
    // Played on the sound channel, on the speech channel, and shown as text,
    // when the flag goes on or off.
    std::optional<std::string> OnSound;
    std::optional<std::string> OnVoice;
    std::optional<std::string> OnText;
    std::optional<std::string> OffSound;
    std::optional<std::string> OffVoice;
    std::optional<std::string> OffText;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class CommandFlagToggle final : public TwoConditionComponent, public CommandReceiver {
public:
    static constexpr std::string_view SoundChannel = "Sounds";
    static constexpr std::string_view VoiceChannel = "Speech";

    explicit CommandFlagToggle(const CommandFlagToggleConfig& config)
        : TwoConditionComponent(&config), config_(config) {}

    // Flips the choice on the toggle command, unless disabled or held off;
    // its target and queued flag play no part.
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override;

    bool ToggledOn() const noexcept { return toggledOn_; }
    // Sets the choice without a command (a map script's), unless disabled;
    // the flag follows it as after a command.
    void SetState(SimEntity& entity, bool on);
    int32_t Token() const noexcept { return token_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnDisabled(SimEntity& entity) override;
    void OnSecondConditionMet(SimEntity& entity) override;
    void OnSecondConditionLost(SimEntity& entity) override;

private:
    // Takes or gives back the flag, with the notices, when that changes it.
    void Apply(SimEntity& entity, bool on);
    void Notify(SimEntity& entity, const std::optional<std::string>& sound, const std::optional<std::string>& voice,
                const std::optional<std::string>& text) const;

    const CommandFlagToggleConfig& config_;
    int32_t token_ = NoFlagToken;
    bool toggledOn_ = false;
};

} // namespace Veltor::Common
