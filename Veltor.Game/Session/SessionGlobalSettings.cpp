/*
 * Holds the conversions of the match's global settings to and from the setup text, and the lookups
 * of single lobby options. The plain fields go through the type description, while the options
 * form a nested entry that Serialize, AppendText and Deserialize each handle by hand. Serialize
 * builds a tree and AppendText writes text directly, so the two must keep the same fields, order
 * and nesting. Deserialize checks the frame interval before it reads any option.
 */
#include "Veltor.Game/Session/SessionGlobalSettings.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <span>
#include <vector>

namespace Veltor {

std::optional<std::string> SessionGlobalSettings::OptionValue(std::string_view id,
                                                              std::optional<std::string> fallback) const {
    // The fallback stands in only for an option that is not listed. A listed option without a
    // value returns none, even when a fallback was given.
    const LobbyOptionState* option = Options.Find(id);
    return option != nullptr ? option->Value : fallback;
}

bool SessionGlobalSettings::OptionEnabledOrDefault(std::string_view id, bool fallback) const {
    const LobbyOptionState* option = Options.Find(id);
    // A listed option is on only if its value is exactly "True"; with no value or with "true" it
    // is off, even if the fallback is true.
    return option != nullptr ? option->IsEnabled() : fallback;
}

TextEntry SessionGlobalSettings::Serialize() const {
    // KeyId and KeyName are treated as a pair when absent. AppendText passes the same two keys to
    // AbsentPairKeys, so a change to the pair belongs in both places.
    TextNode saved = SourceReference::OmitAbsentPair(TypedObjectSaver::SaveObjectNode(*this, false), KeyId, KeyName);
    std::vector<TextEntry> options;
    options.reserve(Options.Count());
    for (const auto& [id, state] : Options)
        options.emplace_back(SharedText(id), TypedObjectSaver::SaveObjectNode(state, false), SharedText());
    // The options entry is added even when there are no options, and AppendText likewise writes
    // its line unconditionally.
    TextEntry optionsEntry(SharedText(OptionsWord), SharedText(), std::move(options));
    return TextEntry(SharedText(EntryWord), saved.AddChildren(std::span(&optionsEntry, 1)), SharedText());
}

void SessionGlobalSettings::AppendText(std::string& text) const {
    TypedObjectSaver::AppendObjectText(text, *this, false, EntryWord, 0,
                                       SourceReference::AbsentPairKeys(KeyId, KeyName));
    // The depths mirror the tree: the settings entry at 0, the options line at 1 beside the plain
    // fields, and each option at 2 beneath it.
    AppendTextLine(text, 1, OptionsWord, {});
    for (const auto& [id, state] : Options) TypedObjectSaver::AppendObjectText(text, state, false, id, 2);
}

SessionGlobalSettings SessionGlobalSettings::Deserialize(const TextNode& node) {
    SessionGlobalSettings settings;
    TypedObjectLoader::LoadFieldsFromTextNode(settings, node);
    // An interval of 1 is the smallest accepted; 0 or a negative number ends the load with an
    // error that names the value, and no settings are returned.
    if (settings.NetworkFrameInterval < 1)
        throw FormatError(
            fmt::format("The game setup's network frame interval {} is below 1.", settings.NetworkFrameInterval));
    // A setup without an options entry is accepted and leaves the settings with no options, so the
    // lookups then give their fallbacks.
    if (const TextEntry* options = node.EntryWithKey(OptionsWord)) {
        // ToDictionary refuses a repeated id, naming it.
        for (const auto& [id, optionNode] : options->Node().ToDictionary()) {
            // Each option gets a fresh state, so a field missing from its node keeps the default
            // instead of the previous option's value.
            LobbyOptionState state;
            TypedObjectLoader::LoadFieldsFromTextNode(state, optionNode);
            settings.Options.Add(id, std::move(state));
        }
    }
    return settings;
}

const TypeInfo& SessionGlobalSettings::StaticType() {
    // Options is deliberately not described here: it is a table of states and is saved and loaded
    // separately. A new plain field needs an entry in this list, or the description does not know
    // it.
    static const TypeInfo& info = TypeInfo::Describe<SessionGlobalSettings>("SessionGlobalSettings")
                                      .Field("MapId", &SessionGlobalSettings::MapId)
                                      .Field("KeyId", &SessionGlobalSettings::KeyId)
                                      .Field("KeyName", &SessionGlobalSettings::KeyName)
                                      .Field("RandomSeed", &SessionGlobalSettings::RandomSeed)
                                      .Field("StartTime", &SessionGlobalSettings::StartTime)
                                      .Field("StartUtcOffset", &SessionGlobalSettings::StartUtcOffset)
                                      .Field("NetworkFrameInterval", &SessionGlobalSettings::NetworkFrameInterval)
                                      .Field("SyncReportEnabled", &SessionGlobalSettings::SyncReportEnabled)
                                      .Field("SingleHumanGame", &SessionGlobalSettings::SingleHumanGame)
                                      .Field("StateFlags", &SessionGlobalSettings::StateFlags)
                                      .Field("AllowsSinglePlayer", &SessionGlobalSettings::AllowsSinglePlayer)
                                      .Field("ResetFlag", &SessionGlobalSettings::ResetFlag)
                                      .Field("AllowsAdminActions", &SessionGlobalSettings::AllowsAdminActions)
                                      .Field("AllowsSpectators", &SessionGlobalSettings::AllowsSpectators)
                                      .Field("ServerName", &SessionGlobalSettings::ServerName)
                                      .Field("GameId", &SessionGlobalSettings::GameId)
                                      .Field("Dedicated", &SessionGlobalSettings::Dedicated);
    return info;
}

} // namespace Veltor
