/*
 * Checks how spawn numbers and home cells are handed to clients, first on a bare
 * SpawnAssignmentState, then through the config as a lobby calls it, and last in a small match
 * world. Spawn numbers count from 1 into the list of spawn cells, and 0 stands for no choice.
 * Initialise splits the numbers into Available and Occupied, and later picks move a number from
 * the first to the second. Expected draws are recomputed from a fresh generator with the same
 * seed, so the tests pin the number picked as well as how many values were drawn.
 */
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapEntry.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Session/SwitchOptionDescriptor.h"
#include "Veltor.Game/Session/UnusedSlotNumberSource.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Match/SpawnAssignmentState.h"
#include "Veltor.Mods.Common/Match/SpawnPointAssignment.h"
#include "Veltor.Mods.Common/Match/SpawnPointAssignmentConfig.h"

#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"

#include "../Helpers/RulesWorld.h"
#include "MatchWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace SpawnPointAssignmentTests {

// A client seated in slot "Multi<index>", with its chosen spawn number.
SessionClient Seated(int32_t index, int32_t spawn) {
    SessionClient client;
    client.Index = index;
    // The index also makes the slot key, so the clients of one setup need different indexes to get
    // slots of their own.
    client.Slot = "Multi" + std::to_string(index);
    client.SlotValueA = spawn;
    return client;
}

// A setup whose slots and clients are the given clients, in order.
SessionInfo SetupOf(const std::vector<SessionClient>& clients) {
    SessionInfo session;
    for (const SessionClient& client : clients) {
        SessionSlot slot;
        // A client passed here needs a slot, since its key is read straight from the optional;
        // Seated fills it.
        slot.Key = *client.Slot;
        session.Slots.Add(slot.Key, slot);
        session.Clients.push_back(client);
    }
    return session;
}

// Stores the option as the text "True" or "False". A setup that never went through this function
// has no such option, and the config's default decides instead.
void SetSpread(SessionInfo& session, bool on) {
    LobbyOptionState state;
    state.Value = on ? "True" : "False";
    session.GlobalSettings.Options.Set(std::string(SpawnPointAssignmentConfig::SpreadSpawnsOptionId), state);
}

// These are spawn numbers 1, 2 and 3 in this order. Seen from number 1, the squared distances are
// 1600 to number 2 and 3200 to number 3, so a spread choice has no tie to break.
const std::vector<PackedCell> ThreeSpawns = {PackedCell(10, 10), PackedCell(50, 10), PackedCell(50, 50)};

// The value a fresh generator of the seed draws from the numbers, and
// whether exactly one draw was taken from `used`.
int32_t DrawnFrom(const std::vector<int32_t>& numbers, int32_t seed) {
    MtRandom fresh(seed);
    // The cast to unsigned keeps the index in range should a draw be negative: -1 becomes
    // 4294967295, and modulo 3 that is index 0.
    return numbers[static_cast<std::size_t>(static_cast<uint32_t>(fresh.Next())) % numbers.size()];
}
// Compares the next value of `used` with the second value of a fresh generator. The check itself
// takes a value from `used`, so it can be asked only once per generator.
bool TookOneDraw(MtRandom& used, int32_t seed) {
    MtRandom fresh(seed);
    fresh.Next();
    return used.Next() == fresh.Next();
}

TEST(SpawnAssignmentState, ChoosesKeptSpreadOrDrawnNumbers) {
    struct Case {
        const char* name;
        int32_t takenByFirst; // the first client's choice, 0 for none
        bool spread;
        int32_t ownChoice; // the second client's
        int32_t expected;  // 0: drawn from the free numbers
    };
    // In the first row client 1 holds number 1, so of the free numbers 2 and 3 the farther one is
    // expected. The second row has the option on but no occupied point to measure from, so it
    // falls back to a draw. In the last row 2 is client 2's own choice, which spread does not
    // override.
    const Case cases[] = {
        {"spread picks the farthest point", 1, true, 0, 3},
        {"spread with nothing taken draws", 0, true, 0, 0},
        {"spread off draws though some are taken", 1, false, 0, 0},
        {"an own choice is kept", 1, true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SessionInfo session = SetupOf({Seated(1, c.takenByFirst)});
        SpawnAssignmentState state =
            SpawnAssignmentState::Initialise(ThreeSpawns, session, UnusedSlotNumberSource::AllNumbers());
        // Copied before the choice, because a drawn number leaves Available and the expected draw
        // needs the list as it was.
        const std::vector<int32_t> freeBefore = state.Available;
        const std::size_t takenBefore = state.Occupied.Count();
        MtRandom random(7);
        const int32_t number = state.ChooseNumber(Seated(2, c.ownChoice), c.spread, random);
        if (c.expected == 0) {
            EXPECT_EQ(number, DrawnFrom(freeBefore, 7));
            EXPECT_TRUE(TookOneDraw(random, 7));
        } else {
            EXPECT_EQ(number, c.expected);
            MtRandom fresh(7);
            EXPECT_EQ(random.Next(), fresh.Next()) << "a kept or spread choice draws nothing";
        }
        // A kept choice leaves the state as it is; entering the choices of seated clients is the
        // work of Initialise. A number that ChooseNumber picks itself moves from Available to
        // Occupied under the client's index.
        if (c.ownChoice != 0) {
            EXPECT_EQ(state.Available, freeBefore);
            EXPECT_EQ(state.Occupied.Count(), takenBefore);
        } else {
            EXPECT_EQ(std::count(state.Available.begin(), state.Available.end(), number), 0);
            EXPECT_EQ(state.Occupied.Get(number).Index, 2);
        }
    }
}

TEST(SpawnAssignmentState, InitialiseTakesChoicesInSlotOrder) {
    // Clients 1 and 3 take numbers 3 and 1, and client 2 takes none, which leaves 2. Occupied
    // follows the order of the slots, not of the numbers, so its first entry is 3.
    const SessionInfo session = SetupOf({Seated(1, 3), Seated(2, 0), Seated(3, 1)});
    const SpawnAssignmentState state =
        SpawnAssignmentState::Initialise(ThreeSpawns, session, UnusedSlotNumberSource::AllNumbers());
    EXPECT_EQ(state.Available, std::vector<int32_t>{2});
    ASSERT_EQ(state.Occupied.Count(), 2u);
    EXPECT_EQ(state.Occupied.At(0).first, 3);
    EXPECT_EQ(state.Occupied.At(1).first, 1);
    EXPECT_EQ(state.Occupied.At(1).second.Index, 3);
}

TEST(SpawnAssignmentState, NumberBeyondTheSpawnPointsCountsAsNone) {
    // With three points the valid numbers are 1 to 3, so both 9 and -1 leave their clients without
    // a point.
    const SessionInfo session = SetupOf({Seated(1, 9), Seated(2, -1)});
    SpawnAssignmentState state =
        SpawnAssignmentState::Initialise(ThreeSpawns, session, UnusedSlotNumberSource::AllNumbers());
    EXPECT_TRUE(state.Occupied.Empty());
    EXPECT_EQ(state.Available, (std::vector<int32_t>{1, 2, 3}));
    MtRandom random(3);
    // A 9 is not kept by ChooseNumber either. Spread is on, but no point is occupied, so the
    // result is a plain draw from all three numbers.
    const int32_t number = state.ChooseNumber(Seated(1, 9), true, random);
    EXPECT_EQ(number, DrawnFrom({1, 2, 3}, 3));
}

TEST(SpawnAssignmentState, SetUpErrorsNameTheValue) {
    // Clients 1 and 4 both ask for number 2. The setup is refused as a whole, and neither client
    // wins the point.
    try {
        (void)SpawnAssignmentState::Initialise(ThreeSpawns, SetupOf({Seated(1, 2), Seated(4, 2)}),
                                               UnusedSlotNumberSource::AllNumbers());
        FAIL() << "two clients on one spawn point";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("spawn point 2"), std::string::npos) << e.what();
    }
    // The single spawn point is already held by client 1, so nothing is left for client 5, who
    // made no choice. The spread path and the draw path must both report this.
    SpawnAssignmentState full = SpawnAssignmentState::Initialise({PackedCell(1, 1)}, SetupOf({Seated(1, 1)}),
                                                                 UnusedSlotNumberSource::AllNumbers());
    MtRandom random(1);
    for (bool spread : {true, false}) {
        try {
            (void)full.ChooseNumber(Seated(5, 0), spread, random);
            FAIL() << "no free spawn point";
        } catch (const InvalidOperationError& e) {
            EXPECT_NE(std::string(e.what()).find("client 5"), std::string::npos) << e.what();
        }
    }
}

// Leaves out the numbers the lobby marked, as the lobby's panel would.
class Without final : public UnusedSlotNumberSource {
public:
    explicit Without(std::vector<int32_t> taken) : taken_(std::move(taken)) {}
    // Runs from 1 to count inclusive in ascending order: with 2 taken and a count of 3 the result
    // is 1 and 3.
    std::vector<int32_t> UnusedSlotNumbers(int32_t count, const SessionInfo&) const override {
        std::vector<int32_t> numbers;
        for (int32_t n = 1; n <= count; ++n)
            if (std::find(taken_.begin(), taken_.end(), n) == taken_.end()) numbers.push_back(n);
        return numbers;
    }

private:
    std::vector<int32_t> taken_;
};

TEST(SpawnPointAssignmentConfig, LobbyPathReadsTheOptionAndChecksTheState) {
    SpawnPointAssignmentConfig config;
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    SessionInfo session = SetupOf({Seated(1, 1)});
    std::unique_ptr<SpawnAssignmentState> state = config.InitialiseState(preview, session, Without({}));
    // The preview has no spawn points, so client 1's choice counts as none.
    EXPECT_TRUE(state->Occupied.Empty());
    // The state is filled in by hand: client 1 stands on (10, 10), and numbers 2 and 3 are free.
    // The session carries no option yet, so the config's default, spread on, applies and number 3
    // wins by distance.
    state->SpawnCells = ThreeSpawns;
    state->Available = {2, 3};
    state->Occupied.Add(1, Seated(1, 1));
    MtRandom random(5);
    EXPECT_EQ(config.AssignSpawnNumber(*state, session, Seated(2, 0), random), 3);
    // The option is read on every call: switched off, the last free one is drawn.
    SetSpread(session, false);
    // The first call moved 3 to Occupied, so both lists are put back before the second. The
    // expected value is the first draw of seed 5, which holds only because the spread choice took
    // nothing from the generator.
    state->Available = {2, 3};
    state->Occupied.Remove(3);
    EXPECT_EQ(config.AssignSpawnNumber(*state, session, Seated(2, 0), random), DrawnFrom({2, 3}, 5));

    // The config has to find its own state type behind the object it is given; a lobby option's
    // state in its place is rejected by the cast.
    LobbyOptionState notAState;
    EXPECT_THROW((void)config.AssignSpawnNumber(notAState, session, Seated(2, 0), random), InvalidCastError);
}

TEST(SpawnPointAssignmentConfig, EveryEnumerationBuildsItsOwnRecord) {
    SpawnPointAssignmentConfig config;
    config.CheckboxDisplayOrder = 4;
    config.CheckboxLocked = true;
    config.SpreadSpawnsDefault = false;
    const MapEntry preview(nullptr, "uid", 0, nullptr);
    const MatchOptionSequence options = config.LobbyOptions(preview);
    MatchOptionSequence::Enumerator first = options.Enumerate();
    MatchOptionSequence::Enumerator second = options.Enumerate();
    ASSERT_TRUE(first.MoveNext());
    ASSERT_TRUE(second.MoveNext());
    // The two enumerators stand on different objects, so a caller that holds one record shares
    // nothing with another, though both records carry the same values.
    EXPECT_NE(&first.Current(), &second.Current());
    for (const MatchOptionDescriptor* record : {&first.Current(), &second.Current()}) {
        const auto* option = dynamic_cast<const SwitchOptionDescriptor*>(record);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->Id(), SpawnPointAssignmentConfig::SpreadSpawnsOptionId);
        EXPECT_EQ(option->Label(), config.CheckboxLabel);
        EXPECT_EQ(option->Description(), config.CheckboxDescription);
        EXPECT_TRUE(option->Visible());
        EXPECT_EQ(option->DisplayOrder(), 4);
        EXPECT_FALSE(option->DefaultValue());
        EXPECT_TRUE(option->Locked());
    }
    // The sequence holds one option. Past its end Current throws instead of repeating the last
    // record, and Reset is refused even while the enumerator still stands on one.
    EXPECT_FALSE(first.MoveNext());
    EXPECT_THROW(first.Current(), InvalidOperationError);
    EXPECT_THROW(second.Reset(), NotSupportedError);
}

using Testing::SessionManager;

// A 12 x 12 map with spawn points at (2, 2), (9, 2) and (9, 9) (a rock
// between them is no spawn point), whose world entity assigns them.
struct SpawnWorld {
    // The order of the members matters: config comes first because Table takes its address, and
    // lookup comes before content, which is built from it. The world is declared after them and so
    // is destroyed before them.
    explicit SpawnWorld(SessionInfo setup) : lookup(Table(config)), content(lookup) {
        manager.session = std::move(setup);
        auto map = ::Veltor::Testing::LoadTestMap(content, 12, 12, "0,0,12,12");
        // The entries must be replaced before the map is moved into the world, which reads its
        // spawn points from them. Their order sets the numbers: A is 1, C is 2 and D is 3, with
        // the rock skipped.
        map->EntityEntries = TextEntryList(
            TextNode(SharedText(), ParseTextString("A: spawn\n\tLocation: 2,2\nB: rock\n\tLocation: 5,5\n"
                                                   "C: spawn\n\tLocation: 9,2\nD: spawn\n\tLocation: 9,9\n",
                                                   "entities", true))
                .ChildArray());
        world = std::make_unique<SimulationWorld>(std::move(map), &manager, WorldKind::Match);
        assignment = &world->WorldEntity()->Get<SpawnPointAssignment>();
    }

    static ReadOnlyLookup::Table Table(SpawnPointAssignmentConfig& config) {
        ReadOnlyLookup::Table t;
        // The shared pointer is made from an empty owner, so it points at the config but never
        // deletes it. The config has to outlive the descriptor; in return a test can still change
        // it after the world is built.
        t.Set("world", EntityDescriptor::FromConfigs(
                           "world", {std::shared_ptr<ComponentConfig>(std::shared_ptr<void>(), &config)}));
        return t;
    }

    // A participant with that client index and home, with a visibility layer.
    ParticipantObject& Add(std::vector<std::unique_ptr<ParticipantObject>>& all, int32_t clientIndex, PackedCell home,
                           bool playable, uint64_t mask, uint64_t allies) {
        // Both masks are bit sets: `mask` is the participant's own bit, `allies` the bits of those
        // it is allied with. The returned reference stays good while `all` grows, since each
        // participant lives on the heap behind its own pointer.
        ParticipantSetup setup;
        setup.InternalName = "p" + std::to_string(all.size());
        setup.ClientIndex = clientIndex;
        setup.SpawnPoint = home.Bits();
        setup.Playable = playable;
        setup.OwnMask = mask;
        all.push_back(std::make_unique<ParticipantObject>(*world, setup));
        all.back()->SetAlliedMask(allies);
        return *all.back();
    }

    SpawnPointAssignmentConfig config;
    VisibilityLayerConfig visibility;
    SessionManager manager;
    ReadOnlyLookup lookup;
    ::Veltor::Testing::DescriptorMapContent content;
    std::unique_ptr<SimulationWorld> world;
    SpawnPointAssignment* assignment = nullptr;
};

TEST(SpawnPointAssignment, WorldEntityReadsTheMapsSpawnPointsAndTheSetup) {
    // Client 3 asks for number 7 of three points, which counts as no choice, so only number 2 is
    // taken at the start.
    SessionInfo session = SetupOf({Seated(1, 2), Seated(2, 0), Seated(3, 7)});
    SetSpread(session, true);
    SpawnWorld w(std::move(session));
    EXPECT_EQ(w.assignment->SpawnCells(),
              (std::vector<PackedCell>{PackedCell(2, 2), PackedCell(9, 2), PackedCell(9, 9)}));
    EXPECT_TRUE(w.assignment->SpreadSpawns());
    EXPECT_EQ(w.assignment->Available(), (std::vector<int32_t>{1, 3}));

    MtRandom random(11);
    const SessionInfo& setup = w.manager.session;
    // (9, 2) is taken: (2, 2) scores 49 and (9, 9) 49 too, so the first wins.
    EXPECT_EQ(w.assignment->AssignHome(*w.world, setup.Clients[1], random), PackedCell(2, 2));
    // Client 1 keeps its number 2, which is (9, 2). That leaves number 3 as the last free one for
    // client 3.
    EXPECT_EQ(w.assignment->AssignHome(*w.world, setup.Clients[0], random), PackedCell(9, 2));
    EXPECT_EQ(w.assignment->AssignHome(*w.world, setup.Clients[2], random), PackedCell(9, 9));
    MtRandom fresh(11);
    EXPECT_EQ(random.Next(), fresh.Next()) << "spread choices draw nothing";

    std::vector<std::unique_ptr<ParticipantObject>> all;
    ParticipantObject& second = w.Add(all, 2, PackedCell(2, 2), true, 1, 0);
    // Has the same home cell as client 2, but a client index nobody is seated with. The number is
    // looked up by client and not by cell, so the answer is 0.
    ParticipantObject& stranger = w.Add(all, 9, PackedCell(2, 2), true, 2, 0);
    EXPECT_EQ(w.assignment->SpawnNumberOf(second), 1);
    EXPECT_EQ(w.assignment->SpawnNumberOf(stranger), 0);
    EXPECT_EQ(w.assignment->StartValueFor(second), 1);
}

TEST(SpawnPointAssignment, WorldWithoutTheOptionKeepsItsDefault) {
    SpawnWorld w(SetupOf({Seated(1, 0)}));
    EXPECT_TRUE(w.assignment->SpreadSpawns());
    EXPECT_EQ(w.assignment->Available(), (std::vector<int32_t>{1, 2, 3}));
}

TEST(SpawnPointAssignment, LoadedWorldCentresTheLocalViewerAndExploresForAllies) {
    SpawnWorld w(SetupOf({}));
    // One cell is far less than the seven cells between neighbouring homes, so another
    // participant's home can be explored only through sharing. The change reaches the assignment
    // because the descriptor points at this same object.
    w.config.InitialExploreRange = WorldLength::FromCells(1);
    std::vector<std::unique_ptr<ParticipantObject>> all;
    // The local participant has bit 1 and its ally bit 2, and each lists the other. The enemy with
    // bit 4 and the idle one with bit 8 list nobody.
    ParticipantObject& local = w.Add(all, 1, PackedCell(2, 2), true, 1, 2);
    ParticipantObject& ally = w.Add(all, 2, PackedCell(9, 2), true, 2, 1);
    ParticipantObject& enemy = w.Add(all, 3, PackedCell(9, 9), true, 4, 0);
    ParticipantObject& idle = w.Add(all, 4, PackedCell(5, 5), false, 8, 0);
    // The references remain usable after the vector is handed over, as the participants themselves
    // stay where they are. Their visibility layers are built next and must exist before
    // WorldLoaded, which explores in them.
    w.world->SetParticipants(std::move(all), &local);
    std::vector<VisibilityLayer*> layers;
    for (ParticipantObject* p : {&local, &ally, &enemy, &idle}) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<VisibilityLayer>(*w.world->Map(), w.visibility));
        // The raw pointer is taken before `parts` is moved into the participant's entity. The
        // vector follows the order of the loop: local, ally, enemy, idle.
        layers.push_back(static_cast<VisibilityLayer*>(parts.back().get()));
        p->BuildParticipantEntity(std::move(parts));
    }
    std::vector<Int3Position> centred;
    // Collecting the positions and comparing them with a single entry also shows that the view is
    // centred once, for the local participant alone.
    w.assignment->WorldLoaded(*w.world, [&centred](Int3Position at) { centred.push_back(at); });
    EXPECT_EQ(centred, std::vector<Int3Position>{w.world->Map()->CellCentre(PackedCell(2, 2))});
    // A presenter's view starts on the same home, with nothing explored
    // by the showing.
    centred.clear();
    w.assignment->CentreOnLocalHome(*w.world, [&centred](Int3Position at) { centred.push_back(at); });
    EXPECT_EQ(centred, std::vector<Int3Position>{w.world->Map()->CellCentre(PackedCell(2, 2))});
    const GridMap& map = *w.world->Map();
    auto explored = [&map](const VisibilityLayer* layer, int32_t x, int32_t y) {
        const MapCoord mc = PackedCell(x, y).ToMapCoord(map);
        return layer->ExploredGridAt(ProjectedMapCoord{mc.U, mc.V});
    };
    // Allies share their homes' surroundings; the enemy sees only its own.
    for (VisibilityLayer* layer : {layers[0], layers[1]}) {
        EXPECT_TRUE(explored(layer, 2, 2));
        EXPECT_TRUE(explored(layer, 9, 2));
        EXPECT_FALSE(explored(layer, 9, 9));
    }
    EXPECT_TRUE(explored(layers[2], 9, 9));
    EXPECT_FALSE(explored(layers[2], 2, 2));
    // The participant that does not play reveals nothing, not even to itself.
    EXPECT_FALSE(explored(layers[3], 5, 5));
}

} // namespace SpawnPointAssignmentTests
} // namespace Veltor::Common
