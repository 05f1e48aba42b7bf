#include "Veltor.Mods.Common/Tooling/Commands/Files/ReplayMetadataDumpCommand.h"

#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/DataTree/TypedObjectSaver.h"
#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Tooling/Commands/UtilityArguments.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace Veltor::Common {

bool ReplayMetadataDumpCommand::ValidateArguments(std::span<const std::string> arguments) const {
    return UtilityArguments::AtLeastOne(arguments);
}

int ReplayMetadataDumpCommand::Run(UtilityContext& context, std::span<const std::string> arguments) {
    const std::filesystem::path path(arguments[1]);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw FileNotFoundError(fmt::format("There is no replay file '{}'.", path.string()), path.string());
    const std::optional<ReplayInfoBlock> block = ReplayInfoBlock::TryReadFromFile(path);
    if (!block.has_value())
        throw InvalidDataError(fmt::format("The replay file '{}' holds no readable match information.", path.string()));
    const std::unique_ptr<GameRecord> record = GameRecord::FromText(block->InfoText());

    for (const std::string& line : EntryTextLines(TypedObjectSaver::SaveObjectNode(*record, false),
                                                  SharedText(std::string(GameRecord::RecordKey)), SharedText()))
        context.WriteLine(line);
    context.WriteLine(PlayersLine);
    const std::vector<std::shared_ptr<PlayerRecord>>& players = record->Players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i] == nullptr) continue;
        const TextNode node = TypedObjectSaver::SaveObjectNode(*players[i], false);
        for (const std::string& line : EntryTextLines(node, SharedText(std::to_string(i)), SharedText()))
            context.WriteLine(fmt::format("{}{}", PlayerPrefix, line));
    }
    return 0;
}

} // namespace Veltor::Common
