#pragma once

// A switch and a choice of the match setup that the simulation reads, and a
// further choice over the rules' keyed choice registry (offered when the
// world descriptor has one).

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Entities/RuleSetLoadedHook.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"
#include "Veltor.Game/Support/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {
class MapEntry;
}

namespace Veltor::Common {

class SwitchAndChoiceOptionConfig : public ComponentConfig, public RuleSetLoadedHook {
public:
    static constexpr std::string_view SwitchId = "matchswitch";
    static constexpr std::string_view ChoiceId = "matchchoice";
    static constexpr std::string_view RegistryId = "matchregistry";

    std::string SwitchLabel = "Match Switch";
    std::string SwitchDescription = "A setting of the match that the rules read";
    std::string ChoiceLabel = "Match Choice";
    std::string ChoiceDescription = "A choice of the match that the rules read";
    std::string RegistryLabel = "Match Registry Choice";
    std::string RegistryDescription = "A choice among the entries the rules register";
    std::string ChoiceDefault = "default";
    // Must be a key of the registry when set.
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
    // The choices the map offers, value to label; without any the choice is
    // not offered (its value is still read, ChoiceDefault without one).
    OrderedMap<std::string, std::string> MapChoices;

    // The switch; the map choice when there are choices; the registry
    // choice when the rules have a registry (found at rules load).
    MatchOptionSequence Options(const MapEntry& preview) const;

    // ContentError when RegistryDefault is set and the world descriptor has
    // no registry holding it.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const OrderedMap<std::string, std::string>* registry_ = nullptr;
};

} // namespace Veltor::Common
