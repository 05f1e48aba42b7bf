#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairCommandComponent.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairCommandConfig.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairTargeter.h"
#include "Veltor.Mods.Common/Data/ParentEntityInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Spans/ApproachAndConsumeAction.h"
#include "Veltor.Mods.Common/Spans/CellClaimComponent.h"
#include "Veltor.Mods.Common/Spans/CellClaimComponentConfig.h"
#include "Veltor.Mods.Common/Spans/LinkedRepairPost.h"
#include "Veltor.Mods.Common/Spans/LinkedRepairPostConfig.h"
#include "Veltor.Mods.Common/Spans/NearestPartner.h"
#include "Veltor.Mods.Common/Spans/PairRule.h"
#include "Veltor.Mods.Common/Spans/SectionRepairSequencer.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"
#include "Veltor.Mods.Common/Spans/SpanSectionConfig.h"

#include "SpanMapFixture.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace LinkedRepairPostTests {

// Scales damage down to 0 percent. PostWorld adds it to the post when asked, which is how the
// demolition test makes a demolition come to nothing.
class Refusal final : public Object, public DamageModifier {
public:
    int32_t DamagePercent(SimEntity*, const DamageRecord&) override { return 0; }
    static const TypeInfo& StaticType() {
        // The function-local static describes the type once, on first use. Naming the interface
        // there lets the component be found by DamageModifier and not just by its own class.
        static const TypeInfo& info = TypeInfo::Describe<Refusal>("SpanTestRefusal").Interface<DamageModifier>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// A mover that never moves: the tests place the entity next to its target.
class StillMover final : public Object, public EntityMover {
public:
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        // Null means that there is no movement to run, so the calling action has to go on at once
        // from where the entity stands.
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<StillMover>("SpanTestStillMover").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Lets every participant target its entity.
class Targetable final : public Object, public TargetTypeSource {
public:
    // No target types at all; targeting rests on the two answers below.
    TargetTypeSet TargetTypes() const override { return {}; }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return true; }
    bool TargetingAllowed() const override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Targetable>("SpanTestTargetable").Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Sits on the world entity and writes down what would be played or shown. Both kinds go into one
// list, so a test can check their order as well as their text.
class HeardNotices final : public Object, public ParticipantNotices {
public:
    void PlayNotification(const ParticipantObject&, std::string_view channel, std::string_view notification,
                          std::string_view) override {
        // The channel is kept as a prefix, as in "Speech:repairing", so a notice on the wrong
        // channel fails the comparison.
        Lines.push_back(std::string(channel) + ":" + std::string(notification));
    }
    void ShowTextNotification(const ParticipantObject&, std::string_view text) override {
        // The fixed prefix tells shown text from played notices.
        Lines.push_back("text:" + std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<HeardNotices>("SpanTestHeardNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> Lines;
};

template <class T>
std::shared_ptr<ComponentConfig> Borrowed(T& config) {
    // The fixture keeps ownership of its configs, hence the empty deleter. It also means that a
    // test can change a config member later and the descriptor points at the changed object.
    return std::shared_ptr<ComponentConfig>(&config, [](ComponentConfig*) {});
}

// Sections of one cell each at (x, 5), linked left to right, and posts
// placed for them.
struct PostWorld : SpanMapWorld {
    // With refuse set, the post carries the Refusal modifier; the sections themselves are built
    // the same way in both cases.
    explicit PostWorld(bool refuse = false) {
        // With 100 hit points, the values that the tests set read as percentages.
        health.HitPoints = 100;
        // The neighbours lie one cell to either side, since a section here covers a single cell.
        section.FirstNeighbourOffset = CellOffset(-1, 0);
        section.SecondNeighbourOffset = CellOffset(1, 0);
        AddDescriptor("span", {Borrowed(health), Borrowed(section), Standing()});
        std::vector<std::shared_ptr<ComponentConfig>> postConfigs{
            Borrowed(post), Standing(), std::make_shared<MadeBy>([] { return std::make_unique<Targetable>(); })};
        if (refuse) postConfigs.push_back(std::make_shared<MadeBy>([] { return std::make_unique<Refusal>(); }));
        AddDescriptor("post", std::move(postConfigs));
        // The mender gets its StillMover from a factory, so that each entity made from the
        // descriptor has a component of its own.
        AddDescriptor("mender", {Standing(), std::make_shared<MadeBy>([] { return std::make_unique<StillMover>(); })});
        // A placeholder piece claims its one open cell when it enters the world.
        pieceFootprint.Cells = FootprintCellMap();
        pieceFootprint.Cells.Add(CellOffset(0, 0), FootprintCellKind::Open);
        // The claim config is borrowed too. Tests set its FixedDamageState after the world has
        // started, but before they place the piece that is to report it.
        AddDescriptor("piece", {Borrowed(pieceFootprint), Borrowed(pieceClaim)});
        // Has to be added before Start, so that the world entity has the component that Heard
        // reads.
        worldParts.push_back([] { return std::make_unique<HeardNotices>(); });
        Start();
    }
    std::vector<std::string>& Heard() { return World().WorldEntity()->Get<HeardNotices>().Lines; }
    // Row(3) makes sections at (2, 5), (3, 5) and (4, 5), so row[i] stands at x = i + 2. The
    // pointers belong to the entities and are not owned by the list.
    std::vector<SpanSection*> Row(int32_t count) {
        std::vector<SpanSection*> row;
        for (int32_t x = 0; x < count; ++x) row.push_back(&Described("span", PackedCell(x + 2, 5))->Get<SpanSection>());
        // Links both directions, with side 1 to the right and side 0 to the left. Writing the
        // bound as i + 1 < size also holds for an empty row, where size - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < row.size(); ++i) {
            row[i]->SetNeighbour(1, row[i + 1]);
            row[i + 1]->SetNeighbour(0, row[i]);
        }
        return row;
    }
    // A post placed for the section, bound at the end of the frame.
    LinkedRepairPost& PostFor(SpanSection& s) {
        // The post stands in row 6, right below its section, and learns which section it serves
        // from the ParentEntityInit.
        SimEntity* e = Described("post", PackedCell(s.Entity()->Location().X(), 6), red,
                                 {std::make_shared<ParentEntityInit>(*s.Entity())});
        // Remembers the latest post. A test that makes several and then uses postEntity gets the
        // last one made.
        postEntity = e;
        // Without this tick the post would come back unbound. The tick moves the whole world on,
        // so repairs already running advance as well.
        World().Tick();
        return e->Get<LinkedRepairPost>();
    }
    // Sets the number directly instead of dealing damage, so damage modifiers have no part in it.
    static void SetHp(SpanSection& s, int32_t hp) { s.SectionHealth().SetHitPoints(hp); }

    HealthConfig health;
    SpanSectionConfig section;
    LinkedRepairPostConfig post;
    FootprintComponentConfig pieceFootprint;
    CellClaimComponentConfig pieceClaim;
    SimEntity* postEntity = nullptr;
};

TEST(LinkedRepairPostTest, BindsAtTheEndOfItsFirstFrame) {
    PostWorld w;
    auto row = w.Row(3);
    SimEntity* e =
        w.Described("post", PackedCell(3, 6), w.red, {std::make_shared<ParentEntityInit>(*row[1]->Entity())});
    LinkedRepairPost& post = e->Get<LinkedRepairPost>();
    // Between creation and the first tick the post has no segment, and asking for its damage state
    // is an error rather than a default answer.
    EXPECT_EQ(post.Segment(), nullptr);
    EXPECT_THROW(post.DamageState(), InvalidOperationError);
    w.Ticks(1);
    EXPECT_EQ(post.Segment(), row[1]);
    // The post is bound to the middle section, yet the first segment is row[0], found through the
    // left link.
    EXPECT_EQ(post.FirstSegment(), row[0]);
    // The binding goes both ways: the section also knows its post.
    EXPECT_EQ(row[1]->Holder(), &post);
    // Without a parent the post stays unbound and its orders do nothing.
    SimEntity* orphan = w.Described("post", PackedCell(8, 6), w.red);
    w.Ticks(1);
    EXPECT_EQ(orphan->Get<LinkedRepairPost>().Segment(), nullptr);
    orphan->Get<LinkedRepairPost>().Demolish(*orphan, nullptr, 0, {});
    w.Ticks(2);
}

TEST(LinkedRepairPostTest, ReportsTheWorstStateAndRefusesToDemolishAWreck) {
    PostWorld w;
    auto row = w.Row(3);
    LinkedRepairPost& post = w.PostFor(*row[1]);
    // State 1 stands for a span in which no section is damaged.
    EXPECT_EQ(post.DamageState(), 1);
    EXPECT_TRUE(post.CanBeDemolished(*w.postEntity, nullptr));
    // The dead section is the right neighbour, not the post's own. The state still turns to 32, so
    // a single dead section decides for the whole span and rules out demolition.
    PostWorld::SetHp(*row[2], 0);
    EXPECT_EQ(post.DamageState(), 32);
    EXPECT_FALSE(post.CanBeDemolished(*w.postEntity, nullptr));
}

// The number of waves depends on the other posts along the chain. With no other post, the repair
// from section 2 runs as one wave; with posts bound at sections 0 and 4, it runs as two.
TEST(LinkedRepairPostTest, RepairRunsOneOrTwoDirections) {
    struct Case {
        const char* what;
        bool otherPostFirst; // another post bound earlier on section 0
        int32_t waves;
    };
    const Case cases[] = {{"chain end of its section", false, 1}, {"between two posts", true, 2}};
    for (const Case& c : cases) {
        PostWorld w;
        auto row = w.Row(5);
        if (c.otherPostFirst) {
            // The outer posts must be bound before the middle one, so that it finds itself between
            // them when it is bound.
            w.PostFor(*row[4]);
            w.PostFor(*row[0]);
        }
        // Damage comes after the outer posts are placed and before the repair starts, so all five
        // sections have work waiting.
        for (SpanSection* s : row) PostWorld::SetHp(*s, 40);
        LinkedRepairPost& post = w.PostFor(*row[2]);
        post.Repair(nullptr);
        EXPECT_EQ(post.PendingRepairWaves(), c.waves) << c.what;
        EXPECT_TRUE(post.IsRepairing()) << c.what;
        // Stays -1 if the repair has not ended within 100 ticks, which then fails the check for at
        // least 20. The limit keeps a stuck repair from hanging the test.
        int32_t doneAt = -1;
        for (int32_t tick = 0; tick < 100 && doneAt < 0; ++tick) {
            w.World().Tick();
            // The tick count starts at 0, so doneAt = 20 means that 21 ticks have run.
            if (!post.IsRepairing()) doneAt = tick;
        }
        // Every direction has reached its end by then: 2 -> 3 -> 4 waits
        // one chain delay per damaged section.
        EXPECT_GE(doneAt, 20) << c.what;
        for (SpanSection* s : row) EXPECT_EQ(s->SectionHealth().HitPoints(), 100) << c.what;
    }
}

// The delay is 5 ticks, so nothing may have died after 4. The 50 ticks that follow leave time for
// the destruction to spread from the middle section to both ends, or for a refused demolition to
// show that it does nothing.
TEST(LinkedRepairPostTest, DemolitionWaitsAndCanBeCancelled) {
    for (bool refuse : {false, true}) {
        PostWorld w(refuse);
        auto row = w.Row(3);
        LinkedRepairPost& post = w.PostFor(*row[1]);
        post.Demolish(*w.postEntity, nullptr, 5, {});
        w.Ticks(4);
        EXPECT_FALSE(row[1]->SectionHealth().IsDead());
        w.Ticks(50);
        // Dead and refused must be opposites for the whole row: either three dead sections or
        // none.
        for (SpanSection* s : row) EXPECT_EQ(s->SectionHealth().IsDead(), !refuse) << refuse;
    }
}

// What the repair rule makes of a target: refused, or the pointer shown.
std::string Verdict(PairRule& rule, const SimEntity& subject, SimEntity* target, int32_t modifiers) {
    // The rule fills this in when it accepts. A refusal is returned as "-", which keeps it apart
    // from a blocked target, where the rule accepts and shows the blocked pointer.
    std::string pointer;
    if (!rule.CanTarget(subject, CommandTarget::Entity(target->shared_from_this()), modifiers, pointer)) return "-";
    return pointer;
}

TEST(PairRuleTest, PostsNeedADownSpanUnlessForced) {
    PostWorld w;
    auto row = w.Row(3);
    LinkedRepairPost& post = w.PostFor(*row[1]);
    SimEntity* engineer = w.Unit(w.red);
    // The second name is the pointer for a possible target, the third the one for a blocked
    // target.
    PairRule rule("RepairSpan", "repair", "repair-blocked");
    constexpr int32_t F = CommandTargetRule::ForceModifier, Alt = CommandTargetRule::ForceAltModifier;
    EXPECT_EQ(Verdict(rule, *engineer, w.postEntity, 0), "-");              // whole
    EXPECT_EQ(Verdict(rule, *engineer, w.postEntity, F), "repair-blocked"); // whole, forced
    // Half health damages the span without bringing it down. That is not enough for a plain order,
    // but a forced one may repair it.
    PostWorld::SetHp(*row[0], 50);
    EXPECT_EQ(Verdict(rule, *engineer, w.postEntity, 0), "-");
    EXPECT_EQ(Verdict(rule, *engineer, w.postEntity, F), "repair");
    // Section 0 is not the post's own section; the rule judges the span through the post and so
    // sees it as down.
    PostWorld::SetHp(*row[0], 0);
    EXPECT_EQ(Verdict(rule, *engineer, w.postEntity, 0), "repair");
    EXPECT_EQ(Verdict(rule, *engineer, w.postEntity, Alt), "-");
    // The repair changes the answer from "repair" to blocked, not to a refusal, so the pointer
    // still shows that the post is a fitting target.
    post.Repair(engineer);
    EXPECT_EQ(Verdict(rule, *engineer, w.postEntity, 0), "repair-blocked"); // repairing already
    EXPECT_EQ(Verdict(rule, *engineer, w.Unit(w.red), F), "-");             // neither post nor sequencer
    EXPECT_EQ(rule.Priority(), 6);
}

// A sequencer normally accepts damage of any degree; with RepairOnlyWhenDown it wants a span that
// is down, or force. "first" means that a repair may start, "second" that the target is blocked.
TEST(PairRuleTest, SequencersFollowTheirDownOnlySetting) {
    struct Case {
        bool onlyWhenDown;
        int32_t pieceState; // 0: no piece
        int32_t modifiers;
        const char* expected;
    };
    constexpr int32_t F = CommandTargetRule::ForceModifier;
    // With the setting on, state 4 is damaged but not down: refused without force, accepted with
    // it. State 32 is down and needs no force. With no piece there is nothing to repair, so the
    // best answer is blocked, and the setting turns even that into a refusal unless forced.
    const Case cases[] = {
        {false, 0, 0, "second"}, {false, 4, 0, "first"}, {true, 4, 0, "-"}, {true, 4, F, "first"},
        {true, 32, 0, "first"},  {true, 0, F, "second"}, {true, 0, 0, "-"},
    };
    for (const Case& c : cases) {
        PostWorld w;
        SectionRepairSequencerConfig sequencer;
        sequencer.RepairOnlyWhenDown = c.onlyWhenDown;
        if (c.pieceState != 0) {
            // Set before the piece is placed, so that the piece enters the world with the state of
            // this case.
            w.pieceClaim.FixedDamageState = c.pieceState;
            w.Described("piece", PackedCell(5, 5), w.red);
        }
        std::vector<std::unique_ptr<Object>> parts;
        // 4 * 1024 + 512 = 4608 and 5 * 1024 + 512 = 5632 give the middle of cell (4, 5), directly
        // left of the piece at (5, 5).
        parts.push_back(std::make_unique<Spot>(Int3Position(4 * 1024 + 512, 5 * 1024 + 512, 0)));
        parts.push_back(std::make_unique<SectionRepairSequencer>(&sequencer));
        SimEntity* control = w.Make("control", std::move(parts), w.red);
        w.Ticks(1);
        PairRule rule("RepairSpan", "first", "second");
        EXPECT_EQ(Verdict(rule, *w.Unit(w.red), control, c.modifiers), c.expected)
            << c.onlyWhenDown << " " << c.pieceState << " " << c.modifiers;
    }
}

TEST(NearestPartnerTest, OwnBeforeAlliedThenNearest) {
    PostWorld w;
    SimEntity* subject = w.Described("span", PackedCell(5, 5), w.red);
    const std::vector<std::string> kinds{"post"};
    // With no post in the world the search answers null.
    EXPECT_EQ(FindNearestPartner(*subject, kinds), nullptr);
    // The enemy post is one cell away and must still be passed over, which the next search shows
    // by choosing the allied one.
    SimEntity* enemyNear = w.Described("post", PackedCell(5, 6), w.blue);
    SimEntity* alliedNear = w.Described("post", PackedCell(6, 5), w.green);
    EXPECT_NE(enemyNear, nullptr);
    EXPECT_EQ(FindNearestPartner(*subject, kinds), alliedNear);
    SimEntity* ownFar = w.Described("post", PackedCell(9, 9), w.red);
    EXPECT_EQ(FindNearestPartner(*subject, kinds), ownFar); // own first, however far
    // From (5, 5), both (9, 9) and (9, 1) are four cells off on each axis, a squared distance of
    // 32, so the tie has to be settled by the ID.
    SimEntity* ownSame = w.Described("post", PackedCell(9, 1), w.red);
    EXPECT_NE(ownSame, nullptr);
    EXPECT_EQ(FindNearestPartner(*subject, kinds), ownFar); // equal distance: the lower ID
    SimEntity* ownNear = w.Described("post", PackedCell(4, 4), w.red);
    EXPECT_EQ(FindNearestPartner(*subject, kinds), ownNear);
    // Taking the nearest post out of the world brings back the earlier answer, so the search must
    // not count entities that have left.
    w.World().RemoveEntity(*ownNear);
    EXPECT_EQ(FindNearestPartner(*subject, kinds), ownFar);
    // The subject is not left out of the search: when its own type is asked for, it is its own
    // nearest partner at distance 0.
    EXPECT_EQ(FindNearestPartner(*subject, std::vector<std::string>{"span"}), subject);
}

TEST(LinkedRepairPostTest, ParentInitSavesTheId) {
    ParentEntityInit init(42u);
    // Starts with a different ID, so that 42 can only have come from the saved node.
    ParentEntityInit copy(0u);
    copy.Initialize(init.Save());
    EXPECT_EQ(copy.ParentId, 42u);
}

TEST(ApproachAndConsumeActionTest, ARepairPostIsPutToUseAndTheEntityUsedUpByItsMode) {
    struct Case {
        const char* what;
        int32_t mode;
        bool stays;
    };
    // Mode 0 uses the post and leaves the entity alone; the other two modes cost the entity its
    // life or its place in the world.
    const Case cases[] = {{"kept", 0, true},
                          {"killed", ApproachAndConsumeAction::KillMode, false},
                          {"removed", ApproachAndConsumeAction::RemoveMode, false}};
    for (const Case& c : cases) {
        PostWorld w;
        auto row = w.Row(3);
        LinkedRepairPost& post = w.PostFor(*row[1]);
        // Every section damaged: the repair runs for many ticks.
        for (SpanSection* section : row) PostWorld::SetHp(*section, 40);
        w.World().Tick();
        // Placed at (3, 7), directly below the post at (3, 6), because its mover returns no
        // movement.
        SimEntity* mender = w.Described("mender", PackedCell(3, 7), w.red);
        auto action = std::make_shared<ApproachAndConsumeAction>(
            *mender, CommandTarget::Entity(w.postEntity->shared_from_this()), c.mode, "repairing", "Repair under way");
        mender->QueueAction(false, action);
        // Keeps the entity alive in memory past the tick in which it may be killed or removed,
        // since its state is read afterwards.
        std::shared_ptr<SimEntity> held = mender->shared_from_this();
        w.World().Tick();
        EXPECT_EQ(w.Heard(), (std::vector<std::string>{"Speech:repairing", "text:Repair under way"})) << c.what;
        // Killed and removed are folded into one check, as either one means that the entity was
        // used up.
        EXPECT_EQ(held->InWorld() && !held->IsDead(), c.stays) << c.what;
        // The span's repair ran from the post.
        for (int32_t tick = 0; tick < 60 && post.IsRepairing(); ++tick) w.World().Tick();
        // The repair belongs to the post and not to the mender, so it finishes even when the
        // mender is gone after the first tick.
        for (SpanSection* section : row) EXPECT_EQ(section->SectionHealth().HitPoints(), 100) << c.what;
    }
}

TEST(ApproachAndConsumeActionTest, ATargetWithNothingToRepairCancelsTheActionAndStartsNothing) {
    struct Case {
        const char* what;
        bool damaged;
        bool repairing;
    };
    // Two different reasons for the same outcome: no damage to work on, or a repair that already
    // takes care of it.
    const Case cases[] = {{"undamaged", false, false}, {"already under repair", true, true}};
    for (const Case& c : cases) {
        PostWorld w;
        auto row = w.Row(3);
        LinkedRepairPost& post = w.PostFor(*row[1]);
        if (c.damaged)
            for (SpanSection* section : row) PostWorld::SetHp(*section, 40);
        w.World().Tick();
        // Started directly on the post, which plays no notice, so the list of notices must still
        // be empty at the end.
        if (c.repairing) post.Repair(nullptr);
        SimEntity* mender = w.Described("mender", PackedCell(3, 7), w.red);
        auto action =
            std::make_shared<ApproachAndConsumeAction>(*mender, CommandTarget::Entity(w.postEntity->shared_from_this()),
                                                       ApproachAndConsumeAction::KillMode, "repairing", "text");
        mender->QueueAction(false, action);
        w.World().Tick();
        EXPECT_FALSE(action->CanUseTarget()) << c.what;
        // The test asks that the action is no longer running, without fixing which end state it
        // reached.
        EXPECT_NE(action->State(), EntityActionState::Active) << c.what;
        EXPECT_TRUE(w.Heard().empty()) << c.what;
        // The action was given KillMode, so a mender still in the world shows that the cost falls
        // due only once the target has really been used.
        EXPECT_TRUE(mender->InWorld()) << c.what;
    }
}

TEST(ApproachAndConsumeActionTest, ASequencerIsStartedOnlyWhenItsSpanIsDamagedAndNoPassIsPending) {
    struct Case {
        const char* what;
        int32_t pieceState;
        bool used;
    };
    // State 4 is damaged and state 1 undamaged; the sequencer has its default settings, so no
    // force comes into it.
    const Case cases[] = {{"damaged", 4, true}, {"undamaged", 1, false}};
    for (const Case& c : cases) {
        PostWorld w;
        SectionRepairSequencerConfig sequencer;
        w.pieceClaim.FixedDamageState = c.pieceState;
        w.Described("piece", PackedCell(5, 5), w.red);
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<Spot>(Int3Position(4 * 1024 + 512, 5 * 1024 + 512, 0)));
        parts.push_back(std::make_unique<SectionRepairSequencer>(&sequencer));
        // The action needs a target that allows targeting, which this part grants to the control
        // entity.
        parts.push_back(std::make_unique<Targetable>());
        SimEntity* control = w.Make("control", std::move(parts), w.red);
        w.Ticks(1);
        SectionRepairSequencer& runs = control->Get<SectionRepairSequencer>();
        ASSERT_FALSE(runs.RepairPending()) << c.what;

        // Next to the control entity at (4, 5), so the action can start its work without movement.
        SimEntity* mender = w.Described("mender", PackedCell(4, 6), w.red);
        auto action = std::make_shared<ApproachAndConsumeAction>(
            *mender, CommandTarget::Entity(control->shared_from_this()), 0, "repairing", "Repair under way");
        mender->QueueAction(false, action);
        w.Ticks(1);
        // The pass is pending as soon as the action has run, well before the span itself is
        // repaired.
        EXPECT_EQ(runs.RepairPending(), c.used) << c.what;
        EXPECT_EQ(w.Heard().size(), c.used ? 2u : 0u) << c.what;
        // The action ends as done in both cases, so its state does not tell whether a repair
        // started; the pending flag and the notices do.
        EXPECT_EQ(action->State(), EntityActionState::Done) << c.what;
        EXPECT_TRUE(mender->InWorld()) << c.what;

        // A pass under way refuses a second consumer.
        if (!c.used) continue;
        SimEntity* second = w.Described("mender", PackedCell(3, 6), w.red);
        auto again =
            std::make_shared<ApproachAndConsumeAction>(*second, CommandTarget::Entity(control->shared_from_this()),
                                                       ApproachAndConsumeAction::KillMode, "repairing", "text");
        second->QueueAction(false, again);
        w.Ticks(1);
        // Still the two notices of the first mender. The second was sent in KillMode, so its
        // survival shows that a refused repair costs nothing.
        EXPECT_EQ(w.Heard().size(), 2u);
        EXPECT_TRUE(second->InWorld() && !second->IsDead());
    }
}

// The structure repair command's rule over a target: refused, or the cursor.
std::string RepairVerdict(SimEntity& subject, SimEntity* target, int32_t modifiers) {
    // Static, so that the config outlives each targeter built over it.
    static const StructureRepairCommandComponentConfig config;
    StructureRepairTargeter rule(config);
    std::string pointer;
    if (!rule.CanTarget(subject, CommandTarget::Entity(target->shared_from_this()), modifiers, pointer)) return "-";
    // Turns the configured cursor names into fixed words, so the tests hold whatever the names
    // are. The blocked cursor is compared first, and any unexpected name comes back unchanged to
    // show up in the failure text.
    return pointer == config.BlockedCursor ? "blocked" : pointer == config.Cursor ? "repair" : pointer;
}

TEST(StructureRepairOfSpansTest, APostIsALinkedStructureToTheRepairCommand) {
    PostWorld w;
    auto row = w.Row(3);
    // Made without a parent, so it stays unbound through the tick that binds the real post. It
    // does not touch postEntity, which PostFor sets for the other one.
    SimEntity* unbound = w.Described("post", PackedCell(9, 6), w.red);
    LinkedRepairPost& post = w.PostFor(*row[1]);
    SimEntity* engineer = w.Unit(w.red);
    constexpr int32_t F = CommandTargetRule::ForceModifier;
    const StructureLinkComponent* link = w.postEntity->GetOrDefault<StructureLinkComponent>();
    // The lookup by the general link type has to find the post itself, not a separate component.
    ASSERT_EQ(link, &post);
    struct Case {
        const char* what;
        int32_t hp; // of section 0
        int32_t modifiers;
        const char* expected;
    };
    // The cursor depends on force and on whether the span is down, while CanRepairNow asks just
    // for damage. At 50 hit points without force the order is therefore refused, although a repair
    // would be possible.
    const Case cases[] = {{"whole", 100, 0, "-"},
                          {"whole, forced", 100, F, "blocked"},
                          {"damaged", 50, 0, "-"},
                          {"damaged, forced", 50, F, "repair"},
                          {"down", 0, 0, "repair"}};
    for (const Case& c : cases) {
        PostWorld::SetHp(*row[0], c.hp);
        EXPECT_EQ(RepairVerdict(*engineer, w.postEntity, c.modifiers), c.expected) << c.what;
        EXPECT_EQ(StructureRepairCommandComponent::CanRepairNow(*w.postEntity), c.hp < 100) << c.what;
    }
    // Unbound: undamaged to the command, and blocked.
    EXPECT_EQ(unbound->Get<LinkedRepairPost>().StructureDamageState(), 1);
    // An unbound post answers the command with an undamaged, blocked state, unlike DamageState,
    // which throws while no segment is bound.
    EXPECT_TRUE(unbound->Get<LinkedRepairPost>().StructureBlocksRepair());
    EXPECT_FALSE(StructureRepairCommandComponent::CanRepairNow(*unbound));
    // The loop ended with section 0 at 0 hit points, so there is something to repair here.
    post.Repair(engineer);
    EXPECT_GT(link->RepairCount(), 0);
    EXPECT_EQ(RepairVerdict(*engineer, w.postEntity, 0), "blocked");
    EXPECT_FALSE(StructureRepairCommandComponent::CanRepairNow(*w.postEntity));
}

TEST(StructureRepairOfSpansTest, ARepairerThatComesInStartsTheRepairAndIsUsedUpOnce) {
    PostWorld w;
    auto row = w.Row(3);
    LinkedRepairPost& post = w.PostFor(*row[1]);
    for (SpanSection* section : row) PostWorld::SetHp(*section, 40);
    StructureRepairOrder order;
    // RemoveMode makes the use of the repairer visible at once as leaving the world.
    order.EntryMode = ApproachAndConsumeAction::RemoveMode;
    order.FirstNotice = "repairing";
    SimEntity* first = w.Unit(w.red);
    SimEntity* second = w.Unit(w.red);
    // Called through the general link type, the way the repair command sees the post.
    StructureLinkComponent& link = post;
    link.Repair(*w.postEntity, *first, order);
    // Checked without a tick in between: the repairer is used up and the repair started within the
    // call itself.
    EXPECT_FALSE(first->InWorld());
    EXPECT_TRUE(post.IsRepairing());
    EXPECT_EQ(w.Heard(), (std::vector<std::string>{"Speech:repairing"}));
    // A repair under way: the second one is not used up for nothing.
    link.Repair(*w.postEntity, *second, order);
    EXPECT_TRUE(second->InWorld());
    EXPECT_EQ(w.Heard().size(), 1u);
    for (int32_t tick = 0; tick < 60 && post.IsRepairing(); ++tick) w.World().Tick();
    for (SpanSection* section : row) EXPECT_EQ(section->SectionHealth().HitPoints(), 100);
}

TEST(StructureRepairOfSpansTest, ASequencerIsASegmentToTheRepairCommand) {
    PostWorld w;
    SectionRepairSequencerConfig sequencer;
    sequencer.RepairInterval = 20;
    // Makes the segment ask for force, because the piece is merely damaged and not down.
    sequencer.RepairOnlyWhenDown = true;
    w.pieceClaim.FixedDamageState = 4;
    w.Described("piece", PackedCell(5, 5), w.red);
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<Spot>(Int3Position(4 * 1024 + 512, 5 * 1024 + 512, 0)));
    parts.push_back(std::make_unique<SectionRepairSequencer>(&sequencer));
    SimEntity* control = w.Make("control", std::move(parts), w.red);
    w.Ticks(1);
    const StructureSegmentComponent* segment = control->GetOrDefault<StructureSegmentComponent>();
    ASSERT_EQ(segment, &control->Get<SectionRepairSequencer>());
    EXPECT_EQ(segment->SegmentDamageState(), 4);
    EXPECT_TRUE(segment->RequiresForce());
    // One piece is placed, and both counts report one.
    EXPECT_EQ(segment->ConfiguredTotal(), 1);
    EXPECT_EQ(segment->ProgressCount(), 1);
    SimEntity* engineer = w.Unit(w.red);
    // The command's targeter comes to the same answer as the pair rule: damaged but not down needs
    // the force modifier.
    EXPECT_EQ(RepairVerdict(*engineer, control, 0), "-");
    EXPECT_EQ(RepairVerdict(*engineer, control, CommandTargetRule::ForceModifier), "repair");

    StructureRepairOrder order;
    order.EntryMode = 0;
    // Just the second notice is set. It arrives as shown text, while a first notice is played on
    // the speech channel.
    order.SecondNotice = "Span repair started";
    control->Get<SectionRepairSequencer>().Repair(*control, *engineer, order);
    EXPECT_EQ(w.Heard(), (std::vector<std::string>{"text:Span repair started"}));
    // Entry mode 0 starts the repair without using up the engineer.
    EXPECT_TRUE(engineer->InWorld());
}

} // namespace LinkedRepairPostTests
} // namespace Veltor::Common::Testing
