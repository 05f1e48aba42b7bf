#pragma once

// Runs a SwitchAndChoiceOptionConfig: the switch and the rules choice of the
// match, read once when the world entity is made. As the world's
// MatchOptionValue, the rules choice decides which match choices of the
// participants provide their names.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Match/SwitchAndChoiceOptionConfig.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionValue.h"

#include <string>

namespace Veltor::Common {

class SwitchAndChoiceOption final : public Object, public CreatedListener, public MatchOptionValue {
public:
    explicit SwitchAndChoiceOption(const SwitchAndChoiceOptionConfig* config)
        : config_(config), choiceValue_(config->ChoiceDefault), switchValue_(config->SwitchEnabled) {}

    const SwitchAndChoiceOptionConfig& Config() const noexcept { return *config_; }
    const std::string& ChoiceValue() const noexcept { return choiceValue_; }
    void SetChoiceValue(std::string value) { choiceValue_ = std::move(value); }
    bool SwitchValue() const noexcept { return switchValue_; }
    void SetSwitchValue(bool value) noexcept { switchValue_ = value; }

    void Created(SimEntity& entity) override;
    const std::string& SelectedValue() const override { return choiceValue_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SwitchAndChoiceOptionConfig* config_;
    std::string choiceValue_;
    bool switchValue_;
};

} // namespace Veltor::Common
