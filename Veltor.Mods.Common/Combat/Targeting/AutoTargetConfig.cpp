/*
 * Prepares the automatic targeting rules once they are loaded, creates the component from them and
 * offers the start stance as a drop-down in the map editor. Loading checks the scan delays and
 * builds the stance-to-flag table, which the component reads whenever it applies a stance. The
 * editor stores its choice as a StartStanceValue tied to this configuration, and Create looks up
 * that same value, so an edited stance reaches the component's constructor.
 */
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetConfig.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Entities/EntityInitValues.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/StanceNames.h"
#include "Veltor.Mods.Common/Combat/Targeting/StartStanceValue.h"
#include "Veltor.Mods.Common/Helpers/DelayRange.h"

namespace Veltor::Common {

void AutoTargetConfig::CheckScanDelays() const {
    CheckDelayRange("MinScanDelay", MinScanDelay, "MaxScanDelay", MaxScanDelay);
}

// The base step comes first, as FinishLoading relies on the condition having been evaluated.
void AutoTargetConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    FinishLoading();
}

// The delays are checked before the table is touched. Clearing first keeps names from an earlier
// run out of the table when this is called again.
void AutoTargetConfig::FinishLoading() {
    CheckScanDelays();
    FlagByStance.clear();
    // The position in this array is the stance number, so the order must not change. With only
    // GuardFlag set, the table holds the single entry for stance 2.
    const std::string* flags[] = {&PassiveFlag, &RetaliateFlag, &GuardFlag, &AggressiveFlag};
    for (int32_t stance = 0; stance < 4; ++stance)
        if (!flags[stance]->empty()) FlagByStance[stance] = *flags[stance];
}

// The owner may be null at this point and the start value may be absent; the constructor accepts
// both.
std::unique_ptr<Object> AutoTargetConfig::Create(EntityInitContext& context) const {
    return std::make_unique<AutoTargetComponent>(*this, context.Entity().Owner(),
                                                 context.GetOrDefault<StartStanceValue>(this));
}

std::vector<EditorOption> AutoTargetConfig::EditorOptionsFor(const EntityDescriptor&, WorldRenderer&) const {
    std::vector<EditorOption> options;
    for (auto&& option : EditorOptions()) options.emplace_back(std::move(option));
    return options;
}

std::vector<EditorDropDownOption> AutoTargetConfig::EditorOptions() const {
    EditorDropDownOption option;
    option.Label = std::string(EditorLabel);
    option.DisplayOrder = EditorDisplayOrder;
    // The index of a name is its stance value, so StanceNames has to stay in step with the choices
    // 0 to 3 below.
    for (std::size_t stance = 0; stance < StanceNames.size(); ++stance)
        option.DisplayNames.emplace_back(static_cast<int32_t>(stance), std::string(StanceNames[stance]));
    option.Choices = [](const EntityInitValues&) { return std::vector<int32_t>{0, 1, 2, 3}; };
    // The callbacks hold a plain pointer to this configuration, which must therefore outlive the
    // options handed to the editor.
    const AutoTargetConfig* self = this;
    option.CurrentChoice = [self](const EntityInitValues& entity) -> std::optional<int32_t> {
        const StartStanceValue* start = entity.GetOrDefault<StartStanceValue>(self);
        // No stored value is reported as no choice, which differs from an explicit stance of 0.
        if (start == nullptr) return std::nullopt;
        return start->Stance();
    };
    option.ChoiceChanged = [self](EntityInitValues& entity, int32_t stance) {
        // The old value is removed before the new one is added, so repeated edits do not pile up
        // start stances for this configuration. The new value carries the instance name that links
        // it to these rules.
        if (StartStanceValue* old = entity.GetOrDefault<StartStanceValue>(self)) entity.Values().Remove(*old);
        entity.Add(std::make_shared<StartStanceValue>(self->InstanceName, stance));
    };
    return {std::move(option)};
}

const TypeInfo& AutoTargetConfig::StaticType() {
    // FlagByStance is left out of the fields because FinishLoading derives it from the four flag
    // names.
    static const TypeInfo& info = TypeInfo::Describe<AutoTargetConfig>("AutoTargetConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Interface<EditorOptionProvider>()
                                      .Field("PassiveFlag", &AutoTargetConfig::PassiveFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("RetaliateFlag", &AutoTargetConfig::RetaliateFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("GuardFlag", &AutoTargetConfig::GuardFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("AggressiveFlag", &AutoTargetConfig::AggressiveFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("MayMove", &AutoTargetConfig::MayMove)
                                      .Field("MayTurn", &AutoTargetConfig::MayTurn)
                                      .Field("ScanWhenIdle", &AutoTargetConfig::ScanWhenIdle)
                                      .Field("ScanRadiusCells", &AutoTargetConfig::ScanRadiusCells)
                                      .Field("InitialStanceForComputer", &AutoTargetConfig::InitialStanceForComputer)
                                      .Field("InitialStanceForHuman", &AutoTargetConfig::InitialStanceForHuman)
                                      .Field("StanceChangeAllowed", &AutoTargetConfig::StanceChangeAllowed)
                                      .Field("MinScanDelay", &AutoTargetConfig::MinScanDelay)
                                      .Field("MaxScanDelay", &AutoTargetConfig::MaxScanDelay)
                                      .Field("EditorDisplayOrder", &AutoTargetConfig::EditorDisplayOrder)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
