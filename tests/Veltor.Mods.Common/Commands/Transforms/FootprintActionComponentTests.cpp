// The transforming components: when the footprint transformation may start,
// what a blocked one tells the owner, the action they queue and the change
// it makes; the crush and capture variants.

#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponent.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Mods.Common/Capture/CaptureMorphComponent.h"
#include "Veltor.Mods.Common/Capture/OtherEntityMorphComponent.h"
#include "Veltor.Mods.Common/Commands/Transforms/TimedEntityAction.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Movement/CellPositionConfig.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"

#include "../../AI/BotWorld.h"
#include "../../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace FootprintActionComponentTests {

using Testing::MadeBy;
using Testing::Spot;

// Both channels write to one log, prefixed with the participant's internal name, so a comparison
// checks what was said, to whom and in what order. "hears" marks a call to PlayNotification and
// "reads" a call to ShowTextNotification; the remaining string arguments are dropped.
class Notices final : public Object, public ParticipantNotices {
public:
    void PlayNotification(const ParticipantObject& p, std::string_view, std::string_view notification,
                          std::string_view) override {
        log.push_back(p.InternalName() + " hears " + std::string(notification));
    }
    void ShowTextNotification(const ParticipantObject& p, std::string_view text) override {
        log.push_back(p.InternalName() + " reads " + std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Notices>("TransformTestNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> log;
};

// A flyer: the clearance query sends it nowhere but where it is.
class Hover final : public Object, public EntityMover {
public:
    std::shared_ptr<EntityAction> MoveWithinRange(SimEntity&, const CommandTarget&, WorldLength, WorldLength,
                                                  std::optional<Int3Position>, std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveToTarget(SimEntity&, const CommandTarget&, std::optional<Int3Position>,
                                               std::optional<ArgbColor>) override {
        return nullptr;
    }
    std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity&, const CommandTarget&) override { return nullptr; }
    bool IsFlying() const noexcept override { return true; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<Hover>("TransformTestHover").Interface<EntityMover>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Trucks at (3, 3) that turn into a "tent" (no footprint) or a "yard"
// whose second cell lies five cells up (off the map from row 3 up), and
// the world's notices and command manager.
struct TransformWorld {
    // Members are initialized before this body runs, so the configs already exist here.
    // Descriptors hold the same config objects through shared pointers, which is why crushed and
    // captured can get their target after being added. All targets must be set before an entity is
    // made, because creation fails on a target the rules lack.
    TransformWorld() {
        w.commands = &issued;
        // The world takes ownership of the part; notices keeps only a plain pointer to it. The
        // pointer is null until this factory has run and is valid only as long as the world keeps
        // the part.
        w.worldParts.push_back([this] {
            auto made = std::make_unique<Notices>();
            notices = made.get();
            return made;
        });
        // The lambda reads the member at when an entity's part is built, not when the descriptor
        // is added. One descriptor can therefore place each entity somewhere else, provided Make
        // sets the position first.
        auto spot = [this] { return std::make_unique<Spot>(at); };
        toTent->TargetDescriptor = "tent";
        toYard->TargetDescriptor = "yard";
        toYard->BlockedSpeech = "NoRoom";
        toYard->BlockedLine = "No room here.";
        auto yardFootprint = std::make_shared<FootprintComponentConfig>();
        // For a yard truck at (3, 3) this cell falls on (3, 3 - 5) = (3, -2), so the yard is
        // blocked by the map edge alone and no obstacle has to be placed.
        yardFootprint->Cells.Add(CellOffset(0, -5), FootprintCellKind::Solid);
        w.AddDescriptor("tent", {std::make_shared<CellPositionConfig>()});
        w.AddDescriptor("yard", {std::make_shared<CellPositionConfig>(), yardFootprint});
        w.AddDescriptor("truck", {std::make_shared<MadeBy>(spot), toTent});
        w.AddDescriptor("yardtruck", {std::make_shared<MadeBy>(spot), toYard});
        w.AddDescriptor("flyer", {std::make_shared<MadeBy>(spot),
                                  std::make_shared<MadeBy>([] { return std::make_unique<Hover>(); })});
        w.AddDescriptor("rock", {std::make_shared<MadeBy>(spot), crushed});
        w.AddDescriptor("depot", {std::make_shared<MadeBy>(spot), captured});
        crushed->TargetDescriptor = "tent";
        captured->TargetDescriptor = "tent";
        w.Start();
    }
    // The default position is the centre of cell (3, 3): 3 * 1024 + 512 = 3584 on both axes. The
    // position must be stored before the entity is created, since its Spot is built from it. The
    // kept list holds a shared pointer, so the returned plain pointer can still be asked whether
    // the entity is disposed after a transformation. The occupant index is filled by hand here. If
    // creation throws, nothing is kept or indexed.
    SimEntity* Make(const std::string& name, ParticipantObject* owner,
                    Int3Position position = Int3Position(3584, 3584, 0)) {
        at = position;
        TypeIndexedSet values;
        values.Add(std::make_shared<OwnerInit>(*owner));
        auto e = w.World().CreateEntityInWorld(name, values);
        w.kept.push_back(e);
        w.index->AddOccupant(*e, nullptr);
        return e.get();
    }
    // Disposed entities are skipped, so something already replaced is not counted even if the
    // world still lists it.
    int32_t Count(const std::string& name) {
        int32_t count = 0;
        for (const auto& [id, e] : w.World().EntitiesById())
            if (e->Descriptor() != nullptr && e->Descriptor()->Name() == name && !e->Disposed()) ++count;
        return count;
    }
    void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) w.World().Tick();
    }
    // Looks only at the current action. The result is null both for an idle entity and for one
    // busy with another kind of action, so tests that need idleness check CurrentAction itself.
    // The pointer does not own the action.
    static TimedEntityAction* Transform(SimEntity* e) {
        return dynamic_cast<TimedEntityAction*>(e->CurrentAction().get());
    }

    // Declared before the world, which holds its address: members are destroyed in reverse order,
    // so this one outlives the world.
    Testing::IssuedCommands issued;
    Testing::RulesWorld w;
    // The tests keep changing these four configs after construction. Because the descriptors share
    // them, a change reaches entities made later, and values read at the time of the event, such
    // as the crush classes, change for existing entities too.
    std::shared_ptr<FootprintActionComponentConfig> toTent = std::make_shared<FootprintActionComponentConfig>();
    std::shared_ptr<FootprintActionComponentConfig> toYard = std::make_shared<FootprintActionComponentConfig>();
    std::shared_ptr<OtherEntityMorphComponentConfig> crushed = std::make_shared<OtherEntityMorphComponentConfig>();
    std::shared_ptr<CaptureMorphComponentConfig> captured = std::make_shared<CaptureMorphComponentConfig>();
    Notices* notices = nullptr;
    Int3Position at;
};

TEST(FootprintActionComponentTest, WithoutAFootprintItStartsWheneverNotPausedAndTheCursorFollows) {
    TransformWorld t;
    SimEntity* truck = t.Make("truck", t.w.viewer);
    FootprintActionComponent& transform = truck->Get<FootprintActionComponent>();
    EXPECT_EQ(transform.TargetFootprint(), nullptr);
    EXPECT_TRUE(transform.CanStart());
    EXPECT_EQ(transform.Cursor(), t.toTent->TransformCursor);
    // The second condition is the pause. It alone flips CanStart and the cursor, as a target
    // without a footprint has no cells that could block it.
    transform.SetSecondConditionMet(true);
    EXPECT_FALSE(transform.CanStart());
    EXPECT_EQ(transform.Cursor(), t.toTent->BlockedCursor);

    // Paused is not the same as blocked: a paused component drops the command silently, while a
    // blocked one notifies the owner. The empty log tells the two apart.
    truck->DeliverCommand(FootprintActionComponent::TransformCommand(*truck, false));
    EXPECT_EQ(truck->CurrentAction(), nullptr) << "a paused component ignores the command";
    EXPECT_TRUE(t.notices->log.empty());

    SimEntity* yardTruck = t.Make("yardtruck", t.w.viewer);
    EXPECT_FALSE(yardTruck->Get<FootprintActionComponent>().CanStart()) << "the yard's second cell is off the map";
    EXPECT_EQ(yardTruck->Get<FootprintActionComponent>().Cursor(), t.toYard->BlockedCursor);
}

// Busy and disabled both make IsIdle false but differ in what they offer: a busy component keeps
// its targeter and shows the blocked cursor, a disabled one has no targeter at all.
TEST(FootprintActionComponentTest, ABusyComponentIgnoresItsCommandAndADisabledOneOffersNoTargeter) {
    TransformWorld t;
    SimEntity* truck = t.Make("truck", t.w.viewer);
    FootprintActionComponent& transform = truck->Get<FootprintActionComponent>();
    // Asks for the rules anew on each call, so the same lambda shows the offer before and during
    // the busy state.
    auto rules = [&] {
        std::vector<int32_t> priorities;
        for (const auto& rule : transform.GetTargetRules(*truck)) priorities.push_back(rule->Priority());
        return priorities;
    };
    EXPECT_EQ(rules(), std::vector<int32_t>{FootprintActionComponent::TargeterPriority});

    transform.SetBusy(true);
    EXPECT_FALSE(transform.IsIdle());
    EXPECT_TRUE(transform.IsFootprintActionBusy());
    EXPECT_FALSE(transform.CanStart());
    EXPECT_EQ(transform.Cursor(), t.toTent->BlockedCursor);
    truck->DeliverCommand(FootprintActionComponent::TransformCommand(*truck, false));
    EXPECT_EQ(truck->CurrentAction(), nullptr);
    EXPECT_TRUE(t.notices->log.empty()) << "a busy component does not refuse either";
    EXPECT_EQ(rules().size(), 1u) << "busy still offers the targeter";
    transform.SetBusy(false);
    EXPECT_TRUE(transform.IsIdle());

    // Nothing in this test sets the flag "never", so the condition does not hold. The config's
    // defaults are evaluated again before the next truck is made, and that truck then starts
    // disabled. The first truck is not used past this point.
    t.toTent->Condition = std::make_shared<FlagExpression>("never");
    t.toTent->EvaluateDefaultConditions();
    SimEntity* off = t.Make("truck", t.w.viewer);
    EXPECT_TRUE(off->Get<FootprintActionComponent>().IsDisabled());
    EXPECT_FALSE(off->Get<FootprintActionComponent>().IsIdle());
    std::size_t offered = 0;
    // Adds one for each rule that is not null, so a null entry would count as nothing offered.
    for (const auto& rule : off->Get<FootprintActionComponent>().GetTargetRules(*off)) offered += rule != nullptr;
    EXPECT_EQ(offered, 0u);
}

TEST(FootprintActionComponentTest, TheCommandTurnsTheEntityIntoTheTargetWithItsOwnerAndFaction) {
    TransformWorld t;
    // The offset moves the result one cell to the right: the truck stands at (3, 3), so the tent
    // must appear at (3 + 1, 3) = (4, 3). It is set before the command, and the queued action is
    // checked to carry it.
    t.toTent->Offset = CellOffset(1, 0);
    t.toTent->FirstActionText = "Deploying";
    SimEntity* truck = t.Make("truck", t.w.viewer);
    FootprintActionComponent& transform = truck->Get<FootprintActionComponent>();
    EXPECT_EQ(transform.Faction(), t.w.viewer->FactionName());
    EXPECT_EQ(transform.VoiceFor(FootprintActionComponent::TransformCommand(*truck, false)), t.toTent->TransformVoice);

    truck->DeliverCommand(FootprintActionComponent::TransformCommand(*truck, false));
    TimedEntityAction* action = TransformWorld::Transform(truck);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->TargetDescriptor, "tent");
    EXPECT_EQ(action->Offset, CellOffset(1, 0));
    EXPECT_EQ(action->Facing, TurnAngle(384));
    // The ticks let the queued action run and the replacement take place. The truck can be
    // inspected afterwards only because the kept list still holds it.
    t.Tick(3);
    EXPECT_TRUE(truck->Disposed());
    ASSERT_EQ(t.Count("tent"), 1);
    for (const auto& [id, e] : t.w.World().EntitiesById())
        if (e->Descriptor() != nullptr && e->Descriptor()->Name() == "tent") {
            EXPECT_EQ(e->Owner(), t.w.viewer);
            EXPECT_EQ(e->Location(), PackedCell(4, 3));
        }
    // The first action's text arrives through PlayNotification, hence "hears". Comparing the whole
    // log also proves that no refusal was sent.
    EXPECT_EQ(t.notices->log, std::vector<std::string>{t.w.viewer->InternalName() + " hears Deploying"});
}

// An unqueued command is checked at once. Both notices go to the owner whoever that is, but the
// command to clear the way is issued only when the owner is the local viewer; otherwise every
// device in a shared game would issue it for the same truck.
TEST(FootprintActionComponentTest, ABlockedCommandTellsTheOwnerAndOnlyTheOwnersDeviceClearsTheWay) {
    struct Case {
        const char* what;
        bool local;
        std::size_t cleared;
    };
    for (const Case c : {Case{"the local player's", true, 1}, Case{"another player's", false, 0}}) {
        SCOPED_TRACE(c.what);
        TransformWorld t;
        ParticipantObject* owner = c.local ? t.w.viewer : t.w.ally;
        SimEntity* truck = t.Make("yardtruck", owner);
        // The flyer shares the truck's owner and its cell (3, 3). It gives the clearance something
        // to move, so the local case yields exactly one move command and the other case none.
        t.Make("flyer", owner);
        truck->DeliverCommand(FootprintActionComponent::TransformCommand(*truck, false));
        EXPECT_EQ(truck->CurrentAction(), nullptr) << "nothing is queued";
        EXPECT_EQ(t.notices->log, (std::vector<std::string>{owner->InternalName() + " hears NoRoom",
                                                            owner->InternalName() + " reads No room here."}));
        // An assertion that stops the test, because the next check reads the first element.
        ASSERT_EQ(t.issued.Issued.size(), c.cleared);
        if (c.cleared > 0) {
            EXPECT_EQ(t.issued.Issued[0].Name(), GroundMover::MoveCommand);
        }
    }
}

// A queued command skips the check on arrival, since the ground may be free by the time its turn
// comes. The yard is still off the map then, so the action ends, the truck stays and no yard is
// made.
TEST(FootprintActionComponentTest, AQueuedCommandIsQueuedWhenBlockedAndEndsWithoutChangeAtItsTurn) {
    TransformWorld t;
    SimEntity* truck = t.Make("yardtruck", t.w.viewer);
    truck->DeliverCommand(FootprintActionComponent::TransformCommand(*truck, true));
    ASSERT_NE(TransformWorld::Transform(truck), nullptr);
    EXPECT_TRUE(t.notices->log.empty());
    t.Tick(3);
    EXPECT_FALSE(truck->Disposed());
    EXPECT_EQ(truck->CurrentAction(), nullptr);
    EXPECT_EQ(t.Count("yard"), 0);
}

TEST(FootprintActionComponentTest, TheCrushAndCaptureVariantsActOnlyOnAMatchingClassOrTag) {
    TransformWorld t;
    // One class in common is enough. {"wheeled"} shares nothing with {"tracked"} and does nothing;
    // {"tracked", "wheeled"} shares one and acts. The component sits on the rock, but the action
    // is queued on the tank that crushed it.
    t.crushed->OtherClasses = CrushClassSet{"tracked"};
    SimEntity* rock = t.Make("rock", t.w.enemy);
    SimEntity* tank = t.Make("truck", t.w.viewer);
    OtherEntityMorphComponent& crush = rock->Get<OtherEntityMorphComponent>();
    crush.OnCrush(*rock, *tank, CrushClassSet{"wheeled"});
    EXPECT_EQ(tank->CurrentAction(), nullptr);
    crush.OnCrush(*rock, *tank, CrushClassSet{"tracked", "wheeled"});
    TimedEntityAction* action = TransformWorld::Transform(tank);
    ASSERT_NE(action, nullptr) << "the crusher is the one that changes";
    EXPECT_EQ(action->Faction, t.w.enemy->FactionName()) << "the faction the rock was made with";
    EXPECT_TRUE(action->SkipSequence);

    // The existing rock sees the new value, so the classes are read at each crush. An empty set
    // means opposite things in the two variants: here it matches nothing, for capture tags it
    // matches everything.
    t.crushed->OtherClasses = CrushClassSet{};
    SimEntity* other = t.Make("truck", t.w.viewer);
    crush.OnCrush(*rock, *other, CrushClassSet{"tracked"});
    EXPECT_EQ(other->CurrentAction(), nullptr) << "an empty class set never acts";

    SimEntity* depot = t.Make("depot", t.w.viewer);
    CaptureMorphComponent& capture = depot->Get<CaptureMorphComponent>();
    // Unlike the crush, the capture changes the entity that owns the component: the depot gets the
    // action, not the tank that took it.
    capture.OnCaptured(*depot, *tank, t.w.viewer, t.w.ally, {});
    ASSERT_NE(TransformWorld::Transform(depot), nullptr) << "an empty tag set acts on every capture";
    depot->CancelCurrentAction();
    t.Tick();
    // With tags listed, the capture needs a match: {"infantry"} leaves the second depot idle and
    // {"engineer"} starts its change.
    t.captured->ClaimTags = {"engineer"};
    SimEntity* second = t.Make("depot", t.w.viewer);
    second->Get<CaptureMorphComponent>().OnCaptured(*second, *tank, t.w.viewer, t.w.ally, {"infantry"});
    EXPECT_EQ(second->CurrentAction(), nullptr);
    second->Get<CaptureMorphComponent>().OnCaptured(*second, *tank, t.w.viewer, t.w.ally, {"engineer"});
    EXPECT_NE(TransformWorld::Transform(second), nullptr);
}

// The world has already started with a valid target, so the error must come from making the truck:
// the target is looked up when the component is created, not when a command arrives.
TEST(FootprintActionComponentTest, ATargetTheRulesLackIsAContentError) {
    TransformWorld t;
    t.toTent->TargetDescriptor = "palace";
    EXPECT_THROW(t.Make("truck", t.w.viewer), ContentError);
}

} // namespace FootprintActionComponentTests
} // namespace Veltor::Common
