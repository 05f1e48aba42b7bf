/*
 * Checks how a SimulationWorld turns a named descriptor into an entity: configurations create
 * components in order, the components are sorted into slots by the interfaces they report, and the
 * entity answers queries from those slots. The test components carry a number, a name or a log
 * pointer, so an assertion can tell which one answered and when. The Factories fixture shares one
 * world, descriptor table and init set within a test, while the last two tests set up their own
 * world and configurations. In both styles the world must be given its lookup before it creates an
 * entity by name.
 */
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Sync/SyncedComponent.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"

#include "Veltor.Game/Simulation/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor {
namespace EntityConstructionTests {

using Testing::DescriptorTable;
using Testing::FactoryConfig;
using Log = std::vector<std::string>;

// A component with three roles at once, so one instance belongs in several slots. Its x coordinate
// is its identity: a test that reads position 7 knows which Spot answered.
class Spot : public Object, public PositionSource, public SyncedComponent, public TickingComponent {
public:
    explicit Spot(int32_t x) : x_(x) {}
    PackedCell Location() const override { return PackedCell(x_, 0, 0); }
    Int3Position CenterPosition() const override { return Int3Position(x_, 0, 0); }
    void Tick(SimEntity&) override {}
    // The function-local static runs Describe once, on the first call. The chain repeats the
    // interfaces of the class header by hand, because C++ does not report them; one added above
    // has to be added here too, or the type info will not list it.
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Spot>("Spot")
                                          .Interface<PositionSource>()
                                          .Interface<SyncedComponent>()
                                          .Interface<TickingComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t x_;
};

// An action that adds nothing but a name, by which a test tells apart the actions in a queue.
class Step : public EntityAction {
public:
    explicit Step(std::string name) : Name(std::move(name)) {}
    std::string Name;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Step>("ConstructionStep").Base<EntityAction>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Supplies a creation action (or none) and may queue one when created.
class Starter : public Object, public CreationActionSource, public CreatedListener {
public:
    // An empty string means nothing to do, for the supplied action and for the queued one, so one
    // class covers sources with and without an action.
    Starter(std::string action, std::string queueWhenCreated = "")
        : action_(std::move(action)), queued_(std::move(queueWhenCreated)) {}
    std::shared_ptr<EntityAction> CreationAction() override {
        return action_.empty() ? nullptr : std::make_shared<Step>(action_);
    }
    void Created(SimEntity& e) override {
        if (!queued_.empty()) e.AppendAction(std::make_shared<Step>(queued_));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Starter>("Starter").Interface<CreationActionSource>().Interface<CreatedListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::string action_, queued_;
};

// Watches flag names and logs every call with the levels it saw.
class Watcher : public Object, public FlagObserverSource {
public:
    Watcher(Log* log, std::vector<std::string> names) : log_(log), names_(std::move(names)) {}
    std::vector<FlagObserver> FlagObservers() const override {
        // The notifier captures copies of the pointer and the names instead of this, so it does
        // not depend on the Watcher staying alive. The log itself must still outlive it.
        Log* log = log_;
        std::vector<std::string> names = names_;
        auto notifier = std::make_shared<const FlagNotifier>([log, names](SimEntity&, const StateFlagLevels& levels) {
            std::string line;
            for (const std::string& n : names) {
                const int32_t* level = levels.Find(n);
                // -9 marks a flag that has no level at all and keeps it distinct from a level of
                // 0. With cloaked at 0 and slowed at 1 the line reads "cloaked=0 slowed=1 ",
                // trailing space included.
                line += n + "=" + std::to_string(level == nullptr ? -9 : *level) + " ";
            }
            log->push_back(line);
        });
        return {FlagObserver{notifier, names_}};
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Watcher>("Watcher").Interface<FlagObserverSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
    std::vector<std::string> names_;
};

// A test adds descriptors and inits, then calls Build, which passes the lookup again because rules
// are added after the constructor has run. The inits stay in place between builds of one test.
// rules_ is declared before world_, so the world is destroyed before the table it was pointed at.
class Factories : public ::testing::Test {
protected:
    Factories() { world_.UseEntityDescriptors(&rules_.Lookup()); }
    std::shared_ptr<SimEntity> Build(const std::string& name, bool addToWorld = true) {
        world_.UseEntityDescriptors(&rules_.Lookup());
        return world_.CreateEntity(addToWorld, name, inits_);
    }

    DescriptorTable rules_;
    SimulationWorld world_;
    TypeIndexedSet inits_;
    Log log_;
};

TEST_F(Factories, BuildsOneComponentPerConfigurationAndSortsThemIntoSlots) {
    rules_.Add("tank", {Testing::Makes<Spot>(1), Testing::Makes<Spot>(7)});
    auto e = Build("Tank"); // names are looked up in lower case
    ASSERT_NE(e->Descriptor(), nullptr);
    EXPECT_EQ(e->Descriptor()->Name(), "tank");
    EXPECT_EQ(e->Components().size(), 2u);
    EXPECT_EQ(e->CenterPosition(), Int3Position(7, 0, 0)); // the last position source wins
    EXPECT_EQ(e->SyncedComponents().size(), 2u);
    EXPECT_EQ(world_.Components().ContainerFor<Spot>().Count(), 2u);
    EXPECT_TRUE(e->ListSixteenComponents().empty());
    EXPECT_TRUE(e->InWorld());

    auto nameless = world_.CreateEntity(false, "", inits_);
    EXPECT_EQ(nameless->Descriptor(), nullptr);
    // The same call gave the tank an empty list: having no such component is an answer, having no
    // descriptor is an error.
    EXPECT_THROW(nameless->ListSixteenComponents(), InvalidOperationError);

    // FAIL returns from the test if nothing is thrown, and an exception of another type escapes
    // the catch and fails the test as well. The message shows the name in lower case, as it was
    // looked up.
    try {
        Build("Ghost");
        FAIL();
    } catch (const KeyNotFoundError& err) {
        EXPECT_NE(std::string(err.what()).find("'ghost'"), std::string::npos);
    }
    EXPECT_EQ(Build("tank")->ID(), 3u); // the failed build used ID 2
}

TEST_F(Factories, InitsGiveTheOwnerAndMayHoldOneObjectPerClass) {
    rules_.Add("tank", {});
    ParticipantSetup setup;
    setup.InternalName = "red";
    ParticipantObject red(world_, setup);
    inits_.Add(std::make_shared<OwnerInit>(red));
    EXPECT_EQ(Build("tank")->Owner(), &red);

    // The set itself accepts a second OwnerInit, given by name this time. The error comes during
    // the build, which wants one object of the class and cannot choose between two.
    inits_.Add(std::make_shared<OwnerInit>(std::string("blue")));
    try {
        Build("tank");
        FAIL();
    } catch (const InvalidOperationError& err) {
        EXPECT_NE(std::string(err.what()).find("'OwnerInit'"), std::string::npos);
    }
}

TEST_F(Factories, AFailedBuildLeavesNothingInTheRegistryAndUsesUpItsId) {
    // The Spot is made before the second factory throws, so there is something to take back out of
    // the registry.
    rules_.Add("broken", {Testing::Makes<Spot>(1), [](EntityInitContext&) -> std::unique_ptr<Object> {
                              throw ContentError("the factory fails");
                          }});
    rules_.Add("empty", {[](EntityInitContext&) -> std::unique_ptr<Object> { return nullptr; }});
    rules_.Add("twice", {Testing::Makes<Spot>(1), Testing::Makes<Starter>(std::string("a")),
                         Testing::Makes<Starter>(std::string("b"))});

    EXPECT_THROW(Build("broken"), ContentError);
    EXPECT_THROW(Build("empty"), NullReferenceError);
    try {
        Build("twice");
        FAIL();
    } catch (const InvalidOperationError& err) {
        EXPECT_NE(std::string(err.what()).find("'Starter' supplied one and 'Starter'"), std::string::npos);
    }
    EXPECT_EQ(world_.Components().ContainerFor<Spot>().Count(), 0u);
    EXPECT_EQ(world_.Components().ContainerFor<Starter>().Count(), 0u);
    EXPECT_TRUE(world_.EntitiesById().empty());
    // With no entities in the world the hash comes down to the last random value, so a leftover
    // that fed into it would show here.
    EXPECT_EQ(world_.SyncHash(), world_.SharedRandom().Last());
    rules_.Add("tank", {Testing::Makes<Spot>(1)});
    // The three failures used IDs 0, 1 and 2.
    EXPECT_EQ(Build("tank")->ID(), 3u);
}

TEST_F(Factories, TheCreationActionRunsBeforeWhatCreatedListenersQueued) {
    // A source without an action does not count; the next one supplies it.
    rules_.Add("unit", {Testing::Makes<Starter>(std::string(""), std::string("queued")),
                        Testing::Makes<Starter>(std::string("created"))});
    auto e = Build("unit");
    auto* first = TypeCast<Step>(e->CurrentAction().get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "created");
    EXPECT_EQ(TypeCast<Step>(first->NextAction().get())->Name, "queued");
}

TEST_F(Factories, StateFlagsCountTokensAndTellTheirObservers) {
    rules_.Add("unit", {[this](EntityInitContext&) -> std::unique_ptr<Object> {
                            return std::make_unique<Watcher>(&log_, std::vector<std::string>{"cloaked", "slowed"});
                        },
                        [](EntityInitContext& context) -> std::unique_ptr<Object> {
                            // A grant while the entity is built is silent.
                            EXPECT_EQ(context.Entity().GrantFlag("slowed"), 1);
                            return std::make_unique<Spot>(0);
                        }});
    auto e = Build("unit", false);
    // The entity is not added to the world, yet the first report comes all the same, and it
    // already shows the silent grant as slowed=1.
    EXPECT_EQ(log_, (Log{"cloaked=0 slowed=1 "})); // the one initial call

    log_.clear();
    int32_t first = e->GrantFlag("cloaked");
    int32_t second = e->GrantFlag("cloaked");
    // Token 1 went to slowed during the build, so these two are 2 and 3. The level of cloaked
    // counts its tokens, so it is 2 whatever their numbers are.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(*e->FlagLevels().Find("cloaked"), 2);
    EXPECT_EQ(log_, (Log{"cloaked=1 slowed=1 ", "cloaked=2 slowed=1 "}));

    // Revoking returns the empty token, so a caller can overwrite its stored token in the same
    // statement.
    EXPECT_EQ(e->RevokeFlag(first), NoFlagToken);
    EXPECT_EQ(*e->FlagLevels().Find("cloaked"), 1);
    // A token can be revoked once; a spent one and one that was not handed out give the same
    // error.
    EXPECT_THROW(e->RevokeFlag(first), InvalidOperationError);
    EXPECT_THROW(e->RevokeFlag(99), InvalidOperationError);
    // An empty name grants nothing and uses up no number, as the 4 on the next line shows.
    EXPECT_EQ(e->GrantFlag(""), NoFlagToken);
    EXPECT_EQ(e->GrantFlag("unwatched"), 4); // tokens are never reused
    EXPECT_EQ(*e->FlagLevels().Find("unwatched"), 1);
    // Two grants and one revoke of cloaked make three lines. The failed revokes, the empty name
    // and the unwatched flag added none.
    EXPECT_EQ(log_.size(), 3u);
    EXPECT_TRUE(e->HasFlagToken(second));
    EXPECT_FALSE(e->HasFlagToken(first));
}

class Cloak : public ConditionalComponent {
public:
    Cloak(const ConditionalComponentConfig* config, Log* log) : ConditionalComponent(config), log_(log) {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Cloak>("Cloak").Base<ConditionalComponent>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity&) override { log_->push_back("enabled"); }
    void OnDisabled(SimEntity&) override { log_->push_back("disabled"); }

private:
    Log* log_;
};

class CloakConfig final : public ConditionalComponentConfig {
public:
    Log* Messages = nullptr;
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        // The component is given a pointer to this configuration, which therefore has to stay
        // alive while the component uses it.
        return std::make_unique<Cloak>(this, Messages);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<CloakConfig>("CloakConfig").Base<ConditionalComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(ConditionalComponentTest, FollowsItsConditionFromTheFirstReport) {
    SimulationWorld world;
    auto conditional = std::make_shared<CloakConfig>();
    auto always = std::make_shared<CloakConfig>();
    Log conditionalLog, alwaysLog;
    conditional->Messages = &conditionalLog;
    always->Messages = &alwaysLog;
    conditional->Condition = std::make_shared<FlagExpression>("hidden");
    // Has to follow the assignment of Condition, because it works out the state for no flags from
    // it: false for "hidden", true where no condition is set.
    conditional->EvaluateDefaultCondition();
    always->EvaluateDefaultCondition();
    EXPECT_FALSE(conditional->EnabledWithNoFlags());
    EXPECT_TRUE(always->EnabledWithNoFlags());

    ReadOnlyLookup::Table table;
    table.Add("unit", EntityDescriptor::FromConfigs("unit", {conditional, always}));
    ReadOnlyLookup lookup(table);
    world.UseEntityDescriptors(&lookup);
    TypeIndexedSet inits;
    auto e = world.CreateEntityInWorld("unit", inits);
    const Object& cloak = *e->Components()[0];
    EXPECT_FALSE(IsComponentEnabled(cloak));
    EXPECT_TRUE(IsComponentEnabled(*e->Components()[1]));
    EXPECT_EQ(alwaysLog, (Log{"enabled"}));
    EXPECT_TRUE(conditionalLog.empty()); // the first report said false: no hook

    // Two tokens are held, then one is given back, so the level goes 1, 2, 1. The condition stays
    // true from the first grant on, so the enabled hook runs once and the disabled hook does not
    // run.
    int32_t token = e->GrantFlag("hidden");
    e->GrantFlag("hidden");
    EXPECT_TRUE(IsComponentEnabled(cloak));
    e->RevokeFlag(token);
    EXPECT_EQ(conditionalLog, (Log{"enabled"}));
}

// Answers every slot query with what it was given; a flag condition on
// "armed" decides whether it counts as enabled.
class Facet : public ConditionalComponent,
              public TargetTypeSource,
              public TargetPositionSource,
              public VisibilityModifier,
              public DefaultVisibility,
              public BoundsSource {
public:
    Facet(const ConditionalComponentConfig* config, Int3Position at, bool visible, Polygon bounds, Log* log)
        : ConditionalComponent(config), at_(at), visible_(visible), bounds_(std::move(bounds)), log_(log) {}
    // X doubles as a selector: 1 answers "ground" and another value "air", so types and positions
    // point to the same Facet.
    TargetTypeSet TargetTypes() const override { return TargetTypeSet({at_.X == 1 ? "ground" : "air"}); }
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return visible_; }
    bool TargetingAllowed() const override { return true; }
    std::vector<Int3Position> TargetPositions(const SimEntity&) const override { return {at_}; }
    // Logs before it answers, so the log shows which modifiers were asked and where the query
    // stopped.
    bool IsVisibleTo(const SimEntity&, const ParticipantObject*) const override {
        log_->push_back("asked " + std::to_string(at_.X));
        return visible_;
    }
    Polygon InteractionBounds(const SimEntity&, int32_t) const override { return bounds_; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Facet>("Facet")
                                          .Base<ConditionalComponent>()
                                          .Interface<TargetTypeSource>()
                                          .Interface<TargetPositionSource>()
                                          .Interface<VisibilityModifier>()
                                          .Interface<DefaultVisibility>()
                                          .Interface<BoundsSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Int3Position at_;
    bool visible_;
    Polygon bounds_;
    Log* log_;
};

class FacetConfig final : public ConditionalComponentConfig {
public:
    Int3Position At;
    bool Visible = true;
    Polygon Bounds;
    Log* Messages = nullptr;
    std::unique_ptr<Object> Create(EntityInitContext&) const override {
        // Position, visibility and bounds are copied into the component, so later changes to the
        // configuration do not reach entities already built.
        return std::make_unique<Facet>(this, At, Visible, Bounds, Messages);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<FacetConfig>("FacetConfig").Base<ConditionalComponentConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

TEST(EntitySlotsTest, ArraysAnswerInComponentOrderAndEnabledQueriesSkipDisabledComponents) {
    Log log;
    auto ground = std::make_shared<FacetConfig>();
    ground->At = Int3Position(1, 0, 0);
    ground->Visible = false;
    // Points, but an all-zero bounding box: skipped.
    ground->Bounds = Polygon(std::vector<Int2Pair>{Int2Pair(0, 0), Int2Pair(0, 0)});
    ground->Messages = &log;
    ground->Condition = std::make_shared<FlagExpression>("armed");
    auto air = std::make_shared<FacetConfig>();
    air->At = Int3Position(2, 0, 0);
    air->Bounds = Polygon(IntRect(1, 2, 3, 4));
    air->Messages = &log;
    auto spot = std::make_shared<Testing::FactoryConfig>(Testing::Makes<Spot>(9));

    ReadOnlyLookup::Table table;
    table.Add("unit", EntityDescriptor::FromConfigs("unit", {ground, air, spot}));
    ReadOnlyLookup lookup(table);
    SimulationWorld world;
    world.UseEntityDescriptors(&lookup);
    TypeIndexedSet inits;
    auto e = world.CreateEntityInWorld("unit", inits);

    EXPECT_EQ(e->AllTargetTypes(), TargetTypeSet({"ground", "air"}));
    EXPECT_EQ(e->CollectFromEnabledComponents(), TargetTypeSet({"air"})); // ground waits for "armed"
    EXPECT_EQ(e->GetTargetPositions(), (std::vector<Int3Position>{Int3Position(2, 0, 0)}));
    // Enabling the ground Facet puts its position first: results follow component order, not the
    // order of enabling.
    e->GrantFlag("armed");
    EXPECT_EQ(e->GetTargetPositions(), (std::vector<Int3Position>{Int3Position(1, 0, 0), Int3Position(2, 0, 0)}));
    EXPECT_TRUE(e->IsTargetableBy(nullptr)); // the second answers true

    // Targeting above needed a single yes; visibility ends at a single no.
    EXPECT_FALSE(e->IsVisibleTo(nullptr)); // the first modifier says no; the second is not asked
    EXPECT_EQ(log, (Log{"asked 1"}));
    EXPECT_FALSE(world.HiddenFromViewer(*e)); // no viewer: everything shows
    std::vector<std::unique_ptr<ParticipantObject>> participants;
    participants.push_back(std::make_unique<ParticipantObject>(world, ParticipantSetup()));
    // Taken before the vector is moved. The participant lives on the heap, so the pointer stays
    // good when its unique_ptr changes hands.
    ParticipantObject* viewer = participants[0].get();
    world.SetParticipants(std::move(participants), viewer);
    EXPECT_TRUE(world.HiddenFromViewer(*e));
    // The ground Facet comes first, but its empty box is passed over and the air Facet's box is
    // the answer.
    EXPECT_EQ(e->InteractionBounds(0).BoundingRect(), IntRect(1, 2, 3, 4));
    EXPECT_EQ(e->Orientation().Hash(), IntRotation().Hash());

    // Without target-position sources: the centre alone.
    ReadOnlyLookup::Table plain;
    plain.Add("rock", EntityDescriptor::FromConfigs("rock", {spot}));
    ReadOnlyLookup rocks(plain);
    world.UseEntityDescriptors(&rocks);
    auto rock = world.CreateEntityInWorld("rock", inits);
    EXPECT_EQ(rock->GetTargetPositions(), (std::vector<Int3Position>{Int3Position(9, 0, 0)}));
    // Types and bounds come back empty when no component fills their slot. The visibility query
    // below has no such fallback and throws, because the rock has no default visibility to ask.
    EXPECT_TRUE(rock->CollectFromEnabledComponents().IsEmpty());
    EXPECT_TRUE(rock->InteractionBounds(0).IsEmpty());
    EXPECT_THROW(rock->IsVisibleTo(nullptr), NullReferenceError);
}

} // namespace EntityConstructionTests
} // namespace Veltor
