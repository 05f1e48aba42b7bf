#pragma once

// The rules of an entity's automatic targeting: its stance flags, whether it
// may move or turn for targets it finds, how far and how often it scans
// while idle, the stances it starts in and whether the stance command is
// obeyed. A maximum scan delay below the minimum is refused when the rules
// are loaded, so that no scan can fail mid-tick.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Interfaces/Tools/EditorOptionProvider.h"
#include "Veltor.Mods.Common/Data/EditorDropDownOption.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Common {

class AutoTargetConfig : public ConditionalComponentConfig, public EditorOptionProvider {
public:
    std::string PassiveFlag;
    std::string RetaliateFlag;
    std::string GuardFlag;
    std::string AggressiveFlag;
    // Stance -> flag name, for the flags above that are set; built when the
    // rules are loaded.
    std::map<int32_t, std::string> FlagByStance;
    bool MayMove = true;
    bool MayTurn = true;
    bool ScanWhenIdle = true;
    // Below 1 the attack component's maximum range is scanned.
    int32_t ScanRadiusCells = -1;
    int32_t InitialStanceForComputer = 3;
    int32_t InitialStanceForHuman = 2;
    bool StanceChangeAllowed = true;
    // The pause after a scan is drawn from MinScanDelay..MaxScanDelay-1.
    int32_t MinScanDelay = 3;
    int32_t MaxScanDelay = 8;
    int32_t EditorDisplayOrder = 1;

    // ContentError naming both delays when the maximum is below the minimum.
    void CheckScanDelays() const;
    // The checks and the flag table of the rules-loaded step, after the base
    // evaluation of the condition.
    void FinishLoading();
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static constexpr std::string_view EditorLabel = "Stance";
    // The map editor's choice of the start stance, stored as the entity's
    // StartStanceValue for this configuration.
    std::vector<EditorDropDownOption> EditorOptions() const;
    // The entity panel's rows: the options above.
    std::vector<EditorOption> EditorOptionsFor(const EntityDescriptor& type,
                                               WorldRenderer& renderContext) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
