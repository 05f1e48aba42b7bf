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
}

namespace Veltor::Common {

struct ReplayBrowserEntry {
    static constexpr std::string_view OutcomesKey = ReplayRecorder::OutcomesKey;

    ReplayInfoBlock Block;
    std::shared_ptr<const GameRecord> Game;
    std::vector<int32_t> Outcomes;

    // None for a block without a readable match record.
    static std::optional<ReplayBrowserEntry> FromBlock(ReplayInfoBlock block);
    // None when the file has no readable block or record.
    static std::optional<ReplayBrowserEntry> Read(const std::filesystem::path& path);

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
