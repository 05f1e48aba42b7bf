/*
 * Checks how a MapPlayerSet is made, either with default players from the faction rules and a
 * number of spawn points, or from parsed text, and how it is written back. The set keeps its
 * references in order and finds them by name. Saving writes only what differs from a fresh
 * reference, so the main promise tested is that text written from a set reads back as the same
 * set. The remaining tests cover input that must be refused.
 */
#include "Veltor.Game/Map/MapPlayerSet.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextWriter.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Support/Errors.h"

#include "TestSupport/ErrorMessage.h"
#include "TestSupport/Worlds/MapFixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
namespace MapPlayerSetTests {

using Testing::MessageOf;
using ::testing::HasSubstr;

// Rules that know nothing but factions. They are given only for the descriptor "world", so a set
// that asked for any other name would find none and fail.
class FactionRules final : public MapRules {
public:
    explicit FactionRules(std::vector<MapFaction> factions) : factions_(std::move(factions)) {}
    const MapTileSet& TileSet() const override { return tileSet_; }
    std::vector<MapFaction> Factions(std::string_view descriptorName) const override {
        return descriptorName == "world" ? factions_ : std::vector<MapFaction>{};
    }

private:
    Testing::TestTileSet tileSet_;
    std::vector<MapFaction> factions_;
};

const FactionRules& StandardRules() {
    // The first faction cannot be selected, so a default of "north" proves that the choice skips
    // it and does not just take the first. Being static, the rules outlive every set built from
    // them.
    static const FactionRules rules({{"observers", false}, {"north", true}, {"south", true}});
    return rules;
}

std::vector<TextEntry> ParseSection(std::string_view text) {
    return ParseTextString(text, SharedText("players.txt"), true);
}

// Follows the set's own order, which the tests compare as well as the names.
std::vector<std::string> Names(const MapPlayerSet& set) {
    std::vector<std::string> names;
    for (const auto& [name, reference] : set.Players()) names.push_back(name);
    return names;
}

TEST(MapPlayerSet, DefaultsHoldTheTwoPartiesAndOneSeatPerSpawnPoint) {
    // With no spawn points the two fixed parties remain, and Creeps has no seats to be an enemy
    // of.
    const MapPlayerSet none(StandardRules(), 0);
    EXPECT_EQ(Names(none), (std::vector<std::string>{"Neutral", "Creeps"}));
    EXPECT_TRUE(none.Players().Get("Creeps").Enemies.empty());
    EXPECT_EQ(none.PlayableCount(), 0);

    // Twelve seats reach two-digit names. Sorting by text would put Multi10 before Multi2, so the
    // expected lists also prove that seats stay in numeric order. With the two parties this makes
    // 14 references.
    const MapPlayerSet set(StandardRules(), 12);
    ASSERT_EQ(set.Players().Count(), 14u);
    EXPECT_EQ(set.PlayableCount(), 12);
    const PlayerReference& neutral = set.Players().Get("Neutral");
    EXPECT_EQ(neutral.Faction, "north"); // the first selectable faction
    EXPECT_TRUE(neutral.IsNeutralParty);
    EXPECT_TRUE(neutral.OwnsWorld) << "some party must own the world";
    EXPECT_TRUE(neutral.Unlisted);
    EXPECT_FALSE(neutral.Playable);
    const PlayerReference& creeps = set.Players().Get("Creeps");
    EXPECT_FALSE(creeps.IsNeutralParty);
    EXPECT_FALSE(creeps.OwnsWorld);
    EXPECT_TRUE(creeps.Unlisted);
    std::vector<std::string> seats;
    for (int i = 0; i < 12; ++i) seats.push_back("Multi" + std::to_string(i));
    EXPECT_EQ(creeps.Enemies, seats);
    const std::vector<std::string> names = Names(set);
    // Skips Neutral and Creeps, which come ahead of the seats.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.end()), seats);
    const PlayerReference& seat = set.Players().Get("Multi11");
    EXPECT_TRUE(seat.Playable);
    EXPECT_EQ(seat.Faction, "Random");
    EXPECT_EQ(seat.Enemies, std::vector<std::string>{"Creeps"});

    // Each entry holds only what differs from a fresh reference.
    const std::vector<TextEntry> entries = set.ToEntries();
    ASSERT_EQ(entries.size(), 14u);
    // Three entries cover each kind: Neutral, Creeps and one seat. A value left at its default,
    // such as Playable on Neutral, has no line at all.
    EXPECT_EQ(WriteTextNodesToString(std::span(entries).first(3)),
              "PlayerReference@Neutral:\n\tName: Neutral\n\tFaction: north\n\tIsNeutralParty: True\n\tOwnsWorld: "
              "True\n\tUnlisted: True\n"
              "PlayerReference@Creeps:\n\tName: Creeps\n\tFaction: north\n\tEnemies: Multi0, Multi1, Multi2, Multi3, "
              "Multi4, Multi5, Multi6, Multi7, Multi8, Multi9, Multi10, Multi11\n\tUnlisted: True\n"
              "PlayerReference@Multi0:\n\tName: Multi0\n\tFaction: Random\n\tEnemies: Creeps\n\tPlayable: True\n");
}

TEST(MapPlayerSet, DefaultsNeedASelectableFactionAndACount) {
    const FactionRules unselectable({{"observers", false}});
    // Having factions is not enough; one must be selectable. The message names the descriptor that
    // was searched.
    EXPECT_THAT(MessageOf<ContentError>([&] { MapPlayerSet(unselectable, 2); }), HasSubstr("'world'"));
    EXPECT_THROW(MapPlayerSet(FactionRules({}), 2), ContentError);
    EXPECT_THROW(MapPlayerSet(StandardRules(), -1), ArgumentOutOfRangeError);
}

TEST(MapPlayerSet, RoundTripsThroughTheDataTreeText) {
    // Sets many fields to values other than their defaults, since a field left at its default
    // would not be written and its round trip would go untested. The last entry has the key
    // "Anything" to show that a player is known by its Name and not by its key.
    const std::string section = "# the map's own parties\n"
                                "PlayerReference@Neutral:\n"
                                "\tName: Neutral\n"
                                "\tIsNeutralParty: true\n"
                                "\n"
                                "PlayerReference@Multi0:\n"
                                "\tName: Multi0\n"
                                "\tBot: rush\n"
                                "\tColour: FF8000\n"
                                "\tDescription: North gate\n"
                                "\tFaction: north\n"
                                "\tAllies: Multi1\n"
                                "\tEnemies: Creeps, Neutral\n"
                                "\tAllowBots: false\n"
                                "\tPlayable: true\n"
                                "\tLockFaction: true\n"
                                "\tSpectating: true\n"
                                "\tSpawn: 3\n"
                                "\tTeam: -2\n"
                                "Anything:\n"
                                "\tName: Multi1\n"
                                "\tPlayable: true\n";
    const MapPlayerSet set(ParseTextString(section, SharedText("players.txt"), false));
    EXPECT_EQ(Names(set), (std::vector<std::string>{"Neutral", "Multi0", "Multi1"}));
    EXPECT_EQ(set.PlayableCount(), 2);
    const PlayerReference& seat = set.Players().Get("Multi0");
    EXPECT_EQ(seat.Bot, "rush");
    // The text gives only red, green and blue; the alpha is filled in as FF, fully opaque.
    EXPECT_EQ(seat.Colour, ArgbColor(0xFFFF8000u));
    EXPECT_EQ(seat.Description, "North gate");
    EXPECT_EQ(seat.Allies, std::vector<std::string>{"Multi1"});
    EXPECT_EQ(seat.Enemies, (std::vector<std::string>{"Creeps", "Neutral"}));
    EXPECT_FALSE(seat.AllowBots);
    EXPECT_TRUE(seat.LockFaction && seat.Spectating && !seat.Unlisted);
    EXPECT_EQ(seat.Spawn, 3);
    EXPECT_EQ(seat.Team, -2);
    EXPECT_FALSE(set.Players().Get("Multi1").Colour.has_value());

    // Written, read again and written once more: the same text.
    const std::string written = WriteTextNodesToString(set.ToEntries());
    // The parsed entries are gone at the end of this statement, so the set has to hold its own
    // copies of what it needs.
    const MapPlayerSet again(ParseSection(written));
    EXPECT_EQ(Names(again), Names(set));
    EXPECT_EQ(WriteTextNodesToString(again.ToEntries()), written);
    EXPECT_THAT(written, HasSubstr("PlayerReference@Multi1:\n\tName: Multi1\n\tPlayable: True\n"));
    EXPECT_EQ(again.Players().Get("Multi0").Colour, seat.Colour);

    const MapPlayerSet defaults(StandardRules(), 3);
    const std::string defaultText = WriteTextNodesToString(defaults.ToEntries());
    // Generated defaults must survive saving too, including the enemy lists that link Creeps and
    // the seats.
    EXPECT_EQ(WriteTextNodesToString(MapPlayerSet(ParseSection(defaultText)).ToEntries()), defaultText);

    EXPECT_TRUE(MapPlayerSet().ToEntries().empty());
    EXPECT_EQ(MapPlayerSet(std::span<const TextEntry>()).Players().Count(), 0u);
}

TEST(MapPlayerSet, BlankPiecesOfNameListsNameNobodyAndSaveAsRead) {
    struct Row {
        const char* lists;
        std::vector<std::string> allies;
        std::vector<std::string> enemies;
    };
    // A piece holding only spaces or a tab is dropped, not kept as an empty name. In the second
    // row ",  ," leaves no allies at all, the same as a list that was never given.
    const Row rows[] = {
        {"\tAllies: ,  , Multi1\n\tEnemies: Creeps,  ,\n", {"Multi1"}, {"Creeps"}},
        {"\tAllies: ,  ,\n\tEnemies: Creeps, \t, Neutral\n", {}, {"Creeps", "Neutral"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lists);
        const std::string section = std::string("PlayerReference@Multi0:\n\tName: Multi0\n") + row.lists;
        const MapPlayerSet set(ParseSection(section));
        const PlayerReference& seat = set.Players().Get("Multi0");
        EXPECT_EQ(seat.Allies, row.allies);
        EXPECT_EQ(seat.Enemies, row.enemies);
        // What is saved reads back as the set it was saved from.
        const MapPlayerSet again(ParseSection(WriteTextNodesToString(set.ToEntries())));
        // Compares entries, not raw text: the stray commas are gone after the first read, and
        // nothing may change after that.
        EXPECT_EQ(again.ToEntries(), set.ToEntries());
    }
}

TEST(MapPlayerSet, RefusesUnnamedAndRepeatedReferences) {
    // The second entry begins on the third line, and the message must give both its key and that
    // position.
    const std::string unnamed = "PlayerReference@A:\n\tName: A\nPlayerReference@B:\n\tPlayable: true\n";
    EXPECT_THAT(MessageOf<ArgumentNullError>([&] { MapPlayerSet{ParseSection(unnamed)}; }),
                HasSubstr("'PlayerReference@B' at players.txt:3"));
    // A Name key with no value counts as no name.
    EXPECT_THROW(MapPlayerSet{ParseSection("PlayerReference@A:\n\tName:\n")}, ArgumentNullError);
    // The keys differ and only the names clash, so the check must go by name. The message gives
    // the repeated name and the key of the later entry.
    const std::string repeated = "One:\n\tName: A\nTwo:\n\tName: A\n";
    const std::string message = MessageOf<ArgumentError>([&] { MapPlayerSet{ParseSection(repeated)}; });
    EXPECT_THAT(message, HasSubstr("'A'"));
    EXPECT_THAT(message, HasSubstr("'Two'"));
}

} // namespace MapPlayerSetTests
} // namespace Veltor
