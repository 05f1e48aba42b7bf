/*
 * Exercises a participant from its creation to how others see it: stances, bot numbers, colours,
 * its entity, flags and faction draws. The first tests build participants from a plain setup in a
 * bare world. The lobby tests build a world from map rules, then a participant from an optional
 * client and a seat; that route also resolves the faction, settles the spawn point and builds the
 * participant's entity. Random draws come from generators with fixed seeds, so each run repeats
 * the same choices. Worlds borrow the rules and command manager they are given, so these must
 * outlive them.
 */
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"

#include "Veltor.Game/Map/PlayerReference.h"
#include "Veltor.Game/Network/FrameCommandManager.h"
#include "Veltor.Game/Network/LocalEchoConnection.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Session/SessionClient.h"
#include "Veltor.Game/Simulation/Participants/FactionSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantFlagSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Participants/StartPositionSource.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Veltor {
namespace ParticipantObjectTests {

ParticipantSetup Masks(uint64_t ownMask, bool neutralParty = false) {
    ParticipantSetup s;
    s.OwnMask = ownMask;
    s.IsNeutralParty = neutralParty;
    return s;
}

TEST(ParticipantObjectTest, StanceFollowsTheMasksOfTheAskingSide) {
    SimulationWorld world;
    ParticipantObject a(world, Masks(1)), b(world, Masks(2)), c(world, Masks(4));
    a.SetAlliedMask(2);
    a.SetHostileMask(2 | 4); // ally is tested first
    EXPECT_EQ(a.StanceToward(&a), ParticipantRelation::Ally);
    EXPECT_EQ(a.StanceToward(&b), ParticipantRelation::Ally);
    EXPECT_EQ(a.StanceToward(&c), ParticipantRelation::Enemy);
    EXPECT_EQ(b.StanceToward(&a), ParticipantRelation::Neutral); // not symmetric
    EXPECT_TRUE(a.IsAlliedWith(&b));
}

TEST(ParticipantObjectTest, NullAndNonPlayingOthersAreAlliesExceptForANeutralParty) {
    SimulationWorld world;
    ParticipantObject plain(world, Masks(1)), neutral(world, Masks(2, true)), finished(world, Masks(4));
    // The hostile bit makes finished an enemy only while it is playing; once it has an outcome the
    // non-playing rule wins.
    plain.SetHostileMask(4);
    EXPECT_EQ(plain.StanceToward(nullptr), ParticipantRelation::Ally);
    EXPECT_EQ(neutral.StanceToward(nullptr), ParticipantRelation::Neutral);
    EXPECT_EQ(plain.StanceToward(&finished), ParticipantRelation::Enemy);
    finished.SetOutcome(1);
    EXPECT_TRUE(finished.IsNonPlaying());
    EXPECT_EQ(plain.StanceToward(&finished), ParticipantRelation::Ally);

    ParticipantSetup kept = Masks(8);
    kept.MapOptionFlag = true;
    ParticipantObject keptPlaying(world, kept);
    keptPlaying.SetOutcome(2);
    EXPECT_FALSE(keptPlaying.IsNonPlaying());

    ParticipantSetup watching = Masks(16);
    watching.Spectating = true;
    ParticipantObject spectator(world, watching);
    EXPECT_TRUE(spectator.IsNonPlaying());
    EXPECT_EQ(spectator.OwnMask(), 0u);
}

// The reference's single name fills both the internal and the display name, while the client index
// comes from the second argument and not from the reference.
TEST(ParticipantObjectSetupTest, AParticipantWithoutAClientTakesTheMapsDefinition) {
    PlayerReference reference;
    reference.Name = "Creeps";
    reference.Bot = "idle";
    reference.Colour = ArgbColor(0xFF123456u);
    reference.Faction = "north";
    reference.IsNeutralParty = true;
    reference.Playable = false;
    reference.Spawn = 3;
    reference.Team = 2;
    ParticipantSetup s = ParticipantSetup::FromPlayerReference(reference, 4);
    EXPECT_EQ(s.InternalName, "Creeps");
    EXPECT_EQ(s.DisplayName, "Creeps");
    EXPECT_EQ(s.BotType, std::optional<std::string>("idle"));
    EXPECT_EQ(s.ClientIndex, 4);
    EXPECT_EQ(s.SpawnPoint, 3);
    EXPECT_EQ(s.Team, 2);
    EXPECT_EQ(s.FactionName, "north");
    EXPECT_TRUE(s.IsNeutralParty);
    EXPECT_FALSE(s.Playable);

    SimulationWorld world;
    ParticipantObject p(world, s, std::make_shared<const PlayerReference>(reference));
    EXPECT_TRUE(p.IsBot());
    EXPECT_EQ(p.Colour(), ArgbColor(0xFF123456u));
    EXPECT_EQ(p.CurrentColour(), p.Colour());
    EXPECT_EQ(p.PlayerReference()->Name, std::optional<std::string>("Creeps"));
}

// Bot numbers start at 1 for each bot type and follow the order of the world's participant list; a
// participant without a bot type gets 0. With the list none, hard, easy, hard the numbers are 0,
// 1, 1, 2.
TEST(ParticipantObjectSetupTest, BotsAreNumberedAmongTheWorldsBotsOfTheirType) {
    SimulationWorld world;
    auto make = [&](std::string name, std::optional<std::string> bot) {
        ParticipantSetup s;
        s.InternalName = s.DisplayName = std::move(name);
        s.BotType = std::move(bot);
        s.ClientIndex = 7;
        return std::make_unique<ParticipantObject>(world, s);
    };
    std::vector<std::unique_ptr<ParticipantObject>> all;
    all.push_back(make("Multi0", std::nullopt));
    all.push_back(make("Multi1", "hard"));
    all.push_back(make("Multi2", "easy"));
    all.push_back(make("Multi3", "hard"));
    std::vector<ParticipantObject*> list;
    // Collected before the move, which leaves all without its participants. The numbers are read
    // only after SetParticipants because they are counted over the world's list.
    for (auto& p : all) list.push_back(p.get());
    world.SetParticipants(std::move(all), list[0]);

    EXPECT_EQ(list[0]->BotNumber(), 0);
    EXPECT_EQ(list[1]->BotNumber(), 1);
    EXPECT_EQ(list[2]->BotNumber(), 1);
    EXPECT_EQ(list[3]->BotNumber(), 2);
    EXPECT_EQ(list[0]->PlayerName(), "Multi0");
    EXPECT_EQ(list[0]->ToString(), "Multi0 (7)");
}

// ColourSeenBy is called on the participant being drawn and takes the viewer. The drawn one's
// masks decide, so a's allied mask makes a look allied to b, while b, which allies with nobody,
// looks hostile to a.
TEST(ParticipantObjectColourTest, RelationshipColoursDependOnTheViewer) {
    SimulationWorld world;
    ParticipantSetup base;
    base.Colour = ArgbColor(0xFF0000AAu);
    ParticipantSetup sa = base, sb = base, sn = base, sw = base;
    sa.OwnMask = 1;
    sb.OwnMask = 2;
    sn.OwnMask = 4;
    sn.IsNeutralParty = true;
    sw.Spectating = true;
    ParticipantObject a(world, sa), b(world, sb), neutral(world, sn), watcher(world, sw);
    a.SetAlliedMask(2); // a treats b as an ally; b treats nobody so
    RelationshipColours colours;
    colours.Enabled = true;

    EXPECT_EQ(a.ColourSeenBy(&a, colours), colours.Self);
    EXPECT_EQ(a.ColourSeenBy(&b, colours), colours.Ally);
    // Stance alone would make b neutral toward a, yet it gets the enemy colour; the neutral colour
    // goes to a neutral party.
    EXPECT_EQ(b.ColourSeenBy(&a, colours), colours.Enemy);
    EXPECT_EQ(neutral.ColourSeenBy(&a, colours), colours.Neutral);
    // A spectating viewer, or none at all, gets the participant's own colour even with
    // relationship colours on.
    EXPECT_EQ(a.ColourSeenBy(&watcher, colours), base.Colour);
    EXPECT_EQ(a.ColourSeenBy(nullptr, colours), base.Colour);
    colours.Enabled = false;
    EXPECT_EQ(b.ColourSeenBy(&a, colours), base.Colour);

    colours.Enabled = true;
    std::vector<std::string> updates;
    // The callback runs once per participant in list order, here a as Self and b as Enemy with a
    // viewing. The update also stores the colour, which CurrentColour then returns.
    ParticipantObject* both[] = {&a, &b};
    ParticipantObject::UpdateColours(
        both, &a, colours,
        [&](const std::string&, ArgbColor c, bool flag) { updates.push_back(fmt::format("{:08X} {}", c.Argb, flag)); },
        false);
    EXPECT_EQ(updates, (std::vector<std::string>{fmt::format("{:08X} true", colours.Self.Argb),
                                                 fmt::format("{:08X} true", colours.Enemy.Argb)}));
    EXPECT_EQ(b.CurrentColour(), colours.Enemy); // b's own masks decide how it is shown
}

// An editing world picks the editor descriptor name; the test supplies no descriptor lookup and no
// components.
TEST(ParticipantObjectEntityTest, TheParticipantEntityIsOwnedByItsParticipant) {
    SimulationWorld editor(WorldKind::MapEditing);
    ParticipantObject p(editor, ParticipantSetup{});
    SimEntity& entity = p.BuildParticipantEntity({});
    EXPECT_EQ(p.ParticipantEntity(), &entity);
    EXPECT_EQ(entity.Owner(), &p);
    EXPECT_TRUE(entity.InWorld());
    EXPECT_EQ(entity.DescriptorName(), ParticipantObject::EditorEntityDescriptorName);
    // A second build throws instead of replacing the entity already handed out.
    EXPECT_THROW(p.BuildParticipantEntity(), InvalidOperationError);
}

// ResolveFaction follows a faction's RandomFactions, drawing once for each step, until it reaches
// one without choices or the limit on draws. Its last argument, when true, restricts the choice to
// offered factions, so hidden can be had by name only when it is false.
TEST(ParticipantObjectFactionTest, RandomChoicesAreResolvedAmongTheCandidates) {
    const std::vector<FactionInfo> factions = {
        {"north", "North", true, {}},
        {"south", "South", true, {}},
        {"random", "Any", true, {"north", "south"}},
        {"hidden", "Hidden", false, {}},
        {"ping", "Ping", true, {"pong"}},
        {"pong", "Pong", true, {"ping"}},
        {"broken", "Broken", true, {"nowhere"}},
    };
    MtRandom random(7);
    EXPECT_EQ(ParticipantObject::ResolveFaction(factions, "south", random, true).InternalName, "south");
    EXPECT_EQ(random.Last(), 0); // nothing drawn

    // Two generators with the same seed stay in step: expected predicts index 0 or 1 among north
    // and south, and the draw inside ResolveFaction must pick the same one.
    MtRandom expected(7);
    MtRandom drawn(7);
    const std::string pick = factions[2].RandomFactions[static_cast<std::size_t>(expected.Next(2))];
    EXPECT_EQ(ParticipantObject::ResolveFaction(factions, "random", drawn, true).InternalName, pick);

    EXPECT_EQ(ParticipantObject::ResolveFaction(factions, "hidden", random, false).InternalName, "hidden");
    // Choices naming each other stop after eleven draws: ping, pong, ... pong.
    EXPECT_EQ(ParticipantObject::ResolveFaction(factions, "ping", random, true).InternalName, "pong");
    // The draw yields a name that the list does not hold, which is an error in the content; an
    // empty list fails in the same way.
    EXPECT_THROW(ParticipantObject::ResolveFaction(factions, "broken", random, true), ContentError);
    EXPECT_THROW(ParticipantObject::ResolveFaction({}, "north", random, true), ContentError);

    EXPECT_EQ(ParticipantObject::DisplayFactionOf(factions, "random")->Name, "Any");
    // For display nothing is drawn: random keeps its own entry, an unknown name falls back to the
    // first one, and an empty list gives null instead of an exception.
    EXPECT_EQ(ParticipantObject::DisplayFactionOf(factions, "unknown")->Name, "North");
    EXPECT_EQ(ParticipantObject::DisplayFactionOf({}, "north"), nullptr);
}

// "Any" came out as one faction for most seats once: over many matches each
// seat's pick must split evenly. The seeds are of the form the game host
// gives a lobby (ten times the microseconds of the clock, cut to 32 bits),
// and each match draws as its world does: first the world owner's faction,
// then the seats' in order.
TEST(ParticipantObjectFactionTest, AnyFavoursNeitherFactionOverManyMatches) {
    const std::vector<FactionInfo> factions = {
        {"crimson", "Crimson Order", true, {}},
        {"azure", "Azure League", true, {}},
        {"Random", "Any", true, {"crimson", "azure"}},
    };
    // The limits below are 160 and 240, both exclusive. For a fair draw the standard deviation
    // over 400 matches is 10, so they lie four deviations from the mean of 200. As the seeds are
    // fixed, the counts do not change between runs.
    constexpr int32_t Matches = 400, Seats = 3;
    int32_t crimson[Seats] = {};
    int64_t microseconds = 1798761600000000; // 2027
    for (int32_t match = 0; match < Matches; ++match) {
        microseconds += 1370000 + 7919 * match; // a match every second or so
        // The product is taken in 64 bits, where it fits; the cast to uint32_t keeps the low 32
        // bits and the second cast reinterprets them as the signed seed.
        MtRandom random(static_cast<int32_t>(static_cast<uint32_t>(microseconds * 10)));
        (void)ParticipantObject::ResolveFaction(factions, "Random", random, false);
        for (int32_t seat = 0; seat < Seats; ++seat)
            if (ParticipantObject::ResolveFaction(factions, "Random", random, true).InternalName == "crimson")
                ++crimson[seat];
    }
    for (int32_t seat = 0; seat < Seats; ++seat) {
        EXPECT_GT(crimson[seat], Matches * 2 / 5) << "seat " << seat;
        EXPECT_LT(crimson[seat], Matches * 3 / 5) << "seat " << seat;
    }
}

// A component that does nothing but report a flag. The field is public so that a test can flip it
// after the entity has taken ownership.
class Marker : public Object, public ParticipantFlagSource {
public:
    bool IsFlagged() const override { return flagged; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Marker>("Marker").Interface<ParticipantFlagSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    bool flagged = false;
};

// Two components of one type sit on the entity and only the second is flagged, which shows that
// the search does not stop at the first. Finishing flags the participant even with both flags
// down.
TEST(ParticipantObjectEntityTest, AParticipantIsFlaggedByItsComponentsOrByFinishing) {
    SimulationWorld world;
    ParticipantObject p(world, ParticipantSetup{});
    auto first = std::make_unique<Marker>(), second = std::make_unique<Marker>();
    Marker* late = second.get();
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::move(first));
    parts.push_back(std::move(second));
    p.BuildParticipantEntity(std::move(parts));
    EXPECT_FALSE(p.AnyComponentFlagged());
    late->flagged = true;
    EXPECT_TRUE(p.AnyComponentFlagged());
    late->flagged = false;
    p.SetOutcome(1);
    EXPECT_TRUE(p.AnyComponentFlagged());

    ParticipantSetup kept;
    kept.MapOptionFlag = true;
    ParticipantObject keptPlaying(world, kept);
    keptPlaying.SetOutcome(1);
    // This participant has no entity, so there are no components to ask, and with the option set
    // its outcome does not count as finishing.
    EXPECT_FALSE(keptPlaying.AnyComponentFlagged());
}

// A faction of the world descriptor; its component does nothing.
class TestFactionConfig final : public ComponentConfig, public FactionSource {
public:
    explicit TestFactionConfig(FactionInfo faction) : faction_(std::move(faction)) {}
    const FactionInfo& Faction() const override { return faction_; }
    std::unique_ptr<Object> Create(EntityInitContext&) const override { return std::make_unique<Marker>(); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<TestFactionConfig>("TestFactionConfig")
                                          .Base<ComponentConfig>()
                                          .Interface<FactionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    FactionInfo faction_;
};

// Places a client 100 past its own choice and shows the spawn point it got, plus one.
class TestStartPositions final : public Object, public StartPositionSource {
public:
    // The offset marks the result: a client with SlotValueA 2 gets spawn point 102, a number that
    // neither the client nor the seat holds.
    int32_t AssignSpawnPoint(SimulationWorld&, const SessionClient& client, MtRandom&) override {
        return client.SlotValueA + 100;
    }
    // Reads the participant's spawn point, so the answer depends on that having been assigned
    // first: 102 gives 103, while an earlier call would give another number.
    int32_t StartValueFor(const ParticipantObject& participant) const override { return participant.SpawnPoint() + 1; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<TestStartPositions>("TestStartPositions").Interface<StartPositionSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A world of a map whose rules offer "north", the lobby-hidden "hidden" and
// "any" (which always resolves to north), and an empty player descriptor.
class ParticipantFromLobbyTest : public ::testing::Test {
protected:
    // Rebuilds the whole chain of table, lookup, content and world, so a test can call it once for
    // each case. The manager may be null and is only borrowed.
    void MakeWorld(WorldCommandManager* manager, bool startPositions = false) {
        world_.reset(); // before the rules it was built from
        std::vector<std::shared_ptr<ComponentConfig>> world = {
            std::make_shared<TestFactionConfig>(FactionInfo{"north", "North", true, {}}),
            std::make_shared<TestFactionConfig>(FactionInfo{"hidden", "Hidden", false, {}}),
            std::make_shared<TestFactionConfig>(FactionInfo{"any", "Any", true, {"north"}}),
        };
        if (startPositions)
            world.push_back(std::make_shared<Testing::FactoryConfig>(Testing::Makes<TestStartPositions>()));
        table_.Set("world", EntityDescriptor::FromConfigs("world", std::move(world)));
        // It has no components, but the entry must exist because making a participant from a seat
        // also builds its entity.
        table_.Set("player", EntityDescriptor::FromConfigs("player", {}));
        lookup_ = std::make_unique<ReadOnlyLookup>(table_);
        content_ = std::make_unique<Testing::DescriptorMapContent>(*lookup_);
        world_ = std::make_unique<SimulationWorld>(Testing::LoadTestMap(*content_, 8, 8, "0,0,8,8"), manager,
                                                   WorldKind::Match);
    }

    // The world owns the participant, as it owns those it makes itself.
    ParticipantObject& Make(const SessionClient* client, const PlayerReference& reference) {
        // This constructor resolves the faction, sets the start values and builds the entity
        // itself, so the world must have its factions and player descriptor before the call. The
        // draws come from the fixture's generator, which runs on across calls.
        auto made = std::make_unique<ParticipantObject>(*world_, client,
                                                        std::make_shared<const PlayerReference>(reference), random_);
        ParticipantObject& participant = *made;
        std::vector<std::unique_ptr<ParticipantObject>> all;
        all.push_back(std::move(made));
        world_->SetParticipants(std::move(all), &participant);
        return participant;
    }

    // The values differ from those Ann gives for the same things, so an expectation tells which of
    // the two a field came from.
    static PlayerReference Seat() {
        PlayerReference reference;
        reference.Name = "Multi0";
        reference.Colour = ArgbColor(0xFF445566u);
        reference.Faction = "any";
        reference.Bot = "idle";
        reference.IsNeutralParty = true;
        reference.Spawn = 7;
        reference.Team = 9;
        return reference;
    }

    static SessionClient Ann() {
        SessionClient client;
        client.Index = 3;
        client.Name = "Ann";
        // The colour travels as a signed number; the cast keeps the bit pattern, which the
        // participant reads back as ARGB FF112233.
        client.AssignedValue = static_cast<int32_t>(0xFF112233u);
        client.Bot = "hard";
        client.ChoiceText = "north";
        client.SlotValueA = 2;
        client.SlotValueB = 4;
        client.SlotValueC = 5;
        return client;
    }

    // Declared first and so destroyed last, because the world is given a plain pointer to the
    // manager.
    Testing::RecordingManager manager_;
    ReadOnlyLookup::Table table_;
    std::unique_ptr<ReadOnlyLookup> lookup_;
    std::unique_ptr<Testing::DescriptorMapContent> content_;
    std::unique_ptr<SimulationWorld> world_;
    MtRandom random_{11};
};

TEST_F(ParticipantFromLobbyTest, AClientGivesItsChoicesAndTheSeatItsName) {
    MakeWorld(nullptr);
    const SessionClient client = Ann();
    ParticipantObject& p = Make(&client, Seat());
    EXPECT_EQ(p.InternalName(), "Multi0");
    EXPECT_EQ(p.DisplayName(), "Ann");
    EXPECT_EQ(p.ClientIndex(), 3);
    EXPECT_EQ(p.Colour(), ArgbColor(0xFF112233u));
    EXPECT_EQ(p.CurrentColour(), p.Colour());
    EXPECT_EQ(p.BotType(), std::optional<std::string>("hard"));
    EXPECT_TRUE(p.IsBot());
    EXPECT_EQ(p.FactionName(), "north");
    EXPECT_EQ(p.SpawnPoint(), 7); // no start positions: the seat's
    // The slot values do not map in order: A (2) is start value A, B (4) is the team and C (5) is
    // start value B.
    EXPECT_EQ(p.StartValueA(), 2);
    EXPECT_EQ(p.StartValueB(), 5);
    EXPECT_EQ(p.Team(), 4);
    // The seat's own standing is not the client's.
    EXPECT_FALSE(p.IsNeutralParty());
    EXPECT_TRUE(p.Playable());
    ASSERT_NE(p.ParticipantEntity(), nullptr);
    EXPECT_EQ(p.ParticipantEntity()->Owner(), &p);
    EXPECT_EQ(p.ParticipantEntity()->DescriptorName(), "player");
}

// LockFaction widens what is accepted; it does not put the seat's any in place of the client's
// choice. The name shown follows the choice as made, and falls back to the first faction when that
// name is unknown.
TEST_F(ParticipantFromLobbyTest, AClientsFactionChoiceIsResolvedAmongWhatTheSeatAllows) {
    struct Case {
        const char* choice;
        bool lockFaction;
        const char* faction;
        const char* shown;
    };
    // Among the offered factions north and any both lead to north, so the drawn cases have one
    // result whatever the generator gives.
    const Case cases[] = {
        {"any", false, "north", "any"},
        {"hidden", true, "hidden", "hidden"}, // a fixed faction need not be offered
        {"hidden", false, "north", "hidden"}, // not offered: drawn among the offered ones
        {"nowhere", false, "north", "north"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.choice, c.lockFaction));
        MakeWorld(nullptr);
        SessionClient client = Ann();
        client.ChoiceText = c.choice;
        PlayerReference seat = Seat();
        seat.LockFaction = c.lockFaction;
        ParticipantObject& p = Make(&client, seat);
        EXPECT_EQ(p.FactionName(), c.faction);
        EXPECT_EQ(p.DisplayFactionName(), c.shown);
    }
}

// The start positions override the seat's spawn point 7 and the client's start value A; start
// value B still comes from the client.
TEST_F(ParticipantFromLobbyTest, TheWorldsStartPositionsPlaceAClient) {
    MakeWorld(nullptr, true);
    const SessionClient client = Ann();
    ParticipantObject& p = Make(&client, Seat());
    EXPECT_EQ(p.SpawnPoint(), 102);
    EXPECT_EQ(p.StartValueA(), 103); // asked once the spawn point is set
    EXPECT_EQ(p.StartValueB(), 5);
}

TEST_F(ParticipantFromLobbyTest, WithoutAClientTheSeatGivesEverything) {
    // The manager reports client 6 as ready, and a participant without a client is filed under it.
    manager_.ReadyClient = 6;
    MakeWorld(&manager_);
    PlayerReference seat = Seat();
    seat.Spectating = true;
    ParticipantObject& p = Make(nullptr, seat);
    EXPECT_EQ(p.ClientIndex(), 6);
    EXPECT_EQ(p.DisplayName(), "Multi0");
    EXPECT_EQ(p.Colour(), ArgbColor(0xFF445566u));
    EXPECT_EQ(p.CurrentColour(), p.Colour());
    EXPECT_EQ(p.BotType(), std::optional<std::string>("idle"));
    EXPECT_EQ(p.FactionName(), "north");
    EXPECT_EQ(p.DisplayFactionName(), "any");
    EXPECT_EQ(p.SpawnPoint(), 7);
    EXPECT_EQ(p.StartValueA(), 0);
    EXPECT_EQ(p.StartValueB(), 0);
    EXPECT_EQ(p.Team(), 9);
    EXPECT_TRUE(p.IsNeutralParty());
    EXPECT_FALSE(p.Playable());
    EXPECT_TRUE(p.Spectating());
    EXPECT_NE(p.ParticipantEntity(), nullptr);
    // The seat is required even though the client may be absent.
    EXPECT_THROW(ParticipantObject(*world_, nullptr, nullptr, random_), ArgumentNullError);
}

TEST_F(ParticipantFromLobbyTest, WithoutAClientTheParticipantIsFiledUnderTheFirstReadyClient) {
    auto client = [](int32_t index, ClientState state) {
        SessionClient c;
        c.Index = index;
        c.State = state;
        return c;
    };
    struct Case {
        std::vector<SessionClient> clients;
        int32_t expected;
    };
    // The first ready client in list order wins: 5 comes before 7, and 2 is passed over as not
    // ready. With no ready client, or no client at all, the index is 0.
    const Case cases[] = {
        {{client(2, ClientState::NotReady), client(5, ClientState::Ready), client(7, ClientState::Ready)}, 5},
        {{client(2, ClientState::NotReady), client(4, ClientState::Dropped)}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto manager = FrameCommandManager::CreateWithDefaults(std::make_unique<LocalEchoConnection>());
        manager->GameSetup().Clients = c.clients;
        MakeWorld(manager.get());
        EXPECT_EQ(Make(nullptr, Seat()).ClientIndex(), c.expected);
        // The manager dies at the end of this pass, so the world that points to it has to go
        // first.
        world_.reset();
    }
    table_ = {};
    MakeWorld(nullptr);
    EXPECT_EQ(Make(nullptr, Seat()).ClientIndex(), 0); // no manager
}

} // namespace ParticipantObjectTests
} // namespace Veltor
