// The outpost package's hazard units as its rules make them: the blighter's
// contaminated ground and the hurt it does, the leash's tether, the arc
// tower's beam, and the computers fielding all three. The scenes place the
// units in a match of two passive computers, where nothing else moves; what
// they look at is read while the match's world lives.

#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchContent.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchReport.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchResult.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchRunner.h"
#include "Veltor.Mods.Common/Tooling/HeadlessMatchSettings.h"
#include "Veltor.Mods.Yarv2/Contamination/BuiltInRuleNames.h"
#include "Veltor.Mods.Yarv2/Contamination/CellContaminationLayer.h"
#include "Veltor.Mods.Yarv2/Contamination/ContaminationLayers.h"
#include "Veltor.Mods.Yarv2/Control/Tethered.h"
#include "Veltor.Mods.Yarv2/RegisterTypes.h"

#include "../../Veltor.Mods.Common/Tooling/PackageMatchScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Veltor::Yarv2 {
namespace OutpostHazardTests {

namespace fs = std::filesystem;

// The scenes run through the fixture's Scene, which plays a match on content shared by the suite
// and calls an observer that places units on its first call and measures them on later ones. Place
// hands out raw pointers, so a test copies hit points, heights and flags into its locals during
// the run and checks those afterwards. Activity counts in the result show which side an effect was
// credited to. The last test stages nothing: it plays full skirmishes and adds up their counts by
// faction.
void RegisterOutpostModules(TypeRegistry& registry) {
    Common::HeadlessMatchContent::RegisterEngineAndCommon(registry);
    registry.AddModule("Veltor.Mods.Yarv2", &Yarv2::RegisterTypes);
}

using Common::Testing::ActivityCount;

int32_t HitPoints(const SimEntity& e) { return e.Get<Common::Health>().HitPoints(); }
int32_t MaxHitPoints(const SimEntity& e) { return e.Get<Common::Health>().MaxHitPoints(); }

// Holds the package content for the whole suite, so that it is loaded once and not again for each
// test.
class OutpostHazard : public ::testing::Test {
protected:
    // Called by the test framework once, before the first test of the suite; until then the
    // pointer is null and Scene cannot be used.
    static void SetUpTestSuite() {
        content_ = std::make_shared<Common::HeadlessMatchContent>(fs::path(VELTOR_SOURCE_DIR) / "content" / "outpost",
                                                                  &RegisterOutpostModules);
    }
    // Drops the fixture's hold after the last test, instead of leaving it to the destruction of
    // statics at program exit.
    static void TearDownTestSuite() { content_.reset(); }

    // Two passive computers on Duel, the Vanguard Corps in the first seat;
    // the observer is called after every tick with the count of calls so
    // far (1 for the first).
    static Common::HeadlessMatchResult Scene(int32_t ticks, const Common::Testing::SceneObserver& observer) {
        Common::HeadlessMatchSettings settings;
        // Taken from the loaded content, so the folder in the settings cannot differ from the one
        // the content came from.
        settings.ContentFolder = content_->Folder();
        settings.Map = "Duel";
        settings.GameSeed = 5;
        settings.TickLimit = ticks;
        // These seat names are what Place is given to choose an owner. The order matters too: the
        // tests read the first seat's counts from Bots[0] and the second's from Bots[1].
        settings.Bots = {{"Multi0", "vanguard", "passive"}, {"Multi1", "syndicate", "passive"}};
        return Common::Testing::RunObservedMatch(settings, content_, observer);
    }

    // The pointer gives no ownership. Use it inside the observer only, and carry plain values out
    // of the scene.
    static SimEntity* Place(SimulationWorld& world, const std::string& kind, std::string_view seat, PackedCell cell) {
        return Common::Testing::PlaceForSeat(world, kind, seat, cell);
    }

    static std::shared_ptr<Common::HeadlessMatchContent> content_;
};

std::shared_ptr<Common::HeadlessMatchContent> OutpostHazard::content_;

TEST_F(OutpostHazard, TheContaminatedGroundHurtsAVehicleStandingInItByWholeStepsButNotABlighter) {
    const PackedCell skimmerCell(20, 12);
    const PackedCell blighterCell(23, 12);
    SimEntity* skimmer = nullptr;
    SimEntity* blighter = nullptr;
    int32_t afterFirstStep = 0;
    int32_t level = 0;
    int32_t skimmerLost = 0;
    int32_t skimmerNow = 0;
    // Starts at -1 so that a scene that never measured the blighter cannot pass as one that did it
    // no harm.
    int32_t blighterLost = -1;
    Scene(40, [&](SimulationWorld& world, int32_t call) {
        if (call == 1) {
            skimmer = Place(world, "syndicate-skimmer", "Multi1", skimmerCell);
            blighter = Place(world, "syndicate-blighter", "Multi1", blighterCell);
            CellContaminationLayer* layer = FindContaminationLayer(world, BuiltInRuleNames::ContaminationLayer);
            // A failed assertion here leaves only the observer, not the test, and the match plays
            // on. The level then stays 0, and the assertion on it after the scene stops the test.
            ASSERT_NE(layer, nullptr) << "the world's layer";
            layer->AddLevel(skimmerCell, 300, 500);
            layer->AddLevel(blighterCell, 300, 500);
            // Read back at once, before another tick can change the ground, so the damage below is
            // worked out from a known level.
            level = layer->LevelAt(skimmerCell);
        }
        // The second call comes one tick after the ground was contaminated, so this catches the
        // first hurt by itself, before later ones add to it.
        if (call == 2) {
            afterFirstStep = HitPoints(*skimmer);
            skimmerLost = MaxHitPoints(*skimmer) - afterFirstStep;
        }
        // Overwritten on each call; what remains is the value from the last one, which must lie
        // below the value after the first step.
        skimmerNow = HitPoints(*skimmer);
        blighterLost = MaxHitPoints(*blighter) - HitPoints(*blighter);
    });
    ASSERT_EQ(level, 300);
    // 300 is five whole steps of 60, at 8 each.
    EXPECT_EQ(skimmerLost, 40);
    EXPECT_LT(skimmerNow, afterFirstStep) << "hurt again while it stays";
    EXPECT_EQ(blighterLost, 0);
}

TEST_F(OutpostHazard, ABlighterContaminatesTheGroundRoundAnEnemyItHitsForItsOwner) {
    const PackedCell target(23, 12);
    SimEntity* hauler = nullptr;
    int32_t peak = 0;
    bool hurt = false;
    const Common::HeadlessMatchResult result = Scene(200, [&](SimulationWorld& world, int32_t call) {
        if (call == 1) {
            Place(world, "vanguard-blighter", "Multi0", PackedCell(20, 12));
            hauler = Place(world, "syndicate-hauler", "Multi1", target);
        }
        const CellContaminationLayer* layer = FindContaminationLayer(world, BuiltInRuleNames::ContaminationLayer);
        // Looks under the hauler where it stands now, not at its starting cell, and only while it
        // is in the world. The peak is kept, so a level that has sunk again by the end still
        // counts.
        if (layer != nullptr && hauler->InWorld()) peak = std::max(peak, layer->LevelAt(hauler->Location()));
        // Not a lasting flag but the state at the last call. It compares hit points only, so it
        // does not tell a direct hit from harm done by the ground.
        hurt = HitPoints(*hauler) < MaxHitPoints(*hauler);
    });
    ASSERT_EQ(result.Bots.size(), 2u);
    EXPECT_GT(peak, 0) << "the hauler's cell";
    // The blighter belongs to the first seat, so the contamination must be counted there and, as
    // the next check demands, not for the side it was used against.
    EXPECT_GE(ActivityCount(result.Bots[0], Common::MatchActivity::Contamination), 1);
    EXPECT_EQ(ActivityCount(result.Bots[1], Common::MatchActivity::Contamination), 0);
    EXPECT_TRUE(hurt);
}

// The leash catches an enemy vehicle once, holds it above itself over many
// shots and, when the leash dies, lets it drop back onto the ground.
TEST_F(OutpostHazard, ALeashHoldsAnEnemyVehicleAboveItselfAndItsDeathDropsIt) {
    SimEntity* leash = nullptr;
    SimEntity* skimmer = nullptr;
    int32_t ground = 0;
    // Calls are counted from 1, which leaves 0 free to mean not caught yet.
    int32_t caughtAt = 0;
    bool heldByLeash = false;
    int32_t hoverAboveLeash = 0;
    // This and the two values below start out as failures, so the checks cannot pass unless the
    // look after the leash's death has taken place.
    bool heldAfterDeath = true;
    int32_t heightAfterDeath = -1;
    bool aliveAfterDrop = false;
    const Common::HeadlessMatchResult result = Scene(400, [&](SimulationWorld& world, int32_t call) {
        if (call == 1) {
            leash = Place(world, "vanguard-leash", "Multi0", PackedCell(20, 12));
            skimmer = Place(world, "syndicate-skimmer", "Multi1", PackedCell(23, 12));
            // Noted before anything can lift the skimmer; the height after the drop is compared
            // with it.
            ground = skimmer->CenterPosition().Z;
            return;
        }
        const Tethered& tether = skimmer->Get<Tethered>();
        // Taken once, at the first call that finds the skimmer tethered. The later looks are timed
        // from it: caught on call 12, it is measured on 42 and looked at again on 44.
        if (caughtAt == 0 && tether.IsTethered()) {
            caughtAt = call;
            heldByLeash = tether.Puller().get() == leash;
        }
        if (caughtAt == 0) return;
        if (call == caughtAt + 30) {
            // Measured before the kill on the next line. After that the leash is not touched again
            // through its pointer.
            hoverAboveLeash = skimmer->CenterPosition().Z - leash->CenterPosition().Z;
            Common::KillEntity(*leash, nullptr);
        }
        if (call == caughtAt + 32) {
            heldAfterDeath = tether.IsTethered();
            heightAfterDeath = skimmer->CenterPosition().Z;
            aliveAfterDrop = !skimmer->IsDead();
        }
    });
    ASSERT_GT(caughtAt, 0) << "never caught";
    // Makes sure the match ran past the last look, so a late catch fails here and not through the
    // starting values. In a run of the full 400 ticks the latest catch that passes is on 367.
    ASSERT_GT(result.Ticks, caughtAt + 32);
    EXPECT_TRUE(heldByLeash);
    // The difference between the two centres, so it does not depend on how high the ground lies.
    EXPECT_EQ(hoverAboveLeash, 768);
    EXPECT_FALSE(heldAfterDeath);
    EXPECT_EQ(heightAfterDeath, ground);
    EXPECT_TRUE(aliveAfterDrop) << "dropped onto a free cell";
    // One catch, however many shots held it.
    EXPECT_EQ(ActivityCount(result.Bots[0], Common::MatchActivity::Tether), 1);
    // More than one beam beside exactly one tether shows that further shots kept the hold without
    // being counted as new catches.
    EXPECT_GT(ActivityCount(result.Bots[0], Common::MatchActivity::Beam), 1);
    EXPECT_EQ(ActivityCount(result.Bots[1], Common::MatchActivity::Tether), 0);
}

TEST_F(OutpostHazard, AnArcTowerStrikesAnEnemyInReachWithItsBeam) {
    SimEntity* hauler = nullptr;
    int32_t lost = 0;
    const Common::HeadlessMatchResult result = Scene(200, [&](SimulationWorld& world, int32_t call) {
        if (call == 1) {
            Place(world, "vanguard-arc-tower", "Multi0", PackedCell(20, 12));
            hauler = Place(world, "syndicate-hauler", "Multi1", PackedCell(25, 13));
        }
        // Recomputed from the maximum on each call, so it ends as the total lost and not as the
        // size of one strike.
        lost = MaxHitPoints(*hauler) - HitPoints(*hauler);
    });
    EXPECT_GE(ActivityCount(result.Bots[0], Common::MatchActivity::Beam), 1);
    EXPECT_GT(lost, 0);
    // A loss of 140 leaves no remainder, while 100 would leave 30 and fail. Zero would pass as
    // well, which is why the check above asks for a loss first.
    EXPECT_EQ(lost % 70, 0) << "whole strikes of 70";
}

// The computers of both factions build and use all three: skirmishes on a
// few seeds, each faction in either seat, end by a decision, and over them
// each faction contaminated, tethered and fired beams.
TEST_F(OutpostHazard, InSkirmishesOfComputersEachFactionContaminatesTethersAndFiresBeams) {
    // The inner map's transparent comparison lets the activity kinds, held as string views, be
    // looked up without building a string for each.
    std::map<std::string, std::map<std::string, int64_t, std::less<>>> byFaction;
    for (int32_t seed = 1; seed <= 5; ++seed)
        for (const bool vanguardFirst : {true, false}) {
            // Names the seed and the seating in the message of a check that fails inside this
            // round; otherwise the ten matches could not be told apart.
            SCOPED_TRACE(testing::Message() << "seed " << seed << (vanguardFirst ? ", vanguard first" : ""));
            Common::HeadlessMatchSettings settings;
            settings.ContentFolder = content_->Folder();
            settings.Map = "Duel";
            settings.GameSeed = seed;
            settings.Bots = {{"", vanguardFirst ? "vanguard" : "syndicate", ""},
                             {"", vanguardFirst ? "syndicate" : "vanguard", ""}};
            // No observer is needed here, so the runner is used directly and lives only for this
            // statement; the result is kept by value.
            const Common::HeadlessMatchResult result = Common::HeadlessMatchRunner(settings, content_).Run();
            ASSERT_TRUE(result.Succeeded());
            EXPECT_EQ(Common::HeadlessMatchReport::EndingWord(result), "every bot decided");
            // Adds up by faction and not by seat, as the seats are swapped between rounds. A
            // faction may thus miss an activity in one match and show it in another.
            for (const Common::BotMatchCounters& bot : result.Bots)
                for (const auto& [kind, count] : bot.Activity) byFaction[bot.FactionPlayed][kind] += count;
        }
    for (const char* faction : {"vanguard", "syndicate"})
        for (std::string_view kind :
             {Common::MatchActivity::Contamination, Common::MatchActivity::Tether, Common::MatchActivity::Beam}) {
            // Indexing adds an empty entry for a faction that was never counted, so the lookup
            // below finds nothing and the check fails with the faction and kind named.
            const auto& counts = byFaction[faction];
            const auto found = counts.find(kind);
            EXPECT_TRUE(found != counts.end() && found->second >= 1) << faction << " " << kind;
        }
}

} // namespace OutpostHazardTests
} // namespace Veltor::Yarv2
