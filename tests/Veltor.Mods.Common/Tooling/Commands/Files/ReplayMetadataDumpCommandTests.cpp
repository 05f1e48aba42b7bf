// The replay metadata dump over replay files written by the replay layer.

#include "Veltor.Mods.Common/Tooling/Commands/Files/ReplayMetadataDumpCommand.h"

#include "Veltor.Game/Network/Replays/ReplayInfoBlock.h"
#include "Veltor.Game/Session/GameRecord.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Streams/FileStream.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"

#include "Veltor.Mods.Common/Tooling/UtilityTestContent.h"
#include "TestSupport/Files/FileText.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ReplayMetadataDumpCommandTests {

namespace fs = std::filesystem;

class ReplayMetadataDumpTest : public ::testing::Test {
protected:
    // A replay of some frame bytes and the record's information block.
    fs::path WriteReplay(const GameRecord& record) {
        // The name is fixed, so a second replay written in the same test would replace the first.
        const fs::path path = temp_ / "match.vreplay";
        FileStream file(path, FileOpenMode::Create);
        // These bytes stand before the information block, so the dump has to find metadata that
        // does not begin at the start of the file.
        const uint8_t frames[] = {1, 2, 3, 4, 5, 6, 7, 8};
        file.Write(frames);
        ReplayInfoBlock(record.ToText()).Write(file);
        // Pushes the written bytes out before the path is handed to a reader.
        file.Flush();
        return path;
    }

    // Builds a new context for each call, so the lines returned come from this run alone. It
    // expects a return code of 0, and failing files are therefore run without it.
    std::vector<std::string> Dump(const fs::path& path) {
        TypeRegistry registry;
        ::Veltor::Testing::UtilityTestContent content(registry);
        UtilityContext context(content);
        std::vector<std::string> lines;
        // The sink holds a reference to the local list, so it may be called only while this
        // function runs.
        context.SetLineSink([&](std::string_view line) { lines.emplace_back(line); });
        ReplayMetadataDumpCommand command;
        const std::vector<std::string> arguments{std::string(command.Name()), path.string()};
        EXPECT_TRUE(command.ValidateArguments(arguments));
        EXPECT_EQ(command.Run(context, arguments), 0);
        return lines;
    }

    ::Veltor::Testing::TempDirectory temp_;
};

TEST_F(ReplayMetadataDumpTest, TheMatchComesFirstAndThePlayersAreKeyedByTheirPlace) {
    GameRecord record;
    record.MapName = "Duel";
    for (const char* name : {"ann", "bo", "cy"}) {
        auto player = std::make_shared<PlayerRecord>();
        player->Name = name;
        record.AddPlayer(std::move(player));
    }
    const std::vector<std::string> lines = Dump(WriteReplay(record));
    // This line divides the output: match fields stand before it and players after it.
    const auto players = std::find(lines.begin(), lines.end(), ReplayMetadataDumpCommand::PlayersLine);
    ASSERT_NE(players, lines.end());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Match:");
    // The search ends at the players line, so a result equal to players means not found. A map
    // name printed among the players would not count.
    EXPECT_NE(std::find(lines.begin(), players, "\tMapName: Duel"), players);
    std::vector<std::string> keys;
    for (auto line = players + 1; line != lines.end(); ++line) {
        EXPECT_TRUE(line->starts_with(ReplayMetadataDumpCommand::PlayerPrefix)) << *line;
        // Two tabs mark a field of a player and a single tab the player's key. Three players give
        // the keys 0, 1 and 2, in the order they were added.
        if (!line->starts_with("\t\t")) keys.push_back(*line);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"\t0:", "\t1:", "\t2:"}));
    EXPECT_NE(std::find(players, lines.end(), "\t\tName: bo"), lines.end());
}

TEST_F(ReplayMetadataDumpTest, AReplayWithoutPlayersGivesTheMatchAndTheLineOnly) {
    const std::vector<std::string> lines = Dump(WriteReplay(GameRecord()));
    ASSERT_FALSE(lines.empty());
    // With no players the dividing line is still printed and nothing follows it.
    EXPECT_EQ(lines.back(), ReplayMetadataDumpCommand::PlayersLine);
    EXPECT_EQ(lines[0], "Match:");
}

TEST_F(ReplayMetadataDumpTest, FilesWithoutMetadataAreErrors) {
    TypeRegistry registry;
    ::Veltor::Testing::UtilityTestContent content(registry);
    UtilityContext context(content);
    ReplayMetadataDumpCommand command;
    ::Veltor::Testing::WriteFileText(temp_ / "plain.vreplay", "no block here at all");
    // The first argument holds the place of the command name, and any text there will do for the
    // run. A file without a block and a missing file give different exception types.
    EXPECT_THROW(command.Run(context, std::vector<std::string>{"x", (temp_ / "plain.vreplay").string()}),
                 InvalidDataError);
    EXPECT_THROW(command.Run(context, std::vector<std::string>{"x", (temp_ / "none.vreplay").string()}),
                 FileNotFoundError);
    EXPECT_FALSE(command.ValidateArguments(std::vector<std::string>{"x"}));
}

} // namespace ReplayMetadataDumpCommandTests
} // namespace Veltor::Common
