/*
 * Checks the exclusive mark on producing structures and the gathering point with its path and map
 * indicator. MarkWorld assembles structures from parts, while PointWorld makes one yard from a
 * descriptor; both put a Notices part into the world, whose log shows which sounds and texts were
 * given. Commands take two steps: IssueCommand turns a targeter and a target into a record, and
 * ResolveCommand applies that record to the component. State is then read back from the component,
 * the entity's flags, the log or the world's effects.
 */
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Orders/ImmediateTargeter.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Production/EffectTrail.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMark.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"
#include "Veltor.Mods.Common/Production/GatheringPointTargeter.h"

#include "../Spans/SpanMapFixture.h"

#include <gtest/gtest.h>

#include <deque>

namespace Veltor::Common::Testing {
namespace ProducerMarkTests {

// Writes "<owner> sound <name>" and "<owner> notice <text>".
class Notices final : public Object, public ParticipantNotices {
public:
    // The two unnamed string arguments are dropped, so tests depend only on who hears the sound
    // and which one it is.
    void PlayNotification(const ParticipantObject& p, std::string_view, std::string_view name,
                          std::string_view) override {
        log.push_back(fmt::format("{} sound {}", p.InternalName(), name));
    }
    void ShowTextNotification(const ParticipantObject& p, std::string_view text) override {
        log.push_back(fmt::format("{} notice {}", p.InternalName(), text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Notices>("SpanTestNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> log;
};

// World parts are added before Start, and the pointer to Notices is fetched after it, once the
// world entity carries the part. The pointer is not owning.
struct MarkWorld : SpanMapWorld {
    MarkWorld() {
        worldParts.push_back([] { return std::make_unique<Notices>(); });
        mark.MarkedFlag = "primary";
        mark.MarkNotification = "PrimarySelected";
        mark.MarkTextNotice = "Primary building selected.";
        Start();
        notices = World().WorldEntity()->GetOrDefault<Notices>();
    }
    // A structure of the owner with producers of the type lists (a list
    // starting with "-" makes a disabled producer) and a mark.
    SimEntity* Structure(ParticipantObject* owner, std::vector<std::vector<std::string>> producers,
                         const ExclusiveProducerMarkConfig* markConfig = nullptr) {
        std::vector<std::unique_ptr<Object>> parts;
        // Works on the by-value copy of the lists, so the leading "-" can be erased without
        // touching the caller's data.
        for (auto& types : producers) {
            auto& config = producerConfigs.emplace_back();
            if (!types.empty() && types[0] == "-") {
                types.erase(types.begin());
                // Nothing grants the flag "never", so the condition stays false. The default state
                // is evaluated before the spawner is built on this config.
                config.Condition = std::make_shared<const FlagExpression>("never");
                config.EvaluateDefaultCondition();
            }
            config.ProducedTypes = types;
            parts.push_back(std::make_unique<ProductionExitSpawner>(&config));
        }
        // The mark gets the address of its config, so a config passed in must live as long as the
        // structure is used. Null picks the world's own.
        parts.push_back(std::make_unique<ExclusiveProducerMark>(markConfig != nullptr ? markConfig : &mark));
        return Make("structure", std::move(parts), owner);
    }
    static ExclusiveProducerMark& MarkOf(SimEntity* e) { return e->Get<ExclusiveProducerMark>(); }
    // Returns the level instead of a yes or no, so a flag granted twice would show up as 2. A flag
    // that is not in the list counts as 0.
    static int32_t FlagLevel(SimEntity* e) {
        const int32_t* level = e->FlagLevels().Find("primary");
        return level != nullptr ? *level : 0;
    }

    ExclusiveProducerMarkConfig mark;
    // A deque keeps its elements in place when it grows at the end. The spawners hold addresses of
    // these configs, which a growing vector would leave dangling.
    std::deque<ProductionExitSpawnerConfig> producerConfigs;
    Notices* notices = nullptr;
};

TEST(ExclusiveProducerMarkTest, MarkingClearsTheOwnersOtherMarksOfTheType) {
    MarkWorld w;
    SimEntity* first = w.Structure(w.red, {{"Building"}});
    SimEntity* second = w.Structure(w.red, {{"Infantry"}, {"Building"}});
    SimEntity* otherType = w.Structure(w.red, {{"Vehicle"}});
    SimEntity* otherOwner = w.Structure(w.blue, {{"Building"}});
    SimEntity* disabledProducer = w.Structure(w.red, {{"-", "Building"}});
    // These four marks can stand together: the types or owners differ, and the disabled producer
    // adds no type, so it does not clash with "first" although both are red and list "Building".
    for (SimEntity* e : {first, otherType, otherOwner, disabledProducer}) MarkWorld::MarkOf(e).SetMarked(*e, true);
    EXPECT_EQ(MarkWorld::FlagLevel(first), 1);

    // The second structure shares just "Building" with the first, and one common type is enough to
    // clear the first's mark, give back its flag and reset its token.
    MarkWorld::MarkOf(second).SetMarked(*second, true);
    EXPECT_FALSE(MarkWorld::MarkOf(first).IsMarked());
    EXPECT_EQ(MarkWorld::MarkOf(first).FlagToken(), NoFlagToken);
    EXPECT_EQ(MarkWorld::FlagLevel(first), 0);
    for (SimEntity* e : {second, otherType, otherOwner, disabledProducer})
        EXPECT_TRUE(ExclusiveProducerMark::IsMarked(*e)) << e->ToString();
    EXPECT_EQ(MarkWorld::FlagLevel(second), 1);
    // The text is the last entry because it follows the sound, and it goes to the owner who
    // marked.
    EXPECT_EQ(w.notices->log.back(), "red notice Primary building selected.");
    // The static form can be asked about a plain unit too, and answers false.
    EXPECT_FALSE(ExclusiveProducerMark::IsMarked(*w.Unit(w.red)));
}

TEST(ExclusiveProducerMarkTest, RemarkingKeepsOneTokenAndClearingIsSilent) {
    MarkWorld w;
    SimEntity* e = w.Structure(w.red, {});
    ExclusiveProducerMark& m = MarkWorld::MarkOf(e);
    m.SetMarked(*e, true);
    const int32_t token = m.FlagToken();
    // Marking again repeats both notices but must not grant a second flag: a second token would
    // overwrite the first, and clearing could then take back only one of the two.
    m.SetMarked(*e, true);
    EXPECT_EQ(m.FlagToken(), token);
    EXPECT_EQ(MarkWorld::FlagLevel(e), 1);
    EXPECT_EQ(w.notices->log,
              (std::vector<std::string>{"red sound PrimarySelected", "red notice Primary building selected.",
                                        "red sound PrimarySelected", "red notice Primary building selected."}));
    w.notices->log.clear();
    m.SetMarked(*e, false);
    // Clearing an unmarked structure does nothing, so the flag level stays at 0 and nothing is
    // logged.
    m.SetMarked(*e, false);
    EXPECT_EQ(MarkWorld::FlagLevel(e), 0);
    EXPECT_TRUE(w.notices->log.empty());
}

TEST(ExclusiveProducerMarkTest, ConfiguredTypesOverTheProducers) {
    MarkWorld w;
    // Copying the world's config keeps the same flag and notices, so the queue types are the one
    // difference.
    ExclusiveProducerMarkConfig vehicles = w.mark;
    vehicles.QueueTypes = {"Vehicle"};
    SimEntity* a = w.Structure(w.red, {{"Vehicle"}});
    // The configured types replace those of the producers: this structure makes "Building" but
    // counts as "Vehicle", so marking it clears the mark of a.
    SimEntity* b = w.Structure(w.red, {{"Building"}}, &vehicles);
    MarkWorld::MarkOf(a).SetMarked(*a, true);
    MarkWorld::MarkOf(b).SetMarked(*b, true);
    EXPECT_FALSE(ExclusiveProducerMark::IsMarked(*a));
    EXPECT_EQ(MarkWorld::MarkOf(b).MarkedQueueTypes(*b), (std::vector<std::string>{"Vehicle"}));
    // Without configured types the list is gathered from the enabled producers in order and keeps
    // duplicates: "A" and "B" from the first, nothing from the disabled "C", then "A" again.
    SimEntity* c = w.Structure(w.red, {{"A", "B"}, {"-", "C"}, {"A"}});
    EXPECT_EQ(MarkWorld::MarkOf(c).MarkedQueueTypes(*c), (std::vector<std::string>{"A", "B", "A"}));
}

TEST(ExclusiveProducerMarkTest, TheToggleTargetersCommandFlipsTheMark) {
    MarkWorld w;
    SimEntity* e = w.Structure(w.red, {{"Building"}});
    ExclusiveProducerMark& m = MarkWorld::MarkOf(e);
    // A targeter that belongs to another command must give no record, or the mark would answer for
    // orders that aren't its own.
    const ImmediateTargeter stop("Stop", 0, [](const SimEntity&) { return true; });
    EXPECT_FALSE(m.IssueCommand(*e, stop, CommandTarget::None, false).has_value());
    auto targeters = m.CommandTargeters();
    ASSERT_EQ(targeters.size(), 1u);
    const CommandTarget cell = CommandTarget::Position(Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0));
    // The cell and the queued wish are both dropped: the toggle acts on the structure itself and
    // at once, so the record has no target and is not queued.
    const CommandRecord toggle = *m.IssueCommand(*e, *targeters[0], cell, true);
    EXPECT_EQ(toggle.Name(), ExclusiveProducerMark::ToggleCommand);
    EXPECT_EQ(toggle.Target().Kind(), TargetKind::None);
    EXPECT_FALSE(toggle.Queued());
    m.ResolveCommand(*e, toggle);
    EXPECT_TRUE(m.IsMarked());
    w.notices->log.clear();
    // The same record is resolved twice. It carries no wanted state, so its effect depends on the
    // mark at that moment: first on, then off, the latter without a notice.
    m.ResolveCommand(*e, toggle);
    EXPECT_FALSE(m.IsMarked());
    EXPECT_TRUE(w.notices->log.empty());
}

TEST(ExclusiveProducerMarkTest, OnlyAForcedSetCommandMarks) {
    MarkWorld w;
    SimEntity* e = w.Structure(w.red, {{"Building"}});
    ExclusiveProducerMark& m = MarkWorld::MarkOf(e);
    const CommandTarget target = CommandTarget::Position(Int3Position(3 * 1024 + 512, 3 * 1024 + 512, 0));
    // The order matters: 0 and 2 are tried while the structure is still unmarked, because a set
    // command does not clear a mark once 1 has made it. The 2 shows that not just any non-zero
    // value counts as forced.
    for (uint32_t extra : {0u, 2u, 1u}) {
        CommandRecord set = CommandRecord::CreateWithTarget(std::string(GatheringPoint::SetCommand),
                                                            e->shared_from_this(), target, false);
        set.SetExtraData(extra);
        m.ResolveCommand(*e, set);
        EXPECT_EQ(m.IsMarked(), extra == 1) << extra;
    }
    // A marked structure stays marked.
    CommandRecord forced =
        CommandRecord::CreateWithTarget(std::string(GatheringPoint::SetCommand), e->shared_from_this(), target, false);
    forced.SetExtraData(1);
    m.ResolveCommand(*e, forced);
    EXPECT_TRUE(m.IsMarked());
}

// A world with one red yard at cell (4, 4). The path offset (1, 2) gives it the default gathering
// cell (5, 6), which the tests below expect.
struct PointWorld : SpanMapWorld {
    PointWorld() {
        worldParts.push_back([] { return std::make_unique<Notices>(); });
        config.PathOffsets = {CellOffset(1, 2)};
        config.SetSound = "Rally";
        // The config is a member of this struct, so the shared pointer gets a deleter that does
        // nothing; the default one would call delete on memory that was never allocated by itself.
        AddDescriptor("yard", {std::shared_ptr<ComponentConfig>(&config, [](ComponentConfig*) {}), Standing()});
        Start();
        yard = Described("yard", PackedCell(4, 4), red);
        point = &yard->Get<GatheringPoint>();
    }
    // Makes the record but does not apply it; the caller passes it to ResolveCommand. The cell
    // becomes its centre in world units, so x = 2 turns into 2 * 1024 + 512 = 2560. The result is
    // dereferenced unchecked, so the targeter must be one the point accepts.
    CommandRecord Set(int32_t x, int32_t y, bool queued) {
        const GatheringPointTargeter targeter(config);
        return *point->IssueCommand(*yard, targeter,
                                    CommandTarget::Position(Int3Position(x * 1024 + 512, y * 1024 + 512, 0)), queued);
    }
    GatheringPointConfig config;
    SimEntity* yard = nullptr;
    GatheringPoint* point = nullptr;
};

TEST(GatheringPointTest, SetCommandsBuildThePathAndStopClearsIt) {
    PointWorld w;
    EXPECT_EQ(w.point->Path(), (std::vector<PackedCell>{PackedCell(5, 6)}));
    // The command for x = 2 is not queued and replaces the default path; those for 3 and 4 are
    // queued and append to it.
    for (int32_t x : {2, 3, 4}) w.point->ResolveCommand(*w.yard, w.Set(x, 9, x != 2));
    EXPECT_EQ(w.point->Path(), (std::vector<PackedCell>{PackedCell(2, 9), PackedCell(3, 9), PackedCell(4, 9)}));
    // An unqueued command replaces the whole path, not just its last cell.
    w.point->ResolveCommand(*w.yard, w.Set(7, 7, false));
    EXPECT_EQ(w.point->Path(), (std::vector<PackedCell>{PackedCell(7, 7)}));
    // Stop leaves the path empty and does not bring the default cell back.
    w.point->ResolveCommand(*w.yard, CommandRecord::CreateBasic("Stop", w.yard->shared_from_this(), false));
    EXPECT_TRUE(w.point->Path().empty());
    // Another command, or a target the owner may not aim at, changes nothing.
    w.point->ResolveCommand(*w.yard,
                            CommandRecord::CreateWithTarget("Move", w.yard->shared_from_this(),
                                                            CommandTarget::Position(Int3Position(512, 512, 0)), false));
    w.point->ResolveCommand(*w.yard,
                            CommandRecord::CreateWithTarget(std::string(GatheringPoint::SetCommand),
                                                            w.yard->shared_from_this(), CommandTarget::None, false));
    EXPECT_TRUE(w.point->Path().empty());
    const auto notices = w.World().WorldEntity()->GetOrDefault<Notices>();
    // The sound comes with IssueCommand: three in the loop and one for (7, 7). The records built
    // directly above skip that step and so stay silent, even when they are resolved.
    EXPECT_EQ(notices->log.size(), 4u); // one sound per set command made
}

TEST(GatheringPointTest, ANewOwnerResetsThePathAndThePalette) {
    PointWorld w;
    EXPECT_EQ(w.point->PaletteName(), "playerred");
    w.point->ResolveCommand(*w.yard, w.Set(2, 2, false));
    // The new owner doesn't inherit the cell (2, 2): the path goes back to the default, and the
    // palette name is built anew from the new owner's name.
    w.yard->ChangeOwner(w.blue);
    EXPECT_EQ(w.point->PaletteName(), "playerblue");
    EXPECT_EQ(w.point->Path(), (std::vector<PackedCell>{PackedCell(5, 6)}));
    const CommandRecord set = w.Set(2, 2, false);
    EXPECT_TRUE(set.Silent());
    // A plain set command is not a forced one, so it would move the gathering point without
    // marking the structure as well.
    EXPECT_FALSE(GatheringPoint::IsForcedCommand(set));
    const ImmediateTargeter stop("Stop", 0, [](const SimEntity&) { return true; });
    EXPECT_FALSE(w.point->IssueCommand(*w.yard, stop, CommandTarget::None, false).has_value());
}

// A structure by the map's edge (its cells run from 1 to 14) keeps its
// default path inside the map: the offset turns to its other side on each
// axis that left the map, and what is still outside is held at the edge.
TEST(GatheringPointTest, ADefaultCellOffTheMapTurnsToTheStructuresOtherSide) {
    PointWorld w;
    const GridMap* map = w.World().Map();
    struct Case {
        PackedCell Location;
        CellOffset Offset;
        PackedCell Expected;
    };
    // Only the axis that left the map turns. From (4, 11) with (1, 5), y = 16 lies beyond 14 and
    // becomes 11 - 5 = 6, while x stays 5. With (1, 20), y = 31 turns to 11 - 20 = -9, still
    // outside, and is held at 1.
    const Case cases[] = {
        {PackedCell(4, 4), CellOffset(1, 5), PackedCell(5, 9)},   // inside: as it is
        {PackedCell(4, 11), CellOffset(1, 5), PackedCell(5, 6)},  // off the bottom
        {PackedCell(12, 4), CellOffset(4, 1), PackedCell(8, 5)},  // off the right
        {PackedCell(12, 11), CellOffset(4, 5), PackedCell(8, 6)}, // off the corner
        {PackedCell(4, 11), CellOffset(1, 20), PackedCell(5, 1)}, // too far either way
    };
    for (const Case& c : cases) {
        const PackedCell cell = GatheringPoint::DefaultCell(map, c.Location, c.Offset);
        EXPECT_EQ(cell, c.Expected) << c.Location.X() << "," << c.Location.Y() << " + " << c.Offset.X << ","
                                    << c.Offset.Y << " gives " << cell.X() << "," << cell.Y();
        EXPECT_TRUE(map->Contains(cell));
    }
    // Without a map there are no bounds to keep, so the result is the plain sum, 11 + 5 = 16.
    EXPECT_EQ(GatheringPoint::DefaultCell(nullptr, PackedCell(4, 11), CellOffset(1, 5)), PackedCell(5, 16));
}

int32_t TrailCount(const SimulationWorld& world) {
    int32_t n = 0;
    // The world's effects can be of several kinds, so the trails are picked out by their dynamic
    // type.
    for (const auto& effect : world.Effects()) n += dynamic_cast<const EffectTrail*>(effect.get()) != nullptr ? 1 : 0;
    return n;
}

TEST(GatheringPointTest, TheIndicatorJoinsAtTheFrameEndAndFollowsThePathWithoutSprites) {
    PointWorld w;
    EXPECT_EQ(TrailCount(w.World()), 0);
    // The trail is not in the world right after Start; it joins at the end of a frame, so one tick
    // must pass first.
    w.Ticks(1);
    ASSERT_EQ(TrailCount(w.World()), 1);
    // A plain pointer to an effect the world holds. It is good for as long as the trail stays in
    // the world, so it must not be used once the yard is removed.
    const EffectTrail* trail = nullptr;
    for (const auto& effect : w.World().Effects())
        if (auto* t = dynamic_cast<const EffectTrail*>(effect.get())) trail = t;
    EXPECT_EQ(trail->LoopAnimation(), nullptr); // this world shows no sprites
    EXPECT_EQ(trail->Points().size(), 2u);      // the start, then the one cell
    // Queued, so (2, 2) is added behind the default cell: with the start that makes three points.
    w.point->ResolveCommand(*w.yard, w.Set(2, 2, true));
    w.Ticks(1);
    EXPECT_EQ(trail->Points().size(), 3u);
    EXPECT_EQ(trail->Points().back(), w.Map().CellCentre(PackedCell(2, 2)));
    // The trail goes away together with its yard; two frames are allowed for that.
    w.World().RemoveEntity(*w.yard);
    w.Ticks(2);
    EXPECT_EQ(TrailCount(w.World()), 0);
}

} // namespace ProducerMarkTests
} // namespace Veltor::Common::Testing
