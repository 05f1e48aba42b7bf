/*
 * Checks a launcher whose children are loaded at creation, leave for good when launched and are
 * replaced by newly built ones after a delay. The entries and the parent's flags must agree
 * through each step: a launch empties an entry and takes its flags back, a rebuild fills it and
 * grants them again. Attacks go straight to the spawner with a fixed target, and ticks run the
 * countdowns.
 */
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetLaunchingSpawnerConfig.h"

#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor::Yarv2 {
namespace OffsetLaunchingSpawnerTests {

using Testing::ChildWorld;
using Testing::FlagLevel;

// A launcher of three missiles: two "rocket" and a "dart", the first
// leaving from one cell ahead; "loaded" once per loaded missile, "darts"
// once per loaded dart.
struct Launcher {
    // With -1 all three missiles are loaded, with 0 none. "Dart" is spelled with a capital both as
    // child type and as flag key, while the kind is called "dart", so building the child has to
    // bridge the difference in case. Just one offset is given, for the first entry.
    explicit Launcher(int32_t initialCount = -1) {
        config->ChildTypes = {"rocket", "Dart", "rocket"};
        config->SpawnOffsets = {Int3Offset{1024, 0, 0}};
        config->InitialCount = initialCount;
        config->LaunchingFlag = "launching";
        config->LoadedFlag = "loaded";
        config->LoadedFlagsByKey.Add("Dart", "darts");
        config->ReplenishDelay = 40;
        config->EvaluateDefaultConditions();
        t.AddChild("rocket", std::make_shared<OffsetChildLinkConfig>());
        t.AddChild("dart", std::make_shared<OffsetChildLinkConfig>());
        t.AddParent("launcher", config);
        t.w.Start();
        parent = &t.Make("launcher", t.w.viewer);
        spawner = &parent->Get<OffsetLaunchingSpawner>();
        target = CommandTarget::Position(Int3Position(12000, 4000, 0));
    }
    void Attack() { spawner->OnAttacking(*parent, target, parent->Get<Common::WeaponMount>()); }

    std::shared_ptr<OffsetLaunchingSpawnerConfig> config = std::make_shared<OffsetLaunchingSpawnerConfig>();
    ChildWorld t;
    SimEntity* parent = nullptr;
    OffsetLaunchingSpawner* spawner = nullptr;
    CommandTarget target;
};

TEST(OffsetLaunchingSpawner, LoadsOneChildPerTypeAtCreation) {
    Launcher l;
    for (const auto& entry : l.spawner->Entries()) ASSERT_TRUE(entry->IsValid());
    EXPECT_EQ(FlagLevel(*l.parent, "loaded"), 3);
    EXPECT_EQ(FlagLevel(*l.parent, "darts"), 1);
    EXPECT_EQ(l.spawner->Entries()[1]->Child->DescriptorName(), "dart");
}

// What a match report hears: each launch, credited to the parent.
class LaunchNotes final : public Common::MatchActivityListener {
public:
    // Joins the actor's kind and the activity, as in "launcher launch", so a launch credited to
    // the missile would read "rocket launch" and fail.
    void OnActivity(const SimEntity& actor, std::string_view kind) override {
        Notes.emplace_back(actor.DescriptorName() + " " + std::string(kind));
    }
    std::vector<std::string> Notes;
};

TEST(OffsetLaunchingSpawner, EachLaunchIsNotedForTheParentAndAnEmptyOneIsNot) {
    for (int32_t loaded : {-1, 0}) {
        SCOPED_TRACE(loaded);
        Launcher l(loaded);
        LaunchNotes notes;
        Common::MatchActivity::Listen(l.t.w.World(), &notes);
        l.Attack();
        l.Attack();
        // The world holds a plain pointer to the notes, which are destroyed before the launcher
        // and its world; the listener is taken off while both still exist.
        Common::MatchActivity::Listen(l.t.w.World(), nullptr);
        const std::vector<std::string> expected =
            loaded == 0 ? std::vector<std::string>{} : std::vector<std::string>{"launcher launch", "launcher launch"};
        EXPECT_EQ(notes.Notes, expected);
    }
}

TEST(OffsetLaunchingSpawner, LaunchesTheFirstLoadedChildAndBuildsItAgainLater) {
    Launcher l;
    // Keeps the missile reachable, because the entry lets go of its child once it is launched.
    std::shared_ptr<SimEntity> first = l.spawner->Entries()[0]->Child;
    l.Attack();
    const int32_t token = l.spawner->LaunchingToken();
    EXPECT_EQ(FlagLevel(*l.parent, "loaded"), 2);
    EXPECT_EQ(l.spawner->RespawnCountdown(), 40);
    l.t.Tick();
    EXPECT_TRUE(first->InWorld());
    // From its offset, turned as the parent stands.
    const Int3Offset ahead = Int3Offset{1024, 0, 0}.Rotate(l.parent->Orientation());
    // An offset of 1024 is one cell. It is turned with the parent, so a missile placed by the
    // unturned offset would stand in another cell.
    EXPECT_EQ(first->CenterPosition(), ChildWorld::ParentAt + ahead);
    EXPECT_EQ(l.spawner->Entries()[0]->Child, nullptr); // no longer the parent's

    // The next launch takes the dart: its own flag goes back with it.
    l.Attack();
    // One tick after the first launch the flag is still held, so its token is kept and not granted
    // anew.
    EXPECT_EQ(l.spawner->LaunchingToken(), token);
    EXPECT_EQ(FlagLevel(*l.parent, "darts"), 0);
    EXPECT_EQ(FlagLevel(*l.parent, "loaded"), 1);
    // With the tick above this makes 40 since the first launch, the full delay. Had the second
    // launch restarted the countdown, one tick would still be left and nothing would be rebuilt.
    l.t.Tick(39);
    EXPECT_EQ(FlagLevel(*l.parent, "loaded"), 2); // one rebuilt, the countdown on for the other
    EXPECT_EQ(l.spawner->RespawnCountdown(), 40);
    EXPECT_EQ(FlagLevel(*l.parent, "launching"), 0);
}

TEST(OffsetLaunchingSpawner, AnAttackWithNothingLoadedChangesNothing) {
    Launcher l(0);
    // Comparing the number of flags before and after also catches a flag of some other name that
    // an empty launch might grant.
    const std::size_t flags = l.parent->FlagLevels().Count();
    l.Attack();
    EXPECT_EQ(l.spawner->LaunchingToken(), NoFlagToken);
    EXPECT_EQ(l.spawner->RespawnCountdown(), 0);
    EXPECT_EQ(l.parent->FlagLevels().Count(), flags);
    EXPECT_EQ(FlagLevel(*l.parent, "launching"), 0);
}

} // namespace OffsetLaunchingSpawnerTests
} // namespace Veltor::Yarv2
