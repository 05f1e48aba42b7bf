/*
 * Turns the option offers of a rule set into one flat list of lobby options. Collect looks up the
 * world's descriptor and then the participants', CollectFrom asks each of their configurations for
 * its offers, and FromDescriptor or TakeToggle converts each offer into a lobby option. All steps
 * append to the same vector, so the order of the calls is the order of the result. Options are not
 * compared with each other: two configurations that offer the same id give two entries.
 */
#include "Veltor.Mods.Common/Match/RulesLobbyOptions.h"

#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Session/BooleanLobbyOption.h"
#include "Veltor.Game/Session/ChoiceOptionDescriptor.h"
#include "Veltor.Game/Session/LobbyOption.h"
#include "Veltor.Game/Session/MatchOptionSequence.h"
#include "Veltor.Game/Session/SwitchOptionDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayerConfig.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Match/MatchDeadlineConfig.h"
#include "Veltor.Mods.Common/Match/SpawnPointAssignmentConfig.h"
#include "Veltor.Mods.Common/Match/StartingUnitsPlacerConfig.h"
#include "Veltor.Mods.Common/Match/SwitchAndChoiceOptionConfig.h"
#include "Veltor.Mods.Common/MatchOptions/DualMatchOptionConfig.h"
#include "Veltor.Mods.Common/MatchOptions/LobbyCheckboxGrantConfig.h"
#include "Veltor.Mods.Common/MatchOptions/MatchOptionConfig.h"
#include "Veltor.Mods.Common/MatchOptions/RulesLobbyOptionConfig.h"
#include "Veltor.Mods.Common/Pickups/CrateSpawnerConfig.h"
#include "Veltor.Mods.Common/WorldServices/OptionEnabledCommandConfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace Veltor::Common {

namespace {

// The descriptors whose configurations offer options: the world's and the
// participants'.
constexpr std::string_view WorldDescriptorName = "world";

// The option constructors take an optional description, so an empty text is passed as absent
// instead of as an empty string.
std::optional<std::string> DescriptionOrNone(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

// Walks the sequence once and keeps its order. A record of a kind that FromDescriptor does not
// know comes back as null and is left out, so the list never holds a null option from here.
void TakeAll(MatchOptionSequence sequence, const Localization* translations,
             std::vector<std::shared_ptr<const LobbyOption>>& options) {
    MatchOptionSequence::Enumerator records = sequence.Enumerate();
    while (records.MoveNext())
        if (std::shared_ptr<const LobbyOption> option =
                RulesLobbyOptions::FromDescriptor(records.Current(), translations))
            options.push_back(std::move(option));
}

// The visibility layer hands out plain toggle structs, not descriptor records, so they skip
// FromDescriptor and become on/off options here. The arguments follow the same order as in
// FromDescriptor's switch case; keep the two in step when the option's constructor changes.
void TakeToggle(const LobbyToggleOption& toggle, const Localization* translations,
                std::vector<std::shared_ptr<const LobbyOption>>& options) {
    options.push_back(std::make_shared<BooleanLobbyOption>(translations, toggle.Id, toggle.Label,
                                                           DescriptionOrNone(toggle.Description), toggle.Visible,
                                                           toggle.DisplayOrder, toggle.Default, toggle.Locked));
}

// Asks for every ComponentConfig and tests each one in turn, instead of querying type by type,
// because that keeps the options in the order in which the descriptor holds its configurations.
void CollectFrom(const EntityDescriptor& descriptor, const MapEntry& preview,
                 const std::shared_ptr<const MapRules>& rules, const Localization* translations,
                 std::vector<std::shared_ptr<const LobbyOption>>& options) {
    for (const ComponentConfig* config : descriptor.ConfigsOfType<ComponentConfig>()) {
        // The first cast that succeeds decides, and the rest are not tried for that configuration.
        // A configuration type without a branch here adds nothing to the lobby and raises no
        // error, so a new type that offers options needs its own branch. A type derived from one
        // already listed must be tested before its base if it is to be handled differently.
        if (const auto* c = dynamic_cast<const SpawnPointAssignmentConfig*>(config))
            TakeAll(c->LobbyOptions(preview), translations, options);
        else if (const auto* c = dynamic_cast<const StartingUnitsPlacerConfig*>(config))
            TakeAll(c->LobbyOptions(preview, rules), translations, options);
        else if (const auto* c = dynamic_cast<const MatchDeadlineConfig*>(config))
            TakeAll(c->LobbyOptions(preview), translations, options);
        else if (const auto* c = dynamic_cast<const CrateSpawnerConfig*>(config))
            TakeAll(c->LobbyOptions(preview), translations, options);
        else if (const auto* c = dynamic_cast<const SwitchAndChoiceOptionConfig*>(config))
            TakeAll(c->Options(preview, rules), translations, options);
        else if (const auto* c = dynamic_cast<const MatchOptionConfig*>(config))
            TakeAll(c->Options(preview), translations, options);
        else if (const auto* c = dynamic_cast<const DualMatchOptionConfig*>(config))
            TakeAll(c->Options(preview), translations, options);
        else if (const auto* c = dynamic_cast<const LobbyCheckboxGrantConfig*>(config))
            TakeAll(c->LobbyOptions(preview), translations, options);
        else if (const auto* c = dynamic_cast<const RulesLobbyOptionConfig*>(config))
            TakeAll(c->LobbyOptions(preview), translations, options);
        else if (const auto* c = dynamic_cast<const OptionEnabledCommandConfig*>(config))
            TakeAll(c->Options(preview), translations, options);
        else if (const auto* c = dynamic_cast<const ResourceAccountConfig*>(config))
            TakeAll(c->StartingCashOptions(preview), translations, options);
        else if (const auto* c = dynamic_cast<const VisibilityLayerConfig*>(config))
            for (const LobbyToggleOption& toggle : c->LobbyOptions()) TakeToggle(toggle, translations, options);
    }
}

} // namespace

// The record's dynamic type picks the kind of option. A choice passes its table of values along
// with the default, while a switch passes only the default state. Callers must expect null for
// other kinds, as TakeAll does.
std::shared_ptr<const LobbyOption> RulesLobbyOptions::FromDescriptor(const MatchOptionDescriptor& record,
                                                                     const Localization* translations) {
    if (const auto* toggle = dynamic_cast<const SwitchOptionDescriptor*>(&record))
        return std::make_shared<BooleanLobbyOption>(translations, toggle->Id(), toggle->Label(),
                                                    DescriptionOrNone(toggle->Description()), toggle->Visible(),
                                                    toggle->DisplayOrder(), toggle->DefaultValue(), toggle->Locked());
    if (const auto* choice = dynamic_cast<const ChoiceOptionDescriptor*>(&record))
        return std::make_shared<LobbyOption>(
            translations, choice->Id(), choice->Label(), DescriptionOrNone(choice->Description()), choice->Visible(),
            choice->DisplayOrder(), choice->Values(), choice->DefaultValue(), choice->Locked());
    return nullptr;
}

std::vector<std::shared_ptr<const LobbyOption>> RulesLobbyOptions::Collect(const MapEntry& preview,
                                                                           const std::shared_ptr<const MapRules>& rules,
                                                                           const Localization* translations) {
    // Checked before the rules are looked at, so missing translations fail even when the rules
    // would offer no options.
    if (translations == nullptr) throw NullReferenceError("The lobby's options need their translations.");
    std::vector<std::shared_ptr<const LobbyOption>> options;
    // Null rules, or rules without descriptors, give an empty list and not an error.
    const ReadOnlyLookup* descriptors = rules != nullptr ? rules->EntityDescriptors() : nullptr;
    if (descriptors == nullptr) return options;
    // The world's options come first: two from the world and one from the participants give a list
    // of three with the participants' last. A descriptor that the rules lack is skipped.
    for (std::string_view name : {WorldDescriptorName, ParticipantObject::EntityDescriptorName})
        if (const EntityDescriptor* descriptor = descriptors->TryGetValue(std::string(name)))
            CollectFrom(*descriptor, preview, rules, translations, options);
    return options;
}

} // namespace Veltor::Common
