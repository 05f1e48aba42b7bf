#pragma once

// The match set-up's switch, its choice of rules and its game speed, offered
// to the lobby in that order:
// - the switch (SwitchId), read by the defeat checks and the scripts;
// - the rules choice (ChoiceId) over the match choices of the rules'
//   participant descriptor (OptionPrerequisiteSourceConfig: its
//   RequiredValue is the choice's value, its Option the label key), offered
//   only when there is one; the chosen value decides which of them provide
//   their names for the match;
// - the game speed (the speed section's own option id) over the content's
//   speeds, whose default is RegistryDefault or the section's default. The
//   world reads the speed itself; the runtime part does not keep it.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"
#include "Veltor.Game/Simulation/SpeedSection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class MapEntry;
class MapRules;
}

namespace Veltor::Common {

class SwitchAndChoiceOptionConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    static constexpr std::string_view SwitchId = "matchswitch";
    static constexpr std::string_view ChoiceId = "matchchoice";
    static constexpr std::string_view RegistryId = SpeedSection::SpeedOptionId;

    std::string SwitchLabel = "Match Switch";
    std::string SwitchDescription = "A setting of the match that the rules read";
    std::string ChoiceLabel = "Rules";
    std::string ChoiceDescription = "Which set of the rules the match is played with";
    std::string RegistryLabel = "Game Speed";
    std::string RegistryDescription = "How fast the match runs";
    std::string ChoiceDefault = "default";
    // A speed of the content when set; none offers the section's default.
    std::optional<std::string> RegistryDefault;
    bool SwitchEnabled = true;
    bool SwitchLocked = false;
    bool SwitchVisible = true;
    int32_t SwitchDisplayOrder = 0;
    bool ChoiceLocked = false;
    bool ChoiceVisible = true;
    int32_t ChoiceDisplayOrder = 0;
    bool RegistryLocked = false;
    bool RegistryVisible = true;
    int32_t RegistryDisplayOrder = 0;

    // The records over the preview's basic rules; the second form over the
    // rules given (null for none). The speed drop-down needs the speeds the
    // rules were loaded with (none before RuleSetLoaded, or without content).
    // ArgumentError when two match choices share a value.
    MatchOptionSequence Options(const MapEntry& preview) const;
    MatchOptionSequence Options(const MapEntry& preview, std::shared_ptr<const MapRules> rules) const;

    // Keeps the content's speeds; ContentError when RegistryDefault is set
    // and names none of them.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const SpeedSection* speeds_ = nullptr;
};

} // namespace Veltor::Common
