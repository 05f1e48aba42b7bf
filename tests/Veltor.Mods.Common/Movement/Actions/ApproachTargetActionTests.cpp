/*
 * Sends units across a ground world to a target and checks what they do on arrival, when the
 * target is lost and when it is hidden. Each delivery or level test places its units, queues an
 * action on one of them and ticks the world until the action is done. An action also ends as done
 * when it was refused or lost its target, so the tests tell success from failure by its effects:
 * whether the unit is still in the world, and what the account, the score, the listeners or the
 * target's level show.
 */
#include "Veltor.Mods.Common/Accounts/ParticipantScore.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccountConfig.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevelsConfig.h"
#include "Veltor.Mods.Common/Combat/Experience/GiveLevelsAction.h"
#include "Veltor.Mods.Common/Economy/DeliverCashAction.h"
#include "Veltor.Mods.Common/Economy/DeliveryListeners.h"
#include "Veltor.Mods.Common/Effects/FloatingTextEffect.h"
#include "Veltor.Mods.Common/Movement/Actions/ApproachTargetAction.h"

#include "../GroundWorld.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace ApproachTargetActionTests {

using Testing::GroundWorld;

// Runs the world until the action is done (or a limit is hit).
void RunUntilDone(GroundWorld& w, const std::shared_ptr<EntityAction>& action, int32_t limit = 200) {
    // The state is read before each tick, so the world stops as soon as the action is done.
    // Reaching the limit is not reported here; a caller that depends on the finish has to check
    // the state itself.
    for (int32_t tick = 0; tick < limit && action->State() != EntityActionState::Done; ++tick) w.Tick();
}

std::vector<TargetLineNode> Lines(const std::shared_ptr<EntityAction>& action, const SimEntity& entity) {
    std::vector<TargetLineNode> lines;
    for (const TargetLineNode& line : TargetLineNodesOf(action, entity)) lines.push_back(line);
    return lines;
}

// One part for both ends of a delivery: on the target it fills received, on the truck it fills
// made. Amounts are listed, not summed, so a second call would show.
class DeliveryNotes : public Object, public DeliveryReceivedListener, public DeliveryMadeListener {
public:
    void DeliveryReceived(SimEntity&, SimEntity&, int32_t amount) override { received.push_back(amount); }
    void DeliveryMade(SimEntity&, SimEntity&, int32_t amount) override { made.push_back(amount); }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::Describe<DeliveryNotes>("ApproachTestDeliveryNotes")
                                          .Interface<DeliveryReceivedListener>()
                                          .Interface<DeliveryMadeListener>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<int32_t> received, made;
};

// A target of the ally with an account; the enemy keeps a score.
struct DeliveryWorld : GroundWorld {
    // The target comes first because the account is constructed with it. The account goes to the
    // ally, who owns the target, and the score to the enemy, who sends the truck in some of the
    // cases.
    DeliveryWorld() {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<DeliveryNotes>());
        target = Unit(ally, PackedCell(5, 3), std::move(more));
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<ResourceAccount>(&accountConfig, *target));
        // The raw pointer is taken before the parts are moved into the participant's entity, which
        // owns the account from then on; the score below is handled the same way.
        account = static_cast<ResourceAccount*>(parts.back().get());
        ally->BuildParticipantEntity(std::move(parts));
        std::vector<std::unique_ptr<Object>> scoreParts;
        scoreParts.push_back(std::make_unique<ParticipantScore>());
        score = static_cast<ParticipantScore*>(scoreParts.back().get());
        enemy->BuildParticipantEntity(std::move(scoreParts));
    }
    ResourceAccountConfig accountConfig;
    ResourceAccount* account = nullptr;
    ParticipantScore* score = nullptr;
    SimEntity* target = nullptr;
};

// A negative amount takes money, limited to what the account holds. Asking for -500 from 100 in
// cash and 40 in resources moves -140 and leaves 0. The enemy still earns the 7 for it, so the
// bonus does not depend on the direction or the size of the amount.
TEST(DeliverCashAction, MovesCashOnArrivalAndLeavesTheWorld) {
    struct Case {
        const char* name;
        bool fromEnemy;
        int32_t amount, cash, resources;
        // The expected cash is cash and resources together. The moved amount is signed as the
        // target sees it, and it is the amount that was really moved, not the one asked for.
        int32_t expectedCash, expectedMoved, expectedScore;
        bool popUp;
    };
    const Case cases[] = {
        {"gift from an ally of the viewer", false, 250, 100, 0, 350, 250, 0, true},
        {"enemy gift earns its bonus", true, 250, 100, 0, 350, 250, 7, false},
        {"takes only what is held", true, -500, 100, 40, 0, -140, 7, false},
        {"takes part of the cash", false, -30, 100, 0, 70, -30, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveryWorld w;
        w.account->SetCash(c.cash);
        w.account->SetResources(c.resources);
        w.account->SetCapacity(1000);
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<DeliveryNotes>());
        SimEntity* truck = w.Unit(c.fromEnemy ? w.enemy : w.viewer, PackedCell(1, 3), std::move(more));
        // The bonus of 7 is passed in each row, but the watched score is the enemy's, so the rows
        // with the viewer's truck expect 0.
        auto deliver = std::make_shared<DeliverCashAction>(*truck, CommandTarget::Entity(w.target->shared_from_this()),
                                                           c.amount, 7, 0);
        truck->QueueAction(false, deliver);
        RunUntilDone(w, deliver);
        // The checks below describe a finished delivery, so a truck that never arrived ends the
        // test here.
        ASSERT_EQ(deliver->State(), EntityActionState::Done);
        EXPECT_FALSE(truck->InWorld());
        EXPECT_EQ(w.account->Cash() + w.account->Resources(), c.expectedCash);
        EXPECT_EQ(w.score->Total(), c.expectedScore);
        EXPECT_EQ(w.target->Get<DeliveryNotes>().received, std::vector<int32_t>{c.expectedMoved});
        // The truck has left the world, but the entity and its parts can still be read.
        EXPECT_EQ(truck->Get<DeliveryNotes>().made, std::vector<int32_t>{c.expectedMoved});
        int32_t texts = 0;
        // Floating texts are picked out from among the world's effects. The viewer's own trucks
        // raise one with the moved amount, the enemy's raise none, so the count matters as well as
        // the text.
        for (const auto& effect : w.World().Effects())
            if (const auto* text = dynamic_cast<const FloatingTextEffect*>(effect.get())) {
                ++texts;
                EXPECT_EQ(text->Text(), FormatSignedAmount(c.expectedMoved));
            }
        EXPECT_EQ(texts, c.popUp ? 1 : 0);
    }
}

// The truck sets out from column 1 towards column 5, and the target is removed after two ticks,
// before the arrival. The truck then keeps its cargo and stays in the world, unlike after a
// delivery.
TEST(DeliverCashAction, ATargetGoneOnTheWayEndsTheDeliveryWithNothingMoved) {
    DeliveryWorld w;
    w.account->SetCash(100);
    SimEntity* truck = w.Unit(w.viewer, PackedCell(1, 3));
    auto deliver =
        std::make_shared<DeliverCashAction>(*truck, CommandTarget::Entity(w.target->shared_from_this()), 50, 0, 0);
    truck->QueueAction(false, deliver);
    w.Tick(2);
    w.World().RemoveEntity(*w.target);
    RunUntilDone(w, deliver);
    EXPECT_EQ(deliver->State(), EntityActionState::Done);
    EXPECT_TRUE(truck->InWorld());
    EXPECT_EQ(w.account->Cash(), 100);
}

// Three levels are defined, so a gift of 2 takes the target from level 0 to level 2 and uses up
// the giver. One more level brings it to 3, the last, and from there a further gift is turned
// down.
TEST(GiveLevelsAction, GivesLevelsOnArrivalAndRefusesATargetAtItsLastLevel) {
    GroundWorld w;
    ExperienceLevelsConfig config;
    config.ValueFactor = 1;
    config.Levels.Add(100, "rank1");
    config.Levels.Add(200, "rank2");
    config.Levels.Add(300, "rank3");
    std::vector<std::unique_ptr<Object>> more;
    more.push_back(std::make_unique<ExperienceLevels>(&config, 0));
    SimEntity* veteran = w.Unit(w.ally, PackedCell(5, 3), std::move(more));
    auto& levels = veteran->Get<ExperienceLevels>();

    SimEntity* giver = w.Unit(w.viewer, PackedCell(1, 3));
    auto give = std::make_shared<GiveLevelsAction>(*giver, CommandTarget::Entity(veteran->shared_from_this()), 2, 0, 0);
    giver->QueueAction(false, give);
    RunUntilDone(w, give);
    EXPECT_EQ(levels.Level(), 2);
    EXPECT_FALSE(giver->InWorld());

    // At the last level the gift is refused before the giver sets off.
    levels.GainLevels(1, true);
    // The refusal below means something only if the target really is at its last level.
    ASSERT_FALSE(levels.CanGainLevel());
    SimEntity* late = w.Unit(w.viewer, PackedCell(1, 1));
    auto refused =
        std::make_shared<GiveLevelsAction>(*late, CommandTarget::Entity(veteran->shared_from_this()), 1, 0, 0);
    late->QueueAction(false, refused);
    // A single tick is enough, because the refusal comes when the action starts.
    w.Tick();
    EXPECT_EQ(refused->State(), EntityActionState::Done);
    // No child action means that no move was queued, so the giver does not travel to a target that
    // cannot take the gift.
    EXPECT_EQ(refused->ChildHead(), nullptr);
    EXPECT_TRUE(late->InWorld());
    EXPECT_EQ(late->Location(), PackedCell(1, 1));
}

TEST(ApproachTargetAction, ShowsALineOnlyWithAColour) {
    GroundWorld w;
    SimEntity* unit = w.Unit(w.viewer, PackedCell(1, 1));
    SimEntity* target = w.Unit(w.ally, PackedCell(4, 4));
    const CommandTarget aim = CommandTarget::Entity(target->shared_from_this());
    // Without a colour argument the action offers no line. Neither this action nor the coloured
    // one has been queued yet, so lines can be asked for before an action runs.
    auto plain = std::make_shared<ApproachTargetAction>(*unit, aim, 0);
    EXPECT_TRUE(Lines(plain, *unit).empty());

    auto coloured = std::make_shared<ApproachTargetAction>(*unit, aim, 0, ArgbColor(0xFF00FF00));
    std::vector<TargetLineNode> lines = Lines(coloured, *unit);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Target.TargetEntity().get(), target);
    EXPECT_EQ(lines[0].Colour, ArgbColor(0xFF00FF00));

    // Hidden, the line goes to where the target was last seen.
    unit->QueueAction(false, coloured);
    // This tick runs while the target is visible, which gives the action a position to remember.
    // Hiding the target before it would leave no last sighting to fall back on.
    w.Tick();
    target->Get<Testing::Sight>().hidden = true;
    w.Tick();
    ASSERT_TRUE(coloured->UsingRememberedTarget());
    lines = Lines(coloured, *unit);
    ASSERT_EQ(lines.size(), 1u);
    // The line now aims at a place on the ground and not at the entity, so it would not follow the
    // target if that moved while hidden.
    EXPECT_EQ(lines[0].Target.RawKind(), TargetKind::Terrain);
}

} // namespace ApproachTargetActionTests
} // namespace Veltor::Common
