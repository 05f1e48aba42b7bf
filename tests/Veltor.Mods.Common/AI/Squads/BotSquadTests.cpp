/*
 * Drives a bot's squad through its whole life: creation, members, target, state changes, saving
 * and restoring. Squads are built by BotSquadWorld, whose idle states write each enter, tick,
 * leave and destruction to a shared log, so tests read the order of events from it. Entities are
 * placed by writing their Spot directly, which lets a test move or hide one between two calls.
 * Several tests clear the log after building a squad, because building it already enters a state
 * and writes a line.
 */
#include "Veltor.Mods.Common/AI/Squads/BotSquad.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/AI/AiTargetExclusion.h"
#include "Veltor.Mods.Common/Interfaces/Movement/ReachabilityExempt.h"

#include "../../Combat/AttackWorld.h"
#include "../BotSquadWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace BotSquadTests {

using namespace Testing;

// Ground that nobody may aim at.
class AloofKinds final : public Object, public TargetTypeSource {
public:
    TargetTypeSet TargetTypes() const override { return TargetTypeSet{"Ground"}; }
    // This is the only refusal: targeting is allowed in general and a target type is given, so a
    // failed check on this entity comes from here.
    bool IsTargetableBy(const SimEntity&, const ParticipantObject*) const override { return false; }
    bool TargetingAllowed() const override { return true; }
    static const TypeInfo& StaticType() {
        // Described once, on the first call; later calls return the same info.
        static const TypeInfo& info = TypeInfo::Describe<AloofKinds>("SquadAloofKinds").Interface<TargetTypeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

// Gunners (armed, moving freely) and pacifists (moving freely, unarmed) of
// the bot; targets, aloof targets and decoys for it to aim at.
void DescribeKinds(RulesWorld& w) {
    const Int3Position at(2048, 2048, 0);
    AddArmedKind(w, "gunner", at,
                 {MountOf(HittingWeapon(3)), std::make_shared<FireAtConfig>(), std::make_shared<SquadFreeMover>()});
    // Differs from the gunner by having no weapon and no fire-at trait, which is what makes the
    // target filter find nothing for it.
    AddArmedKind(w, "pacifist", at, {std::make_shared<SquadFreeMover>()});
    AddArmedKind(w, "target", at, {});
    AddArmedKind(w, "decoy", at, {std::make_shared<AiTargetExclusionConfig>()});
    // The position is captured by value because it is a local of this function, and the copy keeps
    // the maker usable after it returns.
    w.AddDescriptor("aloof", {Made([at] { return std::make_unique<Spot>(at); }),
                              Made([] { return std::make_unique<AloofKinds>(); })});
}

class BotSquadTest : public ::testing::Test {
protected:
    // The kinds are handed over at construction, so every test body can create them by name at
    // once.
    BotSquadTest() : world_(DescribeKinds) {}
    SimEntity* At(const std::string& kind, ParticipantObject* owner, Int3Position at) {
        SimEntity* e = world_.W().Described(kind, owner);
        // Overwrites the position shared by the whole kind, for this entity only.
        e->Get<Spot>().at = at;
        return e;
    }
    // The bot plays the world's `enemy` participant, so its own units belong to `enemy` and its
    // foes to `viewer`, the reverse of what the names suggest.
    SimEntity* Own(const std::string& kind, Int3Position at) { return At(kind, world_.W().enemy, at); }
    SimEntity* Enemy(const std::string& kind, Int3Position at) { return At(kind, world_.W().viewer, at); }
    // The entity must already be held by a shared pointer. The default zero offset means aiming at
    // the entity itself; any other offset gives a ground target.
    static EntityOffsetPair Aim(SimEntity* e, Int3Offset offset = {}) { return {e->shared_from_this(), offset}; }
    TextNode Saved(std::vector<TextEntry> entries) { return TextNode(SharedText("BotSquad"), std::move(entries)); }
    static TextEntry Entry(std::string_view key, std::string value) {
        return TextEntry(SharedText(key), SharedText(std::move(value)), std::vector<TextEntry>{});
    }

    // Outlives the squads, which are locals of the test bodies and whose states still write to
    // this log when they are destroyed.
    BotSquadWorld world_;
};

TEST_F(BotSquadTest, TargetsFollowTheEntityOrStayWhereTheOffsetPutThem) {
    SimEntity* target = Enemy("target", Int3Position(3000, 3000, 0));
    std::unique_ptr<BotSquad> squad = world_.Squad(SquadKind::MainAttack);
    EXPECT_EQ(squad->Target().Kind(), TargetKind::None);
    EXPECT_EQ(squad->TargetEntity(), nullptr);

    squad->SetTarget(Aim(target));
    EXPECT_EQ(squad->Target().Kind(), TargetKind::Entity);
    EXPECT_EQ(squad->Target().TargetEntity().get(), target);

    // A nonzero offset turns the aim into a terrain target, yet the squad still remembers which
    // entity it came from.
    squad->SetTarget(Aim(target, Int3Offset(500, -200, 0)));
    EXPECT_EQ(squad->Target().Kind(), TargetKind::Terrain);
    EXPECT_EQ(squad->TargetEntity().get(), target);
    // The ground point was fixed when the target was set: 3000 + 500 and 3000 - 200 give (3500,
    // 2800), and moving the entity afterwards does not shift it.
    target->Get<Spot>().at = Int3Position(5000, 5000, 0);
    EXPECT_EQ(squad->Target().CenterPosition(), Int3Position(3500, 2800, 0));

    // An empty pair clears both the target and the remembered entity.
    squad->SetTarget({});
    EXPECT_EQ(squad->Target().Kind(), TargetKind::None);
    EXPECT_EQ(squad->TargetEntity(), nullptr);
}

TEST_F(BotSquadTest, EachKindEntersItsIdleStateInTheBotsWorld) {
    // The number in each line is the member count on entry. It is 0 because the state is entered
    // while the squad is being built, before anyone can join. Three of the kinds share the ground
    // state.
    const std::pair<SquadKind, const char*> cases[] = {{SquadKind::MainAttack, "ground enter 0"},
                                                       {SquadKind::Air, "air enter 0"},
                                                       {SquadKind::Raid, "ground enter 0"},
                                                       {SquadKind::Guard, "guard enter 0"},
                                                       {SquadKind::ListedGround, "ground enter 0"}};
    for (auto [kind, line] : cases) {
        world_.log.clear();
        std::unique_ptr<BotSquad> squad = world_.Squad(kind);
        EXPECT_EQ(world_.log, std::vector<std::string>{line});
        EXPECT_NE(squad->StateMachine().Current(), nullptr);
        EXPECT_EQ(squad->Kind(), kind);
        EXPECT_EQ(&squad->World(), &world_.bot.World());
        EXPECT_EQ(&squad->Random(), &world_.bot.World().LocalRandom());
    }
    world_.log.clear();
    // A value outside the listed kinds is accepted but gets no state, so even with a member a tick
    // does nothing and the log stays empty.
    std::unique_ptr<BotSquad> odd = world_.Squad(static_cast<SquadKind>(7));
    EXPECT_EQ(odd->StateMachine().Current(), nullptr);
    odd->AddMember(*Own("gunner", Int3Position(2048, 2048, 0)));
    odd->TickIfMembers();
    EXPECT_TRUE(world_.log.empty());

    // An empty factory makes building a Guard squad throw. The setter is static, so this comes
    // last: after it no Guard squad can be built until a factory is set again.
    SquadStateMachine::SetIdleStateFactory(SquadStateMachine::IdleState::Guard, {});
    EXPECT_THROW(world_.Squad(SquadKind::Guard), InvalidOperationError);
}

TEST_F(BotSquadTest, ASquadDrawsFromTheWorldsGeneratorAfterAReseed) {
    std::unique_ptr<BotSquad> squad = world_.Squad(SquadKind::Raid);
    // Reseeded after the squad exists: a squad holding its own copy of the generator would miss
    // the new seed.
    world_.bot.World().SeedLocalRandom(77);
    EXPECT_EQ(&squad->Random(), &world_.bot.World().LocalRandom());
    // A separate generator with the same seed, so the first draws must agree.
    MtRandom expected(77);
    EXPECT_EQ(squad->Random().Next(), expected.Next());
}

TEST_F(BotSquadTest, OnlySquadsWithMembersTick) {
    std::unique_ptr<BotSquad> squad = world_.Squad(SquadKind::Raid);
    // Drops the line written on entering the idle state, so that only ticks are counted from here.
    world_.log.clear();
    squad->TickIfMembers();
    EXPECT_TRUE(world_.log.empty());
    SimEntity* unit = Own("gunner", Int3Position(2048, 2048, 0));
    squad->AddMember(*unit);
    // Adding a member twice has no effect: the count stays 1.
    squad->AddMember(*unit);
    EXPECT_EQ(squad->MemberCount(), 1);
    squad->TickIfMembers();
    EXPECT_EQ(world_.log, std::vector<std::string>{"ground tick"});
    EXPECT_TRUE(squad->RemoveMember(*unit));
    squad->TickIfMembers();
    // Still the one line from the earlier tick, as the squad is empty again.
    EXPECT_EQ(world_.log.size(), 1u);
}

TEST_F(BotSquadTest, ChangingStateFromATickLeavesFirstAndKeepsTheOldStateUntilItsTickReturns) {
    std::unique_ptr<BotSquad> squad = world_.Squad(SquadKind::Raid);
    squad->AddMember(*Own("gunner", Int3Position(2048, 2048, 0)));
    squad->AddMember(*Own("gunner", Int3Position(2048, 2048, 0)));
    // The cast holds because the test world's idle states are LoggingState objects. The pointer is
    // borrowed; the state machine owns the state.
    auto* idle = static_cast<LoggingState*>(squad->StateMachine().Current());
    // The leaving state releases the members (as flee states do); the new
    // state sees the squad emptied.
    idle->OnLeave = [](BotSquad& s) {
        for (const std::shared_ptr<SimEntity>& member : s.MemberList()) s.RemoveMember(*member);
    };
    // The state replaces itself from inside its own tick, so the rest of this function runs on a
    // state that is no longer current.
    idle->OnTick = [this, idle](BotSquad& s) {
        s.StateMachine().ChangeState(s, std::make_unique<LoggingState>("next", world_.log));
        // Uses the old state after the change. This is valid only because the machine keeps that
        // state alive until its tick returns; destroying it inside ChangeState would leave `idle`
        // dangling.
        idle->Note("still here");
    };
    world_.log.clear();
    squad->TickIfMembers();
    // Leave comes before enter, so the new state counts 0 members although the squad had two. The
    // old state is destroyed last, after its tick has finished.
    EXPECT_EQ(world_.log, (std::vector<std::string>{"ground tick", "ground leave", "next enter 0", "ground still here",
                                                    "ground gone"}));
    EXPECT_EQ(squad->MemberCount(), 0);
    // A null state is refused with an error; it is not a way to stop the machine.
    EXPECT_THROW(squad->StateMachine().ChangeState(*squad, nullptr), ArgumentNullError);
}

TEST_F(BotSquadTest, CentreIsTheMembersAverageAndTheFirstNearestMemberLeads) {
    std::unique_ptr<BotSquad> squad = world_.Squad(SquadKind::MainAttack);
    // An empty squad has no average and no leader, so both calls throw. Callers must make sure
    // there are members first.
    EXPECT_THROW(squad->CenterPosition(), InvalidOperationError);
    EXPECT_THROW(squad->MemberNearestCenter(), InvalidOperationError);
    SimEntity* west = Own("gunner", Int3Position(1000, 2000, 0));
    SimEntity* east = Own("gunner", Int3Position(3000, 2000, 0));
    SimEntity* north = Own("gunner", Int3Position(2000, 1001, 0));
    SimEntity* south = Own("gunner", Int3Position(2000, 3001, 0));
    // The order of joining matters below, where it breaks a tie.
    for (SimEntity* e : {west, east, north, south}) squad->AddMember(*e);
    // Centre (2000, 2000), truncated from 2000.5: north is 999 away, the others 1000 or more.
    EXPECT_EQ(squad->CenterPosition(), Int3Position(2000, 2000, 0));
    EXPECT_EQ(&squad->MemberNearestCenter(), north);
    // With only (1000, 2000) and (3000, 2000) left, the centre is still (2000, 2000) and each
    // member is 1000 away from it.
    squad->RemoveMember(*north);
    squad->RemoveMember(*south);
    // West and east are equally near: the one that joined first leads.
    EXPECT_EQ(&squad->MemberNearestCenter(), west);
}

TEST_F(BotSquadTest, TheTargetIsVisibleWhenTheBotSeesIt) {
    std::unique_ptr<BotSquad> squad = world_.Squad(SquadKind::MainAttack);
    // Having no target counts as not visible and is not an error.
    EXPECT_FALSE(squad->TargetIsVisible());
    SimEntity* target = Enemy("target", Int3Position(3000, 3000, 0));
    squad->SetTarget(Aim(target));
    EXPECT_TRUE(squad->TargetIsVisible());
    // The target is not set again: visibility is looked up on each call, so the answer follows the
    // entity's present state.
    target->Get<Spot>().visible = false;
    EXPECT_FALSE(squad->TargetIsVisible());
}

TEST_F(BotSquadTest, ValidTargetsAreReaimedFilteredOnesClearedAndOthersKept) {
    SimEntity* gunner = Own("gunner", Int3Position(2048, 2048, 0));
    SimEntity* pacifist = Own("pacifist", Int3Position(2048, 2048, 0));
    std::unique_ptr<BotSquad> squad = world_.Squad(SquadKind::MainAttack);
    squad->AddMember(*gunner);
    EXPECT_FALSE(squad->IsTargetValid(*gunner)); // no target at all

    // Each fails before the filter is asked: the target stays as it was.
    SimEntity* dead = Enemy("target", Int3Position(3000, 3000, 0));
    // Dead but still in the world, unlike the next one, which is removed from it.
    dead->Get<RecordingHealth>().HitPoints = 0;
    SimEntity* gone = Enemy("target", Int3Position(3000, 3000, 0));
    world_.bot.World().RemoveEntity(*gone);
    SimEntity* aloof = Enemy("aloof", Int3Position(3000, 3000, 0));
    SimEntity* decoy = Enemy("decoy", Int3Position(3000, 3000, 0));
    // (Whether members may act is asked of the target itself: a terrain
    // target near the aloof entity would pass.)
    const std::pair<SimEntity*, Int3Offset> cases[] = {{dead, Int3Offset(10, 0, 0)},
                                                       {gone, Int3Offset(10, 0, 0)},
                                                       {aloof, Int3Offset()},
                                                       {decoy, Int3Offset(10, 0, 0)}};
    for (auto [kept, offset] : cases) {
        squad->SetTarget(Aim(kept, offset));
        // Taken before the check, so that a change made by IsTargetValid shows in the comparison
        // after it.
        const TargetKind raw = squad->Target().RawKind();
        EXPECT_FALSE(squad->IsTargetValid(*gunner)) << kept->DescriptorName();
        // A failed check does not mean the target is gone: the squad goes on holding it, so
        // callers cannot read the result as "cleared".
        EXPECT_EQ(squad->TargetEntity().get(), kept);
        EXPECT_EQ(squad->Target().RawKind(), raw);
        if (offset != Int3Offset()) {
            EXPECT_EQ(squad->Target().CenterPosition(), Int3Position(3010, 3000, 0));
        }
    }

    // A valid target is re-aimed: the filter's approach for a free mover is
    // the entity itself.
    SimEntity* target = Enemy("target", Int3Position(3000, 3000, 0));
    // Starts as a terrain target at (3010, 3000) and ends as an entity target, which shows that
    // IsTargetValid changes the squad as well as answering.
    squad->SetTarget(Aim(target, Int3Offset(10, 0, 0)));
    EXPECT_TRUE(squad->IsTargetValid(*gunner));
    EXPECT_EQ(squad->Target().Kind(), TargetKind::Entity);
    EXPECT_EQ(squad->TargetEntity().get(), target);

    // The filter finds no weapon of the reference for it: cleared.
    EXPECT_FALSE(squad->IsTargetValid(*pacifist));
    EXPECT_EQ(squad->TargetEntity(), nullptr);
    EXPECT_EQ(squad->Target().Kind(), TargetKind::None);
}

TEST_F(BotSquadTest, SavedSquadsComeBackWithKindMembersAndTarget) {
    SimEntity* a = Own("gunner", Int3Position(2048, 2048, 0));
    SimEntity* b = Own("gunner", Int3Position(2048, 2048, 0));
    SimEntity* target = Enemy("target", Int3Position(3000, 3000, 0));
    std::unique_ptr<BotSquad> squad = world_.Squad(SquadKind::Guard, Aim(target));
    // Joined in the order b, a, so that the saved list can be seen to follow joining order and not
    // creation order.
    squad->AddMember(*b);
    squad->AddMember(*a);

    const TextNode saved = squad->Serialize();
    // Node comparison covers the entries and their order. An entity target is written with a zero
    // offset, which is how it comes back as an entity target and not a terrain one.
    EXPECT_EQ(saved, Saved({Entry("Kind", "Guard"), Entry("Members", fmt::format("{}, {}", b->ID(), a->ID())),
                            Entry("TargetEntity", std::to_string(target->ID())), Entry("TargetOffset", "0,0,0")}));
    world_.log.clear();
    std::unique_ptr<BotSquad> back = BotSquad::Deserialize(world_.Bot(), world_.manager, saved);
    EXPECT_EQ(world_.log, std::vector<std::string>{"guard enter 0"}); // afresh, before the members join
    EXPECT_EQ(back->Kind(), SquadKind::Guard);
    EXPECT_EQ(back->Target().Kind(), TargetKind::Entity);
    EXPECT_EQ(back->TargetEntity().get(), target);
    // Restored members keep the saved order, which matters because the earliest to join leads when
    // distances are equal.
    EXPECT_EQ(back->MemberList(),
              (std::vector<std::shared_ptr<SimEntity>>{b->shared_from_this(), a->shared_from_this()}));
    EXPECT_EQ(back->Serialize(), saved);

    // A position target keeps its offset from wherever the entity is now.
    squad->SetTarget(Aim(target, Int3Offset(-300, 40, 0)));
    const TextNode offset = squad->Serialize();
    EXPECT_EQ(offset.EntryWithKey("TargetOffset")->Node().Value(), "-300,40,0");
    // Moved between saving and restoring. The offset is applied to the new position: 4000 - 300
    // and 1000 + 40 give (3700, 1040).
    target->Get<Spot>().at = Int3Position(4000, 1000, 0);
    back = BotSquad::Deserialize(world_.Bot(), world_.manager, offset);
    EXPECT_EQ(back->Target().Kind(), TargetKind::Terrain);
    EXPECT_EQ(back->Target().CenterPosition(), Int3Position(3700, 1040, 0));

    // An entity target whose entity has gone writes no target, and members
    // that have gone are not restored.
    squad->SetTarget(Aim(target));
    world_.bot.World().RemoveEntity(*target);
    world_.bot.World().RemoveEntity(*a);
    const TextNode lost = squad->Serialize();
    // The two target entries are left out together, so a save never holds half a target here.
    EXPECT_EQ(lost.EntryWithKey("TargetEntity"), nullptr);
    EXPECT_EQ(lost.EntryWithKey("TargetOffset"), nullptr);
    back = BotSquad::Deserialize(world_.Bot(), world_.manager, lost);
    // Only b returns; the removed a is skipped without an error.
    EXPECT_EQ(back->MemberList(), std::vector<std::shared_ptr<SimEntity>>{b->shared_from_this()});
}

TEST_F(BotSquadTest, MissingEntriesGiveARaidWithoutTarget) {
    SimEntity* target = Enemy("target", Int3Position(3000, 3000, 0));
    const std::string id = std::to_string(target->ID());
    // None of the rows names a kind, so each falls back to Raid. A target needs both its entries
    // and an id that the world knows: the id alone, the offset alone or an unknown id gives none.
    const std::vector<TextEntry> cases[] = {
        {},
        {Entry("TargetEntity", id)},
        {Entry("TargetOffset", "0,0,0")},
        {Entry("TargetEntity", "4000000"), Entry("TargetOffset", "0,0,0")},
        // The bot's own entity stands nowhere: no member, no target.
        {Entry("TargetEntity", std::to_string(world_.bot.botEntity->ID())), Entry("TargetOffset", "5,0,0"),
         Entry("Members", fmt::format("{}, 4000000", world_.bot.botEntity->ID()))},
    };
    for (const std::vector<TextEntry>& entries : cases) {
        world_.log.clear();
        std::unique_ptr<BotSquad> back = BotSquad::Deserialize(world_.Bot(), world_.manager, Saved(entries));
        EXPECT_EQ(back->Kind(), SquadKind::Raid);
        // Other kinds also log this line, so the kind is checked separately above.
        EXPECT_EQ(world_.log, std::vector<std::string>{"ground enter 0"});
        EXPECT_EQ(back->TargetEntity(), nullptr);
        EXPECT_EQ(back->Target().Kind(), TargetKind::None);
        EXPECT_EQ(back->MemberCount(), 0);
    }
}

TEST_F(BotSquadTest, AValueThatDoesNotParseNamesItsKeyAndRestoresNothing) {
    SimEntity* target = Enemy("target", Int3Position(3000, 3000, 0));
    const std::string id = std::to_string(target->ID());
    // Each row pairs the key at fault with the entries to load. Kinds must be a single name, not a
    // number; one bad piece spoils a whole member list; ids cannot be negative; an offset needs
    // three parts. The last row uses a real id so that only the offset can fail.
    const std::pair<const char*, std::vector<TextEntry>> cases[] = {
        {"Kind", {Entry("Kind", "Navy")}},
        {"Kind", {Entry("Kind", "Air, Raid")}}, // one kind, not a flag set
        {"Kind", {Entry("Kind", "2")}},
        {"Members", {Entry("Members", "1, two")}},
        {"Members", {Entry("Members", "-4")}},
        {"TargetEntity", {Entry("TargetEntity", "x"), Entry("TargetOffset", "0,0,0")}},
        {"TargetOffset", {Entry("TargetEntity", id), Entry("TargetOffset", "1,2")}},
    };
    for (const auto& [key, entries] : cases) {
        world_.log.clear();
        try {
            BotSquad::Deserialize(world_.Bot(), world_.manager, Saved(entries));
            // Records the failure without throwing, so the catch below is not entered and the
            // remaining rows still run.
            ADD_FAILURE() << key << " parsed";
        } catch (const Error& e) { // ContentError, or FormatError for a list's piece
            // The message must contain the key, so that whoever reads the error can find the bad
            // entry.
            EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
        }
        // No state was entered, so the failure came before any squad began its idle state.
        EXPECT_TRUE(world_.log.empty()) << key;
    }
}

} // namespace BotSquadTests
} // namespace Veltor::Common
