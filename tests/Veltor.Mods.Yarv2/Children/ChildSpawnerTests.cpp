/*
 * Checks the child spawners from their rules to the parent's death: which configurations are
 * accepted, how missing children are built, how a child leaves the parent and what fate it
 * inherits. Family registers three child kinds and a carrier, starts the world and keeps the
 * carrier's spawner. Replenish then fills the entries with children that stay outside the world,
 * and ReleaseChild brings one in at the following tick. The tests of the rules need no running
 * simulation and work on the config objects, a parsed text or a rule set alone.
 */
#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/DataTree/IndentedTextParser.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TypedObjectLoader.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"
#include "Veltor.Mods.Yarv2/Children/ChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/ChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/DockingChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildLinkConfig.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawner.h"
#include "Veltor.Mods.Yarv2/Children/OffsetChildSpawnerConfig.h"
#include "Veltor.Mods.Yarv2/Children/ReturningChildLinkConfig.h"

#include "Veltor.Mods.Yarv2/Children/ChildWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Veltor::Yarv2 {
namespace ChildSpawnerTests {

using Testing::ChildWorld;

// Only the child types are set here. The other settings keep their defaults until a test changes
// them on the returned object, which the fixture shares and does not copy.
std::shared_ptr<ChildSpawnerConfig> SpawnerOf(std::vector<std::string> types) {
    auto config = std::make_shared<ChildSpawnerConfig>();
    config->ChildTypes = std::move(types);
    config->EvaluateDefaultCondition();
    return config;
}

// A world with three child kinds of ChildLink and a parent kind "carrier"
// of the spawner; the exit, when given, is added to the parent.
struct Family {
    explicit Family(std::shared_ptr<ChildSpawnerConfig> spawnerConfig,
                    std::shared_ptr<Common::ExitPointConfig> exit = nullptr)
        : config(std::move(spawnerConfig)) {
        // All three kinds are registered whatever the config asks for, so a test may name any of
        // them as a child type.
        for (const char* kind : {"drone", "scout", "guard"}) t.AddChild(kind, std::make_shared<ChildLinkConfig>());
        t.AddParent("carrier", config, std::move(exit));
        t.w.Start();
        parent = &t.Make("carrier", t.w.viewer);
        spawner = &parent->Get<ChildSpawner>();
    }
    // Valid only for an entry that has been replenished, as the child is dereferenced without a
    // check.
    SimEntity& Child(std::size_t i) const { return *spawner->Entries()[i]->Child; }

    ChildWorld t;
    std::shared_ptr<ChildSpawnerConfig> config;
    SimEntity* parent = nullptr;
    ChildSpawner* spawner = nullptr;
};

TEST(ChildSpawner, ReplenishingBuildsWhatIsMissingAndDrawsOnlyToChoose) {
    auto all = SpawnerOf({"Drone", "Scout", "Guard"});
    all->ReplenishAll = true;
    Family f(all);
    MtRandom& random = f.t.w.World().SharedRandom();
    // The generator is shared by the whole world, so one needless draw here would shift the
    // numbers of all that draw after it. The count is compared to catch that.
    const int32_t draws = random.TotalCount();
    f.spawner->Replenish(*f.parent);
    EXPECT_EQ(random.TotalCount(), draws); // every missing one, in entry order: nothing to choose
    std::vector<std::string> built;
    for (std::size_t i = 0; i < 3; ++i) {
        // The config spells the types with capitals while the descriptors are registered in lower
        // case, so the lookup must not depend on case.
        built.push_back(f.Child(i).DescriptorName());
        EXPECT_EQ(f.Child(i).Owner(), f.t.w.viewer);
        EXPECT_FALSE(f.Child(i).InWorld()); // a new child waits for its release
        if (i > 0) {
            // Rising ids show that the children were built in the order of the entries.
            EXPECT_GT(f.Child(i).ID(), f.Child(i - 1).ID());
        }
    }
    EXPECT_EQ(built, (std::vector<std::string>{"drone", "scout", "guard"}));

    all->ReplenishAll = false;
    // The id is remembered to show that the second call leaves the living child in place instead
    // of replacing it.
    const uint32_t firstId = f.Child(0).ID();
    f.spawner->Replenish(*f.parent);
    EXPECT_EQ(random.TotalCount(), draws); // none missing: no child and no draw
    EXPECT_EQ(f.Child(0).ID(), firstId);
}

TEST(ChildSpawner, ADeadChildLeavesItsEntryMissingUntilItIsBuiltAgain) {
    auto config = SpawnerOf({"drone", "scout"});
    config->ReplenishAll = true;
    Family f(config);
    f.spawner->Replenish(*f.parent);
    SpawnEntry& entry = *f.spawner->Entries()[1];
    // An entry with a live child must not be filled again, since that would drop the child it
    // tracks.
    EXPECT_THROW(f.spawner->SpawnChild(*f.parent, entry), InvalidOperationError);

    // This reference keeps the dead child in memory, so the new one cannot get the same address
    // and the comparison below is meaningful.
    std::shared_ptr<SimEntity> first = entry.Child;
    Common::KillEntity(*first, nullptr);
    EXPECT_FALSE(entry.IsValid());
    EXPECT_EQ(entry.Child, first); // still set, yet missing
    // Entry 0 still has its live child, so entry 1 is the only one that can be picked.
    EXPECT_EQ(f.spawner->PickEntryToReplenish(), &entry);
    f.spawner->SpawnChild(*f.parent, entry);
    EXPECT_NE(entry.Child, first);
    EXPECT_TRUE(entry.IsValid());
    // The link has to be renewed together with the child, or it would still point into the dead
    // one.
    EXPECT_EQ(entry.Link, entry.Child->GetOrDefault<ChildLink>());
    EXPECT_EQ(entry.Link->Parent().get(), f.parent);
}

TEST(ChildSpawner, TheRulesAcceptAnInitialCountFromMinusOneToTheNumberOfTypes) {
    struct Case {
        int32_t initialCount;
        bool accepted;
    };
    // With three types the accepted range is -1 to 3, and the cases test both ends and the first
    // value beyond each. The plain and the offset config must agree.
    for (const Case& c : {Case{-2, false}, Case{-1, true}, Case{0, true}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.initialCount);
        ChildSpawnerConfig plain;
        plain.ChildTypes = {"a", "b", "c"};
        plain.InitialCount = c.initialCount;
        OffsetChildSpawnerConfig offset;
        offset.ChildTypes = plain.ChildTypes;
        offset.InitialCount = c.initialCount;
        if (c.accepted) {
            // The types "a", "b" and "c" have no descriptors, yet this passes: Validate does not
            // look child types up.
            EXPECT_NO_THROW(plain.Validate("carrier"));
            EXPECT_NO_THROW(offset.Validate("carrier"));
        } else {
            EXPECT_THROW(plain.Validate("carrier"), ContentError);
            EXPECT_THROW(offset.Validate("carrier"), ContentError);
        }
    }
    // A spawner without child types is refused, even with the default initial count.
    OffsetChildSpawnerConfig none;
    EXPECT_THROW(none.Validate("carrier"), ContentError);
    OffsetChildSpawnerConfig tooManyOffsets;
    tooManyOffsets.ChildTypes = {"a"};
    // Two offsets for one type are refused. The opposite, fewer offsets than types, is allowed,
    // and the later entries then get zero.
    tooManyOffsets.SpawnOffsets = {Int3Offset{1, 0, 0}, Int3Offset{2, 0, 0}};
    EXPECT_THROW(tooManyOffsets.Validate("carrier"), ContentError);
}

TEST(ChildSpawner, TheRulesTextGivesTheFieldsAndTheRestKeepTheirDefaults) {
    const std::vector<TextEntry> entries = ParseTextString("ChildTypes: Drone, Scout\n"
                                                           "SpawnOffsets: 512,0,0\n"
                                                           "KilledFate: 2\n"
                                                           "ReplenishAll: true\n",
                                                           "rules.yaml", true);
    OffsetChildSpawnerConfig config;
    TypedObjectLoader::LoadFieldsFromTextNode(config, TextNode(SharedText(), entries));
    // Loading keeps the names as they are written, capitals included.
    EXPECT_EQ(config.ChildTypes, (std::vector<std::string>{"Drone", "Scout"}));
    EXPECT_EQ(config.SpawnOffsets, (std::vector<Int3Offset>{Int3Offset{512, 0, 0}}));
    // The fate is written as a number in the text; 2 is the value of ChangeOwner.
    EXPECT_EQ(config.KilledFate, ChildFate::ChangeOwner);
    EXPECT_TRUE(config.ReplenishAll);
    // This and the next two fields do not occur in the text, so these are the values the config
    // starts with.
    EXPECT_TRUE(config.AttachParent);
    EXPECT_EQ(config.OwnerChangeFate, ChildFate::ChangeOwner);
    EXPECT_EQ(config.ReplenishDelay, 150);

    ChildSpawnerConfig plain; // ChildTypes is required
    const std::vector<TextEntry> none = ParseTextString("InitialCount: 1\n", "rules.yaml", true);
    EXPECT_THROW(TypedObjectLoader::LoadFieldsFromTextNode(plain, TextNode(SharedText(), none)), Error);
    // The default armament set is in place although the load above failed.
    EXPECT_EQ(plain.Armaments, (std::set<std::string>{"primary"}));
}

TEST(ChildSpawner, TheRulesRefuseAChildTypeWithoutItsLink) {
    struct Case {
        const char* what;
        std::shared_ptr<ChildSpawnerConfig> spawner;
        const char* childType;
        bool accepted;
    };
    // Makes a new config for every case, so that the child type set in the loop does not carry
    // over into another one.
    auto docking = [] { return std::make_shared<DockingChildSpawnerConfig>(); };
    const std::vector<Case> cases = {
        {"a plain link", std::make_shared<ChildSpawnerConfig>(), "Linked", true},
        {"a returning link for a plain spawner", std::make_shared<ChildSpawnerConfig>(), "Returning", true},
        {"a returning link", docking(), "returning", true},
        {"a plain link for a docking spawner", docking(), "linked", false},
        {"no link", std::make_shared<ChildSpawnerConfig>(), "loose", false},
        {"no such type", std::make_shared<ChildSpawnerConfig>(), "missing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the carrier's descriptor is built from this config and the rules are
        // checked.
        c.spawner->ChildTypes = {c.childType};
        // The table has the same descriptors in each case. Only the carrier's spawner and child
        // type vary, and "missing" is a name that the table does not contain.
        auto table = std::make_shared<RuleSet::DescriptorTable>();
        table->Add("carrier", EntityDescriptor::FromConfigs("carrier", {c.spawner}));
        table->Add("linked", EntityDescriptor::FromConfigs("linked", {std::make_shared<ChildLinkConfig>()}));
        table->Add("returning",
                   EntityDescriptor::FromConfigs("returning", {std::make_shared<ReturningChildLinkConfig>()}));
        table->Add("loose", EntityDescriptor::FromConfigs("loose", {}));
        auto none = std::make_shared<const RuleSet::Table>();
        // Wrapped in a lambda so that the accepting and the refusing branch run the very same
        // build.
        auto build = [&] {
            RuleSet::Create(table, none, none, none, none, nullptr, std::make_shared<const RuleSet::RawTable>());
        };
        if (c.accepted) {
            EXPECT_NO_THROW(build());
        } else {
            try {
                build();
                ADD_FAILURE() << "accepted";
            } catch (const ContentError& error) {
                // The error has to name the parent type, so that whoever writes the rules can find
                // the entry at fault.
                EXPECT_NE(std::string(error.what()).find("carrier"), std::string::npos) << error.what();
            }
        }
    }
}

TEST(ChildSpawner, AShortListOfOffsetsLeavesTheLaterEntriesAtZero) {
    OffsetChildSpawnerConfig config;
    config.ChildTypes = {"a", "b", "c"};
    config.SpawnOffsets = {Int3Offset{100, 0, 0}};
    ChildWorld t;
    t.w.Start();
    // The spawner gets a pointer to the config, which is declared first and therefore outlives it.
    // The world entity serves as the host, as no parent is needed to read the offsets.
    OffsetChildSpawner spawner(&config, *t.w.World().WorldEntity());
    EXPECT_EQ(spawner.Entries()[0]->SpawnOffset, (Int3Offset{100, 0, 0}));
    EXPECT_EQ(spawner.Entries()[1]->SpawnOffset, Int3Offset{});
    EXPECT_EQ(spawner.Entries()[2]->SpawnOffset, Int3Offset{});
}

TEST(ChildSpawner, AReleasedChildLeavesThroughAnExitOrFromTheSpawnPosition) {
    auto exit = std::make_shared<Common::ExitPointConfig>();
    exit->SpawnOffset = Int3Offset{0, 512, 0};
    exit->Facing = TurnAngle(128);
    exit->EvaluateDefaultCondition();
    struct Case {
        const char* what;
        std::shared_ptr<Common::ExitPointConfig> exit;
        Int3Position at;
        int32_t facing;
    };
    // The exit's offset turns by 256 minus the parent's facing of 256: not at all.
    const Int3Position spawn = ChildWorld::ParentAt;
    // Without an exit the child takes the parent's facing and the spawn position. With one, the
    // facing is 256 + 128 = 384 and the position moves by 512 along the second axis.
    for (const Case& c : {Case{"no exit", nullptr, spawn, ChildWorld::ParentFacing},
                          Case{"an exit", exit, spawn + Int3Offset{0, 512, 0}, ChildWorld::ParentFacing + 128}}) {
        SCOPED_TRACE(c.what);
        Family f(SpawnerOf({"drone"}), c.exit);
        f.spawner->Replenish(*f.parent);
        SimEntity& child = f.Child(0);
        f.spawner->ReleaseChild(*f.parent, child, spawn);
        EXPECT_EQ(child.Get<Common::FacingMover>().Facing(), TurnAngle(c.facing)); // at once
        EXPECT_FALSE(child.InWorld());
        // The facing is set during the release, but the child enters the world only with this
        // tick, so its position is checked afterwards.
        f.t.Tick();
        EXPECT_TRUE(child.InWorld());
        EXPECT_EQ(child.CenterPosition(), c.at);
    }
}

TEST(ChildSpawner, TheParentsDeathHandsItsFateToEveryLiveChild) {
    struct Case {
        int32_t fate;
        bool childLives;
        bool toKiller;
    };
    // The last case passes 3, which gives the same outcome as Keep: the child lives and does not
    // go to the killer.
    for (const Case& c : {Case{ChildFate::Keep, true, false}, Case{ChildFate::Kill, false, false},
                          Case{ChildFate::ChangeOwner, true, true}, Case{3, true, false}}) {
        SCOPED_TRACE(c.fate);
        auto config = SpawnerOf({"drone", "scout"});
        config->ReplenishAll = true;
        config->KilledFate = c.fate;
        Family f(config);
        f.spawner->Replenish(*f.parent);
        // Holds the child beyond the parent's removal, so its state can still be read at the end.
        std::shared_ptr<SimEntity> child = f.spawner->Entries()[0]->Child;
        // Only the first child is released. The second stays outside the world, and its fate is
        // not what the checks below look at.
        f.spawner->ReleaseChild(*f.parent, *child, ChildWorld::ParentAt);
        f.t.Tick();
        SimEntity* killer = f.t.w.Unit(f.t.w.enemy, ChildWorld::ParentAt);
        Common::KillEntity(*f.parent, killer);
        f.t.Tick();
        f.t.Tick(); // the parent's removal takes the child that was never released along
        EXPECT_EQ(!child->IsDead(), c.childLives);
        EXPECT_EQ(child->Owner() == f.t.w.enemy, c.toKiller);
    }
}

} // namespace ChildSpawnerTests
} // namespace Veltor::Yarv2
