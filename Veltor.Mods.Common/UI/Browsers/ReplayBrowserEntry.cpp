/*
 * Builds the replay browser's entry for a file and renames that file. Read relies on the info
 * block alone, through FromBlock; Examine also opens the recording, and builds a substitute record
 * when no block can be used. Both report an unreadable file through their result: Read gives none,
 * Examine an entry with a condition and a problem text. Rename moves the file first and then
 * updates the path held by the entry's block.
 */
#include "Veltor.Mods.Common/UI/Browsers/ReplayBrowserEntry.h"

#include "Veltor.Game/Content/SourceReference.h"
#include "Veltor.Game/Content/StorageKey.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Network/Replays/ReplayConnection.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Files/FileMove.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <system_error>
#include <string>
#include <utility>

namespace Veltor::Common {

namespace ReplayBrowserEntryDetail {

// Keeps one code per comma-separated part, so positions still line up with the players when a part
// is unreadable: "1, x,2" gives {1, 0, 2}. An empty text gives {0}, and a trailing comma adds a
// final 0.
std::vector<int32_t> ParseOutcomes(std::string_view text) {
    std::vector<int32_t> codes;
    while (true) {
        const std::size_t comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int32_t value = 0;
        const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be a number that fits: "2a", an empty part and an overflowing value
        // each become 0.
        codes.push_back(error == std::errc() && rest == part.data() + part.size() ? value : 0);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return codes;
}

} // namespace ReplayBrowserEntryDetail

std::optional<ReplayBrowserEntry> ReplayBrowserEntry::FromBlock(ReplayInfoBlock block) {
    std::unique_ptr<GameRecord> game;
    try {
        game = GameRecord::FromText(block.InfoText());
    } catch (const Error&) {
        return std::nullopt;
    }
    if (game == nullptr) return std::nullopt;
    // InfoText had to be parsed before this move; from here on the block is read through
    // entry.Block.
    ReplayBrowserEntry entry{std::move(block), std::move(game), {}, ReplayCondition::Whole, {}, 0};
    for (const TextEntry& info : entry.Block.Info())
        if (info.Key().View() == ReplayBrowserEntry::OutcomesKey && info.Node().Value())
            entry.Outcomes = ReplayBrowserEntryDetail::ParseOutcomes(info.Node().Value().View());
    // Gives each player exactly one outcome: "1,2" with three players becomes {1, 2, 0}, and
    // surplus codes are cut off.
    entry.Outcomes.resize(entry.Game->Players().size(), 0);
    return entry;
}

std::optional<ReplayBrowserEntry> ReplayBrowserEntry::Read(const std::filesystem::path& path) {
    std::optional<ReplayInfoBlock> block = ReplayInfoBlock::TryReadFromFile(path);
    if (!block) return std::nullopt;
    return FromBlock(std::move(*block));
}

namespace ReplayBrowserEntryDetail {

// The record of a file without a readable block: what its recorded setup
// tells, else only that it belongs to the folder's content.
std::shared_ptr<GameRecord> RecordOf(const std::optional<SessionInfo>& setup, const StorageKey& source,
                                     const std::filesystem::path& path) {
    std::shared_ptr<GameRecord> game = GameRecord::Create(false);
    if (setup) {
        const SessionGlobalSettings& settings = setup->GlobalSettings;
        game->SourcePartA = settings.KeyId;
        game->SourcePartB = settings.KeyName;
        game->MapId = settings.MapId.value_or(std::string());
        if (settings.StartTime > 0)
            game->StartTime = std::chrono::sys_seconds(std::chrono::seconds(settings.StartTime));
        game->SessionValues = setup->IntegerSet;
        // Observers are skipped, so a player's position in the record can differ from the client's
        // index; ClientIndex keeps the latter.
        for (const SessionClient& client : setup->Clients) {
            if (client.IsObserver()) continue;
            auto player = std::make_shared<PlayerRecord>();
            player->Name = client.Name.value_or(std::string());
            player->BotType = client.Bot;
            player->IsBot = client.IsBot();
            player->IsHuman = !player->IsBot;
            player->ClientIndex = client.Index;
            player->Colour = client.PreferredValue;
            if (client.ChoiceText && *client.ChoiceText != SessionClient::DefaultChoiceText)
                player->FactionId = *client.ChoiceText;
            game->AddPlayer(std::move(player));
        }
    } else if (source.IsSpecified()) {
        SourceReference::TryGetParts(source, game->SourcePartA, game->SourcePartB);
    }
    // Reached when there is no setup or its start time is not positive. The file's last write time
    // stands in, cut to whole seconds; if that cannot be read either, the start stays at the
    // epoch.
    if (game->StartTime == std::chrono::sys_seconds{}) {
        std::error_code error;
        const auto written = std::filesystem::last_write_time(path, error);
        if (!error)
            game->StartTime = std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
    }
    // The real end is not known here, so the record shows a duration of zero.
    game->EndTime = game->StartTime;
    return game;
}

// The reading's error without the file's path in front: the browser names
// the file itself.
std::string WithoutPath(std::string message, const std::filesystem::path& path) {
    const std::string prefix = path.string() + ": ";
    if (message.starts_with(prefix)) message.erase(0, prefix.size());
    return message;
}

} // namespace ReplayBrowserEntryDetail

// A usable block and a readable recording give the entry as Whole. A recording that fails to read
// gives Damaged, with or without a block; a readable one without a usable block gives Incomplete.
ReplayBrowserEntry ReplayBrowserEntry::Examine(const std::filesystem::path& path, const StorageKey& source) {
    using namespace ReplayBrowserEntryDetail;
    std::optional<ReplayBrowserEntry> entry;
    if (std::optional<ReplayInfoBlock> block = ReplayInfoBlock::TryReadFromFile(path))
        entry = FromBlock(std::move(*block));
    std::optional<std::string> damage;
    std::optional<SessionInfo> setup;
    int32_t lastFrame = 0;
    try {
        const ReplayConnection recording(path, [](const SessionInfo*) { return 0; });
        // Taken before the last frame, so a failure in the next call still leaves the setup for
        // RecordOf.
        setup = recording.RecordedSetup();
        lastFrame = recording.LastFrame();
    } catch (const std::exception& error) {
        damage = WithoutPath(error.what(), path);
    }
    // Returned just as FromBlock made it, so LastFrame stays 0 for a whole replay.
    if (entry && !damage) return std::move(*entry);
    if (!entry) {
        std::shared_ptr<GameRecord> game = RecordOf(setup, source, path);
        // The text must be taken before game is moved into the entry below. Outcomes stays empty
        // for such an entry, since FromBlock alone sizes it to the players.
        ReplayInfoBlock block(game->ToText(), std::nullopt);
        block.SetFilePath(path);
        entry = ReplayBrowserEntry{std::move(block), std::move(game), {}, ReplayCondition::Whole, {}, 0};
    }
    entry->Condition = damage ? ReplayCondition::Damaged : ReplayCondition::Incomplete;
    entry->Problem = damage.value_or(std::string());
    entry->LastFrame = lastFrame;
    return std::move(*entry);
}

namespace ReplayBrowserEntryDetail {

// One path component: not empty or blank, no NUL or '/', not "." or "..".
bool IsOneFileName(std::string_view name) {
    // all_of is true for an empty range, which covers the empty name. The cast is needed because
    // isspace is undefined for negative char values, as bytes beyond ASCII can be.
    if (std::all_of(name.begin(), name.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
        return false;
    // A '/' could lead out of the replay's folder, and a name starting with one would replace the
    // parent path altogether when joined to it.
    return name.find('\0') == std::string_view::npos && name.find('/') == std::string_view::npos && name != "." &&
           name != "..";
}

} // namespace ReplayBrowserEntryDetail

bool ReplayBrowserEntry::AcceptsNewName(std::string_view newName) const {
    if (newName == DisplayName() || !ReplayBrowserEntryDetail::IsOneFileName(newName)) return false;
    std::error_code error;
    // A failed lookup counts as a refusal, as it cannot show that the name is free.
    const bool exists = std::filesystem::exists(Path().parent_path() / std::filesystem::path(newName), error);
    return !exists && !error;
}

void ReplayBrowserEntry::Rename(std::string_view newName) {
    // Checks the form of the name again, but not whether the target exists: an earlier answer from
    // AcceptsNewName may be outdated by now, so that is left to the move.
    if (!ReplayBrowserEntryDetail::IsOneFileName(newName))
        throw ArgumentError(fmt::format("'{}' cannot name a replay file.", newName), "newName");
    const std::filesystem::path from = Path();
    const std::filesystem::path to = from.parent_path() / std::filesystem::path(newName);
    // If the move throws, the block still holds the old path, which is where the file remains.
    MoveFileNoReplace(from, to);
    Block.SetFilePath(to);
}

} // namespace Veltor::Common
