/*
 * Checks that a match's participants come out the same on the host, which fills player records,
 * and in the world, which creates participant objects. BothSides runs the two from one session and
 * one seed, and the tests compare factions, spawn points, errors and the next random value of the
 * two sides. Other tests look at the relation masks, the world's owner, the local participant and
 * who stays out of the fighting. A test seats its clients and edits the players text first, then
 * prepares, runs the host's side where it needs it, and starts the world.
 */
#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Session/PlayerRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Match/MatchParticipantsSetup.h"

#include "MatchWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace MatchParticipantsSetupTests {

using Testing::MatchWorld;
using Testing::SeatedIn;

// Finds a participant by its internal name, such as Multi0 for a seat. An unknown name throws, so
// the test stops with that name in the error instead of going on with a null pointer.
ParticipantObject& Named(SimulationWorld& world, std::string_view name) {
    for (ParticipantObject* p : world.Participants())
        if (p->InternalName() == name) return *p;
    throw KeyNotFoundError(std::string(name));
}

// The host's records and the world's participants of one setup, from
// generators on the same seed.
struct BothSides {
    // Both sides run in the constructor, so a test finds the records, the world and the two probed
    // values ready. The seed goes into the session before the world is built, because the manager
    // reports it from there, and the host gets a generator made from the same number.
    explicit BothSides(std::vector<SessionClient> clients, int32_t seed = 17,
                       std::string_view players = Testing::DefaultPlayers) {
        w.manager.session.GlobalSettings.RandomSeed = seed;
        Testing::Seat(w.manager.session, clients);
        w.Prepare(players);
        MtRandom hostRandom(seed);
        MatchParticipantsSetup::CreateHostParticipants(*w.preview, *w.rules, w.manager.session, records, hostRandom);
        // Taken right after the host's set-up, as the world's probe does with its own generator.
        // Equal values show that both generators stand at the same place in the sequence.
        hostNext = static_cast<uint32_t>(hostRandom.Next());
        w.Start();
    }
    MatchWorld w;
    std::vector<std::shared_ptr<PlayerRecord>> records;
    uint32_t hostNext = 0;
};

TEST(MatchParticipantsSetup, HostAndClientsDrawAlike) {
    struct Case {
        const char* name;
        bool lockFaction; // Multi1's definition locks its faction
    };
    for (const Case c : {Case{"free factions", false}, Case{"a locked faction", true}}) {
        SCOPED_TRACE(c.name);
        std::string text(Testing::DefaultPlayers);
        // The 13 characters replaced are "Name: Multi1" and its line break, which go back in with
        // the lock on a new line below. Searching with "Name: " in front skips the mention of
        // Multi1 in the enemies of Creeps.
        if (c.lockFaction) text.replace(text.find("Name: Multi1\n"), 13, "Name: Multi1\n\tLockFaction: true\n");
        SessionClient bot = SeatedIn("Multi2", 3, "Random");
        bot.Bot = "rookie";
        bot.ProfileText = "ab:cd";
        // The seats cover different cases: Multi0 leaves faction and spawn point open, Multi1 asks
        // for the faction that is not offered and fixes point 2, and Multi2 is a bot with a random
        // faction.
        BothSides both({SeatedIn("Multi0", 1, "Random"), SeatedIn("Multi1", 2, "hidden", 2), bot}, 17, text);
        SimulationWorld& world = *both.w.world;

        // Neutral, Creeps, three seats, the observer.
        ASSERT_EQ(both.records.size(), 6u);
        EXPECT_EQ(both.records[0], nullptr);
        EXPECT_EQ(both.records[1], nullptr);
        EXPECT_EQ(both.records[5], nullptr);
        ASSERT_EQ(world.Participants().size(), 6u);
        // Indices 2 to 4 are the three seats, at the same positions in both lists. The null
        // records at 0, 1 and 5 belong to parties that no client sits in.
        for (std::size_t i = 2; i < 5; ++i) {
            const PlayerRecord& record = *both.records[i];
            const ParticipantObject& p = *world.Participants()[i];
            EXPECT_EQ(record.ClientIndex, p.ClientIndex());
            EXPECT_EQ(record.FactionId, p.FactionName());
            EXPECT_EQ(record.SpawnPoint, p.StartValueA());
            // 0 stands for a spawn point still open, so after the set-up each seat must hold
            // another value.
            EXPECT_NE(record.SpawnPoint, 0);
        }
        ASSERT_TRUE(both.w.probedNext.has_value());
        EXPECT_EQ(*both.w.probedNext, both.hostNext) << "both sides took as many draws";
        // A generator fresh from the seed gives another value than the host's does after the
        // set-up, so the set-up did take draws. Without this check, two sides that drew nothing
        // would pass the comparison above.
        MtRandom fresh(17);
        EXPECT_NE(static_cast<uint32_t>(fresh.Next()), both.hostNext);

        const PlayerRecord& second = *both.records[3];
        EXPECT_EQ(second.DisplayFactionId, "hidden");
        EXPECT_EQ(second.SpawnPoint, 2);
        // Point 2 came from the client, so it is not marked as random. The first seat asked for 0
        // and is marked.
        EXPECT_FALSE(second.SpawnRandom);
        EXPECT_FALSE(second.FactionDiffers);
        // Locked, the seat keeps the faction the lobby does not offer.
        if (c.lockFaction)
            EXPECT_EQ(second.FactionId, "hidden");
        else
            EXPECT_NE(second.FactionId, "hidden");

        const PlayerRecord& first = *both.records[2];
        EXPECT_EQ(first.Name, "client1");
        EXPECT_TRUE(first.IsHuman);
        EXPECT_TRUE(first.FactionDiffers) << "a random choice";
        EXPECT_TRUE(first.SpawnRandom);
        EXPECT_EQ(first.DisplayFactionName, "Any");
        const PlayerRecord& third = *both.records[4];
        EXPECT_TRUE(third.IsBot);
        EXPECT_FALSE(third.IsHuman);
        EXPECT_EQ(third.Fingerprint, "ab:cd");
    }
}

TEST(MatchParticipantsSetup, RelationsFollowDefinitionsAndTeams) {
    MatchWorld w;
    // Index 2 is the client seated in Multi1, which is why b is expected as the local participant
    // below.
    w.manager.localIndex = 2;
    // Two seats have team 0 and the third has team 2, so the match covers players without a team
    // as well as players whose teams differ.
    Testing::Seat(w.manager.session, {SeatedIn("Multi0", 1, "north", 0, 0), SeatedIn("Multi1", 2, "north", 0, 0),
                                      SeatedIn("Multi2", 3, "south", 0, 2)});
    w.Start();
    SimulationWorld& world = *w.world;
    ParticipantObject& neutral = Named(world, "Neutral");
    ParticipantObject& creeps = Named(world, "Creeps");
    ParticipantObject& a = Named(world, "Multi0");
    ParticipantObject& b = Named(world, "Multi1");
    ParticipantObject& c = Named(world, "Multi2");
    ParticipantObject& observer = Named(world, MatchParticipantsSetup::ObserverName);

    EXPECT_EQ(world.WorldEntity()->Owner(), &neutral);
    EXPECT_EQ(world.LocalParticipant(), &b);
    EXPECT_TRUE(observer.IsObserver());
    // Every participant holds its own bit; the observer none.
    uint64_t seen = 0;
    for (ParticipantObject* p : world.Participants()) {
        // Masks are gathered one by one and compared with those before: a bit used twice would
        // show as a non-zero overlap. The union must in the end equal the world's mask of all
        // participants, which leaves the observer out.
        if (p == &observer) continue;
        EXPECT_NE(p->OwnMask(), 0u) << p->InternalName();
        EXPECT_EQ(seen & p->OwnMask(), 0u);
        seen |= p->OwnMask();
        EXPECT_NE(p->AlliedMask() & p->OwnMask(), 0u) << p->InternalName() << " is its own ally";
    }
    EXPECT_EQ(world.AllParticipantsMask(), seen);

    // Relations have a direction: the first participant's mask is tested against the second one's
    // own bit, so a pair needs a check each way.
    auto allied = [](const ParticipantObject& p, const ParticipantObject& q) {
        return (p.AlliedMask() & q.OwnMask()) != 0;
    };
    auto hostile = [](const ParticipantObject& p, const ParticipantObject& q) {
        return (p.HostileMask() & q.OwnMask()) != 0;
    };
    EXPECT_TRUE(hostile(a, b)) << "team 0 players are enemies";
    EXPECT_TRUE(hostile(b, a));
    EXPECT_TRUE(hostile(a, c)) << "different teams";
    EXPECT_TRUE(hostile(creeps, a)) << "listed as enemies";
    // Creeps lists Multi0 as an enemy, yet a holds Creeps in neither mask. An entry in one
    // definition sets the relation from that side and not the way back.
    EXPECT_FALSE(hostile(a, creeps) || allied(a, creeps)) << "the seats do not list Creeps";
    EXPECT_FALSE(hostile(neutral, a) || allied(neutral, a));
    // The observer is allied with every fighting player; nobody lists it.
    EXPECT_EQ(observer.PlayerReference()->Allies, (std::vector<std::string>{"Multi0", "Multi1", "Multi2"}));
    for (ParticipantObject* p : {&a, &b, &c}) EXPECT_TRUE(allied(observer, *p));
    EXPECT_FALSE(allied(observer, neutral));
    // Clearing a's own bit leaves nothing, so a has no ally besides itself.
    EXPECT_EQ(a.AlliedMask() & ~a.OwnMask(), 0u);
}

// A map marks its own party as taking no part in the fighting, so that
// having nothing to lose does not lose it the match (and end the match for
// everyone); the observer never fights either.
TEST(MatchParticipantsSetup, TheMapsNonCombatantPartyAndTheObserverStayOutOfTheFighting) {
    MatchWorld w;
    Testing::Seat(w.manager.session, {SeatedIn("Multi0", 1, "north", 0, 0), SeatedIn("Multi1", 2, "north", 0, 0)});
    std::string players(Testing::DefaultPlayers);
    // A length of 0 removes nothing, so the flag is inserted in front of Neutral's OwnsWorld line.
    players.replace(players.find("\tOwnsWorld: true\n"), 0, "\tNonCombatant: true\n");
    w.Prepare(players);
    w.Start();
    SimulationWorld& world = *w.world;
    EXPECT_TRUE(Named(world, "Neutral").IsNonCombatant());
    EXPECT_TRUE(Named(world, MatchParticipantsSetup::ObserverName).IsNonCombatant());
    for (std::string_view fighting : {"Creeps", "Multi0", "Multi1"})
        EXPECT_FALSE(Named(world, fighting).IsNonCombatant()) << fighting;
    // The list follows the seated clients: Multi2 has none in this match and is absent.
    EXPECT_EQ(Named(world, MatchParticipantsSetup::ObserverName).PlayerReference()->Allies,
              (std::vector<std::string>{"Multi0", "Multi1"}));
}

TEST(MatchParticipantsSetup, PlayersOfOneTeamAreAllies) {
    MatchWorld w;
    Testing::Seat(w.manager.session, {SeatedIn("Multi0", 1, "north", 0, 2), SeatedIn("Multi1", 2, "south", 0, 2)});
    w.Start();
    ParticipantObject& a = Named(*w.world, "Multi0");
    ParticipantObject& b = Named(*w.world, "Multi1");
    // Both masks hold the two teammates' bits and nothing else. The hostile mask checked below
    // stays empty because the enmity of Creeps does not count in the seats' own masks.
    EXPECT_EQ(a.AlliedMask(), a.OwnMask() | b.OwnMask());
    EXPECT_EQ(b.AlliedMask(), a.OwnMask() | b.OwnMask());
    EXPECT_EQ(a.HostileMask(), 0u);
    EXPECT_EQ(w.world->LocalParticipant(), nullptr) << "no local client index";
}

TEST(MatchParticipantsSetup, SetUpErrorsAreTheSameOnBothSides) {
    struct Case {
        const char* name;
        std::string players;
        std::vector<SessionClient> clients;
        const char* named; // a text the message holds
    };
    std::string noOwner(Testing::DefaultPlayers);
    // The 17 characters are the tab, "OwnsWorld: true" and the line break, so the whole line goes
    // and no definition owns the world.
    noOwner.erase(noOwner.find("\tOwnsWorld: true\n"), 17);
    // The first case seats nobody and expects the map's title in the message. The others keep the
    // default definitions and break the session instead: a faction the rules do not hold, a slot
    // no definition names, and index 4 given to two clients.
    const Case cases[] = {
        {"no definition owns the world", noOwner, {}, "Tiny Isle"},
        {"a faction the rules lack", std::string(Testing::DefaultPlayers), {SeatedIn("Multi0", 1, "west")}, "west"},
        {"a slot without definition", std::string(Testing::DefaultPlayers), {SeatedIn("Multi7", 1, "north")}, "Multi7"},
        {"two clients with one index",
         std::string(Testing::DefaultPlayers),
         {SeatedIn("Multi0", 4, "north"), SeatedIn("Multi1", 4, "south")},
         "index 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchWorld w;
        Testing::Seat(w.manager.session, c.clients);
        w.Prepare(c.players);
        std::vector<std::shared_ptr<PlayerRecord>> records;
        // This seed need not match the world's, as the test compares messages and not draws.
        MtRandom random(1);
        // Stays empty when the host's side raises nothing, and the comparisons that depend on it
        // are then skipped.
        std::string hostError;
        try {
            MatchParticipantsSetup::CreateHostParticipants(*w.preview, *w.rules, w.manager.session, records, random);
        } catch (const ContentError& e) {
            hostError = e.what();
        }
        if (!hostError.empty()) {
            EXPECT_TRUE(records.empty()) << "nothing is left half filled";
        }
        try {
            // Start has to throw in each case. Getting past it reaches FAIL, which returns from
            // the test, so the cases after it would not run.
            w.Start();
            FAIL() << "the world was built";
        } catch (const ContentError& e) {
            // The message must contain the entry at fault, for example "west" for the unknown
            // faction, so that its reader can find it.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            // The host does not build the world, so only its own checks fail.
            if (!hostError.empty()) {
                EXPECT_EQ(hostError, e.what());
            }
        }
    }
}

} // namespace MatchParticipantsSetupTests
} // namespace Veltor::Common
