/*
 * Runs the placement task in a small simulated world and checks what it creates, removes and
 * retires. PlacementTaskWorld wraps the queue world: a test registers its structures, calls
 * Start(), lets Finish() bring an item to completion, then builds a command and passes it to
 * Run(). Results are read back from four places: the map index, the names still queued, the
 * creation values caught by the probe config, and the count kept by the placement listener.
 * Structures have to be registered before Start(), and Command() and Run() need the pointers that
 * Start() fills in. PlugWorld does these steps in its constructor, so its tests begin with a
 * finished item.
 */
#include "Veltor.Mods.Common/Production/PlacementCompletionTask.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Footprints/CellSharer.h"
#include "Veltor.Mods.Common/Footprints/FootprintOccupancyLayer.h"
#include "Veltor.Mods.Common/Footprints/LineParentNodesInit.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponent.h"
#include "Veltor.Mods.Common/Flags/VariantFlagComponentConfig.h"
#include "Veltor.Mods.Common/Production/PlacementCommandComponent.h"
#include "Veltor.Mods.Common/Production/PlacementListener.h"
#include "Veltor.Mods.Common/Production/PlacementValues.h"
#include "Veltor.Mods.Common/Production/PlacementVariantsConfig.h"
#include "Veltor.Mods.Common/Production/Prerequisites/PrerequisiteSourceConfig.h"
#include "Veltor.Mods.Common/Production/PlugConfig.h"
#include "Veltor.Mods.Common/Production/ReplaceableComponent.h"
#include "Veltor.Mods.Common/Production/ReplacesConfig.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"

#include "../Flags/HeardSounds.h"
#include "../Placement/PlacementFixture.h"
#include "QueueWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace PlacementCompletionTaskTests {

using Testing::CentreOf;
using Testing::MadeBy;
using Testing::PlacementWorld;
using Testing::QueueWorld;

// Keeps the creation values that reach an entity of its descriptor.
struct SeenValues {
    // Directions and ends grow by one element per entity created with that value, in creation
    // order, so a test can compare whole sequences. Entities created without the value leave no
    // gap.
    std::vector<int32_t> directions;
    std::vector<std::vector<SimEntity*>> ends;
    int32_t marked = 0;
};

// A probe has to be a component config because the creation values are only at hand in the init
// context while an entity is being built. Each descriptor gets its own SeenValues, so results for
// "post" and "wall" stay apart.
class ValueProbeConfig final : public ComponentConfig {
public:
    explicit ValueProbeConfig(SeenValues* seen) : seen_(seen) {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        // A value that was not passed comes back as null and is skipped, so the same probe works
        // on single structures, which have no direction, and on line segments.
        if (const LineDirectionValue* d = context.GetOrDefault<LineDirectionValue>())
            seen_->directions.push_back(d->Value());
        // The ends are resolved to entities here, at creation, because the test compares pointers
        // and not the init itself.
        if (const LineParentNodesInit* e = context.GetOrDefault<LineParentNodesInit>())
            seen_->ends.push_back(e->Resolve(context.World()));
        // Counts the entities created with the placement marker. One created straight through the
        // world without that value, as the blocking hut is in a later test, does not add to it.
        if (context.GetOrDefault<PlacedMarkerValue>() != nullptr) ++seen_->marked;
        return std::make_unique<ConfiguredValues>(this);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<ValueProbeConfig>("PlacementTestValueProbe").Base<ComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // Not owned. It points into the map of the test world, whose elements keep their address when
    // more names are added.
    SeenValues* seen_;
};

// Sits on the factory as a listener and counts placements, which shows whether the producer was
// told about one and how often.
class PlacedCounter final : public Object, public PlacementListener {
public:
    void StructurePlaced(SimEntity&) override { ++count; }
    int count = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlacedCounter>("PlacementTestCounter").Interface<PlacementListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// The vehicle factory of the queue world, with structures of its queue
// placed on a footprint occupancy map.
struct PlacementTaskWorld {
    PlacementTaskWorld() {
        // All three lists are filled here, ahead of Start(), so that the occupancy layer, the
        // command component and the counter are part of the world from its beginning.
        q.w.worldRuleConfigs.push_back(std::make_shared<FootprintOccupancyLayerConfig>());
        q.playerExtras.push_back(commandConfig);
        // The lambda holds this, so a PlacementTaskWorld must stay where it was constructed. It
        // overwrites counter each time it runs, so the pointer refers to the counter made last.
        q.factoryExtras.push_back(std::make_shared<MadeBy>([this] {
            auto made = std::make_unique<PlacedCounter>();
            counter = made.get();
            return made;
        }));
    }

    // A structure of the queue: 1 frame, free, one cell.
    void Structure(const std::string& name, std::vector<std::shared_ptr<ComponentConfig>> more = {},
                   std::shared_ptr<FootprintComponentConfig> footprint = PlacementWorld::Footprint()) {
        // The standard configs go in front of whatever the test adds. Indexing seen creates the
        // entry for the name if needed, and the probe writes to that same entry later.
        more.insert(more.begin(),
                    {std::make_shared<StructureConfig>(), footprint, std::make_shared<ValueProbeConfig>(&seen[name])});
        q.Type(name, 0, 1, std::move(more));
    }
    // Sets own and component, which are null until now. Command(), Run() and the checks on
    // NewOptions() dereference them without a test.
    void Start() {
        q.Start();
        own = q.owner->ParticipantEntity();
        component = &own->Get<PlacementCommandComponent>();
    }
    // Orders the structure and ticks until it is finished.
    void Finish(const std::string& name) {
        q.Order(name);
        // Three ticks are enough for an item of one frame. It then stays in the queue under its
        // name until a placement retires it, which is why tests read Names() to see whether the
        // item was used.
        q.Tick(3);
    }
    // Builds the order as the task expects it: the target is the centre of the cell, and the
    // variant number travels in the bits from 20 upwards of the extra cell. Variant 2 becomes 2 <<
    // 20 = 2097152. The shift is done unsigned so that -1 is well defined and gives the bits
    // 0xFFF00000. A producer of 0 stands for the factory of the queue world.
    CommandRecord Command(std::string_view name, const std::string& target, PackedCell cell, uint32_t producer = 0,
                          int32_t variant = 0) {
        return CommandRecord(std::string(name), own->shared_from_this(),
                             CommandTarget::Position(CentreOf(cell.X(), cell.Y())), target, false, nullptr,
                             PackedCell(static_cast<int32_t>(static_cast<uint32_t>(variant) << 20)),
                             producer != 0 ? producer : q.factory->ID(), nullptr);
    }
    // Executes the task on the spot, without the component or a frame in between, so its effects
    // can be checked on the next line.
    void Run(const CommandRecord& command) {
        PlacementCompletionTask(own->shared_from_this(), command, *component).Run(q.w.World());
    }
    std::vector<std::string> Heard() { return q.Heard(); }
    // Names of the entities at the cell, in index order.
    std::vector<std::string> At(PackedCell cell) {
        std::vector<std::string> names;
        for (SimEntity* e : q.w.index->EntitiesAt(cell)) names.push_back(e->DescriptorName());
        return names;
    }
    // A unit at the cell with a replaceable component of the kind.
    // With a sharing name, a line may be laid over it.
    SimEntity* Replaceable(PackedCell cell, const std::string& kind, bool enabled, std::string sharing = {}) {
        auto config = std::make_shared<ReplaceableComponentConfig>();
        config->Kinds = {kind};
        // Nothing in these tests grants the flag "never", so the component stays disabled. The
        // default state is worked out after the condition has been assigned, since it is derived
        // from it.
        if (!enabled) {
            config->Condition = std::make_shared<FlagExpression>("never");
            config->EvaluateDefaultCondition();
        }
        // The component is built from a reference to the config, so the list keeps the config
        // alive after this function returns. The sharers list does the same for the raw pointer
        // handed to CellSharer.
        replaceables.push_back(config);
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ReplaceableComponent>(*config));
        if (!sharing.empty()) {
            auto sharer = std::make_shared<CellSharerConfig>();
            sharer->SharingName = sharing;
            sharers.push_back(sharer);
            parts.push_back(std::make_unique<CellSharer>(sharer.get()));
        }
        return q.w.Unit(q.owner, CentreOf(cell.X(), cell.Y()), std::move(parts));
    }

    QueueWorld q;
    // Kept as a member so that a test can read settings such as NoticeDelay from the very object
    // the component was configured with. Member initializers run before the constructor body, so
    // it exists when the body adds it to the player.
    std::shared_ptr<PlacementCommandComponentConfig> commandConfig =
        std::make_shared<PlacementCommandComponentConfig>();
    std::vector<std::shared_ptr<ReplaceableComponentConfig>> replaceables;
    std::vector<std::shared_ptr<CellSharerConfig>> sharers;
    std::map<std::string, SeenValues> seen;
    SimEntity* own = nullptr;
    PlacementCommandComponent* component = nullptr;
    PlacedCounter* counter = nullptr;
};

constexpr std::string_view Single = PlacementCommandComponent::SinglePlacementCommand;

// The only test here that sends the order through the participant entity. The cell is still empty
// right after delivery and filled one tick later, which separates accepting the order from
// carrying it out.
TEST(PlacementCompletionTaskTest, ASinglePlacementCreatesTheStructureAndRetiresTheItem) {
    PlacementTaskWorld t;
    t.Structure("hut");
    t.Start();
    t.Finish("hut");
    ASSERT_EQ(t.q.Names(), std::vector<std::string>{"hut"});

    // Through the component: the task runs at the end of the frame.
    t.own->DeliverCommand(t.Command(Single, "hut", PackedCell(2, 2, 0)));
    EXPECT_TRUE(t.At(PackedCell(2, 2, 0)).empty());
    t.q.Tick();
    EXPECT_EQ(t.At(PackedCell(2, 2, 0)), std::vector<std::string>{"hut"});
    EXPECT_TRUE(t.q.Names().empty());
    EXPECT_EQ(t.seen["hut"].marked, 1);
    EXPECT_EQ(t.counter->count, 1);
}

TEST(PlacementCompletionTaskTest, ACommandThatFailsAnyCheckChangesNothing) {
    PlacementTaskWorld t;
    t.Structure("hut");
    t.Structure("shed");
    t.Start();
    t.Finish("hut");
    // Both extra factories are real entities with valid IDs. One fails on its owner and the other
    // on being destroyed, so neither is rejected merely for being unknown.
    SimEntity* foreign = t.q.Make("factory", t.q.other).get();
    SimEntity* dead = t.q.Make("factory", t.q.owner).get();
    // Still filed by ID, as an entity is until the frame removes it.
    dead->SetDestroyed(true);
    struct Case {
        const char* what;
        CommandRecord command;
    };
    const PackedCell free(2, 2, 0);
    // Each command has one thing wrong with it. "castle" has no descriptor, while "shed" has one
    // but was never ordered; "hut" is finished but carries neither a plug config nor line
    // settings, so the last two commands find nothing to work with.
    const std::vector<Case> cases = {
        {"no such producer", t.Command(Single, "hut", free, 999999)},
        {"a dead producer", t.Command(Single, "hut", free, dead->ID())},
        {"another participant's producer", t.Command(Single, "hut", free, foreign->ID())},
        {"no descriptor", t.Command(Single, "castle", free)},
        {"no finished item", t.Command(Single, "shed", free)},
        {"off the map", t.Command(Single, "hut", PackedCell(9, 9, 0))},
        {"no plug", t.Command(PlacementCommandComponent::PlugPlacementCommand, "hut", free)},
        {"no line settings", t.Command(PlacementCommandComponent::LinePlacementCommand, "hut", free)},
    };
    // All cases share one world, which works only because a rejected command leaves it unchanged.
    // The checks sit inside the loop so that a case with side effects is reported under its own
    // name and not under the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.Run(c.command);
        EXPECT_EQ(t.q.Names(), std::vector<std::string>{"hut"});
        EXPECT_TRUE(t.At(free).empty());
        EXPECT_EQ(t.counter->count, 0);
    }
}

// Variant numbers count from 1 across the lists laid end to end. {"a"} and {"b", "c"} join to a,
// b, c, so 1 gives "a" and 2 gives "b", the first name of the second list. 0 means the ordered
// structure itself, and so do numbers outside the list, such as 4 and -1.
TEST(PlacementCompletionTaskTest, TheVariantNumberPicksFromTheJoinedVariantLists) {
    struct Case {
        int32_t variant;
        const char* placed;
    };
    for (const Case c : {Case{2, "b"}, Case{1, "a"}, Case{4, "hut"}, Case{-1, "hut"}, Case{0, "hut"}}) {
        SCOPED_TRACE(c.variant);
        // A new world for each case, because a placement uses up the finished item and fills the
        // cell.
        PlacementTaskWorld t;
        auto first = std::make_shared<PlacementVariantsConfig>();
        first->Variants = {"a"};
        auto second = std::make_shared<PlacementVariantsConfig>();
        second->Variants = {"b", "c"};
        t.Structure("hut", {first, second});
        // The variants are plain descriptors that are not registered with the queue. Only "hut"
        // can be ordered, and a variant takes its place on the map.
        for (const char* name : {"a", "b", "c"})
            t.q.w.AddDescriptor(name, {PlacementWorld::Footprint(), std::make_shared<MadeBy>([] {
                                           return std::make_unique<ConfiguredValues>(nullptr);
                                       })});
        t.Start();
        t.Finish("hut");
        t.Run(t.Command(Single, "hut", PackedCell(3, 2, 0), 0, c.variant));
        EXPECT_EQ(t.At(PackedCell(3, 2, 0)), std::vector<std::string>{c.placed});
        // The item is retired under the name it was ordered by, whichever descriptor ended up on
        // the map.
        EXPECT_TRUE(t.q.Names().empty());
    }
}

TEST(PlacementCompletionTaskTest, AFailedPlacementRemovesNothingItWouldReplace) {
    PlacementTaskWorld t;
    auto replaces = std::make_shared<ReplacesConfig>();
    replaces->Kinds = {"rubble"};
    t.Structure("hut", {replaces});
    t.Start();
    t.Finish("hut");
    const PackedCell target(2, 2, 0);
    // Of the three units only the first could be replaced: the second has the right kind but is
    // disabled, and the third is enabled but of a kind that "hut" does not list.
    SimEntity* rubble = t.Replaceable(target, "rubble", true);
    SimEntity* kept = t.Replaceable(target, "rubble", false);
    SimEntity* crate = t.Replaceable(target, "crate", true);
    // A structure in the way fails the footprint test.
    TypeIndexedSet inits;
    // This hut is created directly at the target with no queue item involved. It has no
    // replaceable component, so it still blocks the cell after the rubble is discounted.
    inits.Add(std::make_shared<LocationInit>(target));
    inits.Add(std::make_shared<OwnerInit>(*t.q.owner));
    t.q.w.kept.push_back(t.q.w.World().CreateEntityInWorld("hut", inits));

    t.Run(t.Command(Single, "hut", target));
    // Guards the order of steps in the task: were the rubble cleared before the footprint test had
    // passed, it would be gone although nothing was built.
    EXPECT_TRUE(rubble->InWorld());
    EXPECT_TRUE(kept->InWorld());
    EXPECT_TRUE(crate->InWorld());
    EXPECT_EQ(t.q.Names(), std::vector<std::string>{"hut"});
}

TEST(PlacementCompletionTaskTest, WhatThePlacementReplacesDoesNotBlockItAndGoesWhenItIsPlaced) {
    PlacementTaskWorld t;
    auto replaces = std::make_shared<ReplacesConfig>();
    replaces->Kinds = {"rubble"};
    t.Structure("hut", {replaces});
    t.Start();
    t.Finish("hut");
    const PackedCell target(2, 2, 0);
    // Two pieces in the same cell, so that a task which stopped after the first match would be
    // noticed.
    SimEntity* first = t.Replaceable(target, "rubble", true);
    SimEntity* second = t.Replaceable(target, "rubble", true);

    t.Run(t.Command(Single, "hut", target));
    EXPECT_FALSE(first->InWorld());
    EXPECT_FALSE(second->InWorld());
    EXPECT_EQ(t.seen["hut"].marked, 1);
    EXPECT_TRUE(t.q.Names().empty());
}

TEST(PlacementCompletionTaskTest, ALineCreatesTheStartAndEverySegmentWithItsEnds) {
    PlacementTaskWorld t;
    auto line = std::make_shared<SegmentBuilderConfig>();
    // The node type has to match between the builder and the existing nodes for them to be joined.
    // The segments are made from a different descriptor, "wall", while the start remains a "post".
    line->NodeTypes = {"fence"};
    line->SegmentType = "wall";
    auto footprint = PlacementWorld::Footprint();
    footprint->PlacementSounds = {"clank"};
    t.Structure("post", {line}, footprint);
    Testing::HeardSounds sounds{"clank"};
    auto replaces = std::make_shared<ReplacesConfig>();
    replaces->Kinds = {"rubble"};
    // The name "loose" has to equal the sharing name given to the rubble below, since it is what
    // lets a wall enter an occupied cell.
    auto sharing = std::make_shared<CellSharingConfig>();
    sharing->SharingNames = {"loose"};
    t.q.w.AddDescriptor(
        "wall", {PlacementWorld::Footprint(), std::make_shared<ValueProbeConfig>(&t.seen["wall"]), replaces, sharing});
    t.Start();
    t.q.w.World().SetLocalParticipant(t.q.owner);
    t.Finish("post");
    SegmentNode nodeConfig;
    nodeConfig.NodeTypes = {"fence"};
    // The nodes belong to the other participant, and the line is still drawn to them.
    auto node = [&](int32_t x, int32_t y) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<LineNode>(&nodeConfig));
        return t.q.w.Unit(t.q.other, CentreOf(x, y), std::move(parts));
    };
    // Two nodes in line with the start at (2, 3), one along its row and one along its column. Each
    // leaves two cells free in between: x = 3 and 4 towards (5, 3), y = 4 and 5 towards (2, 6).
    SimEntity* east = node(5, 3);
    SimEntity* south = node(2, 6);
    // Sharing lets the line run over the rubble; only a segment's own cell
    // is cleared.
    SimEntity* onSegment = t.Replaceable(PackedCell(3, 3, 0), "rubble", true, "loose");
    // (3, 4) lies next to both arms but on neither, so this rubble has to survive.
    SimEntity* beside = t.Replaceable(PackedCell(3, 4, 0), "rubble", true, "loose");

    t.Run(t.Command(PlacementCommandComponent::LinePlacementCommand, "post", PackedCell(2, 3, 0)));
    EXPECT_EQ(t.seen["post"].marked, 1);
    EXPECT_EQ(t.At(PackedCell(2, 3, 0)), std::vector<std::string>{"post"});
    const SimEntity* first = t.q.w.index->EntitiesAt(PackedCell(2, 3, 0)).at(0);
    const SeenValues& walls = t.seen["wall"];
    // (3, 3) and (4, 3) towards the east node, then (2, 4) and (2, 5) in
    // the start's column towards the south one.
    EXPECT_EQ(walls.directions, (std::vector<int32_t>{1, 1, 2, 2}));
    SimEntity* start = const_cast<SimEntity*>(first);
    // Each segment lists the existing node first and the new start second. The start therefore has
    // to be in the world before the segments are created.
    EXPECT_EQ(walls.ends,
              (std::vector<std::vector<SimEntity*>>{{east, start}, {east, start}, {south, start}, {south, start}}));
    // Every segment carries the placement marker, in addition to the one counted for the start.
    EXPECT_EQ(walls.marked, 4);
    EXPECT_FALSE(onSegment->InWorld());
    EXPECT_TRUE(beside->InWorld());
    EXPECT_TRUE(t.q.Names().empty());
    // Once for the whole line, at the start entity.
    ASSERT_EQ(sounds.Count(), 1u);
    EXPECT_EQ(sounds.output->Played[0]->Position, start->CenterPosition());
}

// A plug aimed at (3, 3): hosts accept "gun" and hold "armed" for it.
struct PlugWorld : PlacementTaskWorld {
    PlugWorld() {
        auto plug = std::make_shared<PlugConfig>();
        plug->PlugType = "gun";
        Structure("turret", {plug});
        Start();
        Finish("turret");
    }
    // Returns a config that takes plugs of type "gun" and raises the flag "armed" for them. The
    // hosts list keeps it alive, because the component is built from a reference.
    std::shared_ptr<VariantFlagComponentConfig> HostConfig(CellOffset offset) {
        auto config = std::make_shared<VariantFlagComponentConfig>();
        config->Flags.Add("gun", "armed");
        config->PlugCellOffset = offset;
        hosts.push_back(config);
        return config;
    }
    // Puts one component per offset on a single unit at (3, 3), so a host can have several sockets
    // that differ only in the cell they answer to.
    SimEntity* Host(std::vector<CellOffset> offsets) {
        std::vector<std::unique_ptr<Object>> parts;
        for (CellOffset o : offsets)
            parts.push_back(std::make_unique<VariantFlagComponent>(*HostConfig(o), std::nullopt));
        return q.w.Unit(q.owner, CentreOf(3, 3), std::move(parts));
    }
    // One value per component, in the order the offsets were given. An empty optional means that
    // nothing is plugged in there.
    std::vector<std::optional<std::string>> Plugged(SimEntity& e) {
        std::vector<std::optional<std::string>> values;
        for (const VariantFlagComponent& c : e.All<VariantFlagComponent>()) values.push_back(c.CurrentValue());
        return values;
    }
    void Plug() { Run(Command(PlacementCommandComponent::PlugPlacementCommand, "turret", PackedCell(3, 3, 0))); }
    std::vector<std::shared_ptr<VariantFlagComponentConfig>> hosts;
};

TEST(PlacementCompletionTaskTest, APlugGoesIntoTheHostAimedAtAndStopsAtAnEntityWithoutOne) {
    PlugWorld empty;
    // With no entity in the cell there is nothing to stop at, so the item is retired and the
    // listener is told, although no host received the plug.
    empty.Plug();
    EXPECT_TRUE(empty.q.Names().empty());
    EXPECT_EQ(empty.counter->count, 1);

    PlugWorld two;
    SimEntity* accepting = two.Host({CellOffset(0, 0)});
    SimEntity* busy = two.Host({CellOffset(0, 0)});
    // Filling the second host beforehand leaves it with no free socket. The first host still takes
    // the plug, but the task then ends at the busy one, so the item stays queued and the listener
    // hears nothing.
    busy->Get<VariantFlagComponent>().Apply(*busy, "gun");
    two.Plug();
    EXPECT_EQ(two.Plugged(*accepting), (std::vector<std::optional<std::string>>{"gun"}));
    EXPECT_EQ(two.q.Names(), std::vector<std::string>{"turret"});
    EXPECT_EQ(two.counter->count, 0);

    PlugWorld aimed;
    // The first component answers to a cell one step away and the second to the cell aimed at.
    // Only the second is filled, so the match goes by offset and not by component order.
    SimEntity* host = aimed.Host({CellOffset(1, 0), CellOffset(0, 0)});
    aimed.Plug();
    EXPECT_EQ(aimed.Plugged(*host), (std::vector<std::optional<std::string>>{std::nullopt, "gun"}));
    EXPECT_EQ(host->FlagLevels().Find("armed") != nullptr ? *host->FlagLevels().Find("armed") : 0, 1);
    EXPECT_TRUE(aimed.q.Names().empty());
}

TEST(PlacementCompletionTaskTest, MoreBuildableKindsRaiseTheNewOptionsFlagForTheLocalParticipantOnly) {
    struct Case {
        const char* placed;
        bool local;
        bool raised;
    };
    for (const Case c : {Case{"hut", true, true}, Case{"shed", true, false}, Case{"hut", false, false}}) {
        SCOPED_TRACE(std::string(c.placed) + (c.local ? " local" : " remote"));
        PlacementTaskWorld t;
        t.Structure("hut", {std::make_shared<PrerequisiteSourceConfig>()});
        t.Structure("shed");
        // "tank" can be built from the start and "heavy" only once a "hut" stands. Placing the hut
        // thus adds a buildable kind, while placing the shed, which offers no prerequisite, adds
        // none.
        t.q.Type("tank", 100, 3)->Prerequisites = {};
        t.q.Type("heavy", 100, 3)->Prerequisites = {"hut"};
        t.Start();
        if (c.local) t.q.w.World().SetLocalParticipant(t.q.owner);
        t.Finish(c.placed);
        t.Run(t.Command(Single, c.placed, PackedCell(2, 2, 0)));
        ASSERT_TRUE(t.q.Names().empty());
        EXPECT_EQ(t.component->NewOptions(), c.raised);
        if (!c.raised) continue;

        // The notice comes once, after the delay.
        t.Heard();
        // The flag outlasts the full delay and drops on the tick after it, NoticeDelay + 1 ticks
        // from the placement. Checking both sides of that step pins the moment of the notice.
        t.q.Tick(t.commandConfig->NoticeDelay);
        EXPECT_TRUE(t.component->NewOptions());
        t.q.Tick(1);
        EXPECT_FALSE(t.component->NewOptions());
        const std::vector<std::string> heard = t.Heard();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "Multi1 hears NewOptions"), 1);
    }
}

} // namespace PlacementCompletionTaskTests
} // namespace Veltor::Common
