/*
 * Offers the lobby up to three options (a switch, a rules choice and a game speed) and later turns
 * the stored settings into the values a world component holds. RuleSetLoaded stores the speeds;
 * both Options overloads wrap OptionRecords in a deferred sequence that reads them when it runs.
 * Create builds the component, whose Created callback replaces the configured defaults with the
 * session's values. The ids tie the two halves together: the switch and the choice are read back
 * under the same id they were offered under.
 */
#include "Veltor.Mods.Common/Match/SwitchAndChoiceOption.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Session/SwitchOptionDescriptor.h"
#include "Veltor.Game/Simulation/Entities/DescriptorName.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/MatchOptions/MatchSettingsOf.h"
#include "Veltor.Mods.Common/Production/Prerequisites/OptionPrerequisiteSourceConfig.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The match choices of the participant descriptor, value to label, in
// definition order.
ChoiceOptionDescriptor::ValueTable RulesChoices(const MapEntry& preview, const MapRules* rules) {
    ChoiceOptionDescriptor::ValueTable choices;
    const ReadOnlyLookup* descriptors = rules == nullptr ? nullptr : rules->EntityDescriptors();
    // The name is lower-cased once, on the first call, and the same key serves every later lookup.
    static const std::string playerKey = AsciiLowerCase(DescriptorNameText(DescriptorName::Player));
    const EntityDescriptor* player = descriptors == nullptr ? nullptr : descriptors->TryGetValue(playerKey);
    // Null rules, a null lookup and an absent player descriptor all end here with an empty table,
    // which makes OptionRecords leave the choice out.
    if (player == nullptr) return choices;
    for (const OptionPrerequisiteSourceConfig* choice : player->ConfigsOfType<OptionPrerequisiteSourceConfig>())
        choices.Add(choice->RequiredValue, preview.LocalizeOrKey(choice->Option));
    return choices;
}

// Builds one to three records in the order switch, choice, speed. Two rules choices with null
// speeds give two records; no choices and null speeds give the switch alone.
MatchOptionSequence::Records OptionRecords(const SwitchAndChoiceOptionConfig& c, const MapEntry& preview,
                                           const MapRules* rules, const SpeedSection* speeds) {
    MatchOptionSequence::Records records;
    records.push_back(std::make_unique<SwitchOptionDescriptor>(std::string(SwitchAndChoiceOptionConfig::SwitchId),
                                                               c.SwitchLabel, c.SwitchDescription, c.SwitchVisible,
                                                               c.SwitchDisplayOrder, c.SwitchEnabled, c.SwitchLocked));
    ChoiceOptionDescriptor::ValueTable choices = RulesChoices(preview, rules);
    // Emptiness has to be tested before the table is moved into the descriptor.
    if (!choices.Empty())
        records.push_back(std::make_unique<ChoiceOptionDescriptor>(
            std::string(SwitchAndChoiceOptionConfig::ChoiceId), c.ChoiceLabel, c.ChoiceDescription, c.ChoiceVisible,
            c.ChoiceDisplayOrder, std::move(choices), c.ChoiceDefault, c.ChoiceLocked));
    if (speeds != nullptr) {
        ChoiceOptionDescriptor::ValueTable table;
        // The speed's name is the stored value and its localized text only the label, so
        // RegistryDefault must be a name, not a label.
        for (const auto& [name, speed] : speeds->Speeds) table.Add(name, LocalizeText(speed.DisplayKey));
        // A set RegistryDefault wins over the section's default: with a section default of
        // "normal", an unset RegistryDefault gives "normal" and one set to "fast" gives "fast".
        records.push_back(std::make_unique<ChoiceOptionDescriptor>(
            std::string(SwitchAndChoiceOptionConfig::RegistryId), c.RegistryLabel, c.RegistryDescription,
            c.RegistryVisible, c.RegistryDisplayOrder, std::move(table),
            c.RegistryDefault.value_or(speeds->DefaultSpeed), c.RegistryLocked));
    }
    return records;
}

} // namespace

MatchOptionSequence SwitchAndChoiceOptionConfig::Options(const MapEntry& preview) const {
    // The lambda holds the config by pointer and the preview by reference, so both must outlive
    // the sequence. It reads speeds_ when it runs, not when Options is called, so a RuleSetLoaded
    // call in between still counts.
    return MatchOptionSequence([this, &preview] {
        // The rules are made inside the lambda, so no work is done until the records are wanted.
        // This local keeps them alive while OptionRecords uses the raw pointer.
        const std::shared_ptr<const MapRules> rules = preview.CreateBasicRules();
        return OptionRecords(*this, preview, rules.get(), speeds_);
    });
}

MatchOptionSequence SwitchAndChoiceOptionConfig::Options(const MapEntry& preview,
                                                         std::shared_ptr<const MapRules> rules) const {
    // Capturing the shared pointer by value lets the sequence share ownership of the rules, so the
    // caller may drop its own copy. The config and the preview are still only referred to.
    return MatchOptionSequence([this, &preview, rules] { return OptionRecords(*this, preview, rules.get(), speeds_); });
}

void SwitchAndChoiceOptionConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner&) {
    // Only a pointer is kept, so the speed section must live as long as this config goes on
    // producing options.
    speeds_ = rules.Speeds();
    // The null test comes first because the lookup dereferences speeds_. With speeds "slow" and
    // "normal", a RegistryDefault of "fast" throws; an unset one passes even when there are no
    // speeds at all. speeds_ has already been replaced when the exception leaves.
    if (RegistryDefault && (speeds_ == nullptr || !speeds_->Speeds.Contains(*RegistryDefault)))
        throw ContentError(
            fmt::format("The match set-up's default game speed '{}' is not a speed of the content.", *RegistryDefault));
}

std::unique_ptr<Object> SwitchAndChoiceOptionConfig::Create(EntityInitContext&) const {
    // The component keeps this pointer without owning it, so the config must outlive it.
    return std::make_unique<SwitchAndChoiceOption>(this);
}

const TypeInfo& SwitchAndChoiceOptionConfig::StaticType() {
    using C = SwitchAndChoiceOptionConfig;
    // The chain runs once, when the static is initialized on the first call. Each name is a string
    // separate from its member, so renaming a member leaves the described name as it was. speeds_
    // is not described because it comes from RuleSetLoaded.
    static const TypeInfo& info = TypeInfo::Describe<C>("SwitchAndChoiceOptionConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<RuleSetLoadedHook>()
                                      .Field("SwitchLabel", &C::SwitchLabel)
                                      .Field("SwitchDescription", &C::SwitchDescription)
                                      .Field("ChoiceLabel", &C::ChoiceLabel)
                                      .Field("ChoiceDescription", &C::ChoiceDescription)
                                      .Field("RegistryLabel", &C::RegistryLabel)
                                      .Field("RegistryDescription", &C::RegistryDescription)
                                      .Field("ChoiceDefault", &C::ChoiceDefault)
                                      .Field("RegistryDefault", &C::RegistryDefault)
                                      .Field("SwitchEnabled", &C::SwitchEnabled)
                                      .Field("SwitchLocked", &C::SwitchLocked)
                                      .Field("SwitchVisible", &C::SwitchVisible)
                                      .Field("SwitchDisplayOrder", &C::SwitchDisplayOrder)
                                      .Field("ChoiceLocked", &C::ChoiceLocked)
                                      .Field("ChoiceVisible", &C::ChoiceVisible)
                                      .Field("ChoiceDisplayOrder", &C::ChoiceDisplayOrder)
                                      .Field("RegistryLocked", &C::RegistryLocked)
                                      .Field("RegistryVisible", &C::RegistryVisible)
                                      .Field("RegistryDisplayOrder", &C::RegistryDisplayOrder)
                                      .Creatable();
    return info;
}

// Replaces the defaults set by the constructor with the values chosen for the match. Without
// session settings both values stay as configured.
void SwitchAndChoiceOption::Created(SimEntity& entity) {
    const SessionGlobalSettings* settings = MatchSettingsOf(entity.World());
    switchValue_ = settings == nullptr ? config_->SwitchEnabled
                                       : settings->OptionEnabledOrDefault(SwitchAndChoiceOptionConfig::SwitchId,
                                                                          config_->SwitchEnabled);
    // OptionValue can come back without a value, so ChoiceDefault is applied a second time to give
    // choiceValue_ a definite string. A returned "classic" is kept; an empty result becomes
    // "default" unless ChoiceDefault was configured otherwise.
    choiceValue_ = settings == nullptr
                       ? config_->ChoiceDefault
                       : settings->OptionValue(SwitchAndChoiceOptionConfig::ChoiceId, config_->ChoiceDefault)
                             .value_or(config_->ChoiceDefault);
}

const TypeInfo& SwitchAndChoiceOption::StaticType() {
    // Writing ChoiceValue also changes what SelectedValue returns through MatchOptionValue, since
    // both use choiceValue_.
    static const TypeInfo& info =
        TypeInfo::Describe<SwitchAndChoiceOption>("SwitchAndChoiceOption")
            .Interface<CreatedListener>()
            .Interface<MatchOptionValue>()
            .Property("SwitchValue", &SwitchAndChoiceOption::SwitchValue, &SwitchAndChoiceOption::SetSwitchValue)
            .Property("ChoiceValue", &SwitchAndChoiceOption::ChoiceValue, &SwitchAndChoiceOption::SetChoiceValue);
    return info;
}

} // namespace Veltor::Common
