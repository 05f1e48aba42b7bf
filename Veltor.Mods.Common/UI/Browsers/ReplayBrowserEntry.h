#pragma once

// One replay as the replay browser lists it: the information block read
// from its file, the match record loaded from the block, and each player's
// outcome code in the record's player order. The player records carry no
// outcome: the codes come from the block's "Outcomes" entry (codes separated
// by commas), 0 for a player it does not reach.

#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Network/Replays/ReplayRecorder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class GameRecord;
class StorageKey;
} // namespace Veltor

namespace Veltor::Common {

// How much of a replay file reads: all of it; its records but not its
// information block (as a crashed run leaves its recording: it plays up to
// where it ends); or not its records (it cannot be played).
enum class ReplayCondition { Whole, Incomplete, Damaged };

struct ReplayBrowserEntry {
    static constexpr std::string_view OutcomesKey = ReplayRecorder::OutcomesKey;

    ReplayInfoBlock Block;
    std::shared_ptr<const GameRecord> Game;
    std::vector<int32_t> Outcomes;
    ReplayCondition Condition = ReplayCondition::Whole;
    // Why a damaged file cannot be played: the reading's error.
    std::string Problem;
    // The last frame the records reach (read only for a file that is not
    // whole).
    int32_t LastFrame = 0;

    // None for a block without a readable match record.
    static std::optional<ReplayBrowserEntry> FromBlock(ReplayInfoBlock block);
    // None when the file has no readable block or record.
    static std::optional<ReplayBrowserEntry> Read(const std::filesystem::path& path);
    // Every replay file as the browser lists it: its block and records are
    // read and checked. A file that is not whole gets a record of what can
    // be read: the match setup it recorded, or nothing but the content the
    // folder belongs to (the source); its start is the setup's, or the
    // file's time. Never raises for what the file holds.
    static ReplayBrowserEntry Examine(const std::filesystem::path& path, const StorageKey& source);

    int32_t OutcomeOf(std::size_t player) const { return player < Outcomes.size() ? Outcomes[player] : 0; }
    std::filesystem::path Path() const { return Block.FilePath().value_or(std::filesystem::path()); }
    // The file's name with its extension, as the list and the rename show it.
    std::string DisplayName() const { return Path().filename().string(); }

    // Whether the file may be renamed to the name: not its current name, not
    // blank, one path component without NUL or '/', and no file or folder
    // of that name in the replay's folder.
    bool AcceptsNewName(std::string_view newName) const;
    // Moves the file to the name in its folder and keeps the new path. An
    // existing file is never replaced (the kernel tests it as part of the
    // move): CodedIoError, as for any other failure; the path then stays.
    void Rename(std::string_view newName);
};

} // namespace Veltor::Common
