/*
 * Drives the script property groups from C++ and reads the effect back from the component behind
 * each group. The fixture fills the shared configurations before the world starts and keeps them,
 * so a test can still change a setting of entities already made. The account and admission groups
 * demand their component when they are built, the sound group only when it is used. The timed stop
 * needs ticks between its calls, because queued actions have to start and end.
 */
#include "Veltor.Mods.Common/Scripting/Properties/ParticipantAdmissionGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ResourceAccountGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/SoundCycleGroup.h"
#include "Veltor.Mods.Common/Scripting/Properties/Movement/TimedStopGroup.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Markers/SoundCycleComponent.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Orders/RepeatOnceComponent.h"
#include "Veltor.Mods.Common/Participants/ParticipantListComponent.h"

#include "../../Production/QueueWorld.h"
#include "QuietScriptContext.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace Veltor::Common {
namespace AccountAndTriggerGroupsTests {

// QueueWorld's participants keep accounts; a "camp" lists participants
// and holds "hosting" while it lists any, a "sentry" holds still for 5
// frames and plays two sounds.
class AccountAndTriggerGroupsTest : public ::testing::Test {
protected:
    AccountAndTriggerGroupsTest() {
        list->FlagName = "hosting";
        stop->Frames = 5;
        sounds->Sounds = {"beep", "boop"};
        t.w.AddDescriptor("camp", {list});
        t.w.AddDescriptor("sentry", {stop, sounds});
        t.Start();
        context = Testing::QuietScriptContext(t.w.World(), types);
    }
    ~AccountAndTriggerGroupsTest() override { context->Dispose(); }
    // A flag that is not found and one at level zero both read as 0.
    int32_t Hosting(const SimEntity& camp) {
        const int32_t* level = camp.FlagLevels().Find("hosting");
        return level != nullptr ? *level : 0;
    }

    Testing::QueueWorld t;
    std::shared_ptr<ParticipantListComponentConfig> list = std::make_shared<ParticipantListComponentConfig>();
    std::shared_ptr<RepeatOnceComponentConfig> stop = std::make_shared<RepeatOnceComponentConfig>();
    std::shared_ptr<SoundCycleComponentConfig> sounds = std::make_shared<SoundCycleComponentConfig>();
    TypeRegistry types;
    std::unique_ptr<ScriptContext> context;
};

TEST_F(AccountAndTriggerGroupsTest, WritesHoldResourcesWithinTheCapacityAndCashAboveZero) {
    ResourceAccount& account = t.Account(t.owner);
    account.SetCapacity(500);
    ResourceAccountGroup group(*context, *t.owner);
    struct Case {
        int32_t written, resources, cash;
    };
    // Each write replaces the last value. Resources are held to 0 through 500, so 501 becomes 500
    // and -5 becomes 0; cash has the lower limit only, so 501 and INT32_MAX stay as they are.
    for (const Case& c : {Case{200, 200, 200}, Case{501, 500, 501}, Case{-5, 0, 0}, Case{0, 0, 0},
                          Case{INT32_MIN, 0, 0}, Case{INT32_MAX, 500, INT32_MAX}}) {
        group.SetResources(c.written);
        group.SetCash(c.written);
        EXPECT_EQ(group.Resources(), c.resources) << c.written;
        EXPECT_EQ(account.Resources(), c.resources) << c.written;
        EXPECT_EQ(group.Cash(), c.cash) << c.written;
    }
    EXPECT_EQ(group.ResourceCapacity(), 500);
    EXPECT_THROW(ResourceAccountGroup(*context, *t.w.viewer), NullReferenceError);
}

TEST_F(AccountAndTriggerGroupsTest, AdmissionTogglesOnlyWhatItShouldAndTheFlagFollowsTheList) {
    SimEntity& camp = *t.Make("camp", t.owner);
    ParticipantListComponent& roster = camp.Get<ParticipantListComponent>();
    ParticipantAdmissionGroup group(*context, camp);
    group.Admit(nullptr);
    EXPECT_TRUE(roster.Contains(*t.owner)) << "no argument admits the owner";
    // The owner is already listed, so this must neither list it twice nor take it off.
    group.Admit(t.owner);
    group.Admit(t.other);
    EXPECT_EQ(std::vector<ParticipantObject*>(roster.RosterParticipants().begin(), roster.RosterParticipants().end()),
              (std::vector<ParticipantObject*>{t.owner, t.other}));
    // Two participants are listed and the level is still 1: the flag stands for a list that is not
    // empty and is not counted per participant.
    EXPECT_EQ(Hosting(camp), 1);
    group.Dismiss(t.other);
    // A second dismissal must not bring the participant back.
    group.Dismiss(t.other);
    group.Dismiss(nullptr);
    EXPECT_TRUE(roster.RosterParticipants().empty());
    EXPECT_EQ(Hosting(camp), 0);

    // The camp exists already, so this works because its component reads the shared configuration
    // at the call.
    list->AllowDismissal = false;
    group.Admit(t.other);
    group.Dismiss(t.other);
    EXPECT_TRUE(roster.Contains(*t.other)) << "dismissal is off";
    EXPECT_THROW(ParticipantAdmissionGroup(*context, *t.factory), NullReferenceError);
}

TEST_F(AccountAndTriggerGroupsTest, TriggeringTwiceStopsOnceAndTimesFromTheSecondCall) {
    SimEntity& sentry = *t.Make("sentry", t.owner);
    TimedStopGroup group(*context, sentry);
    auto first = std::make_shared<WaitTicksAction>(100, true);
    sentry.QueueAction(true, first);
    t.Tick();
    group.Trigger();
    EXPECT_TRUE(first->IsCanceling());
    t.Tick(2);
    auto second = std::make_shared<WaitTicksAction>(100, true);
    sentry.QueueAction(true, second);
    t.Tick();
    // With one frame per tick and the first trigger at frame F, this is F + 3, still inside the 5
    // frame hold. Timed from the first call the hold would end at F + 5; the loop below goes to F
    // + 7, and the second action must still be running there.
    const int32_t restarted = t.w.World().FrameNumber();
    group.Trigger();
    EXPECT_FALSE(second->IsCanceling()) << "a hold is running";
    EXPECT_EQ(sentry.Get<RepeatOnceComponent>().StartFrame(), restarted);
    while (t.w.World().FrameNumber() < restarted + 4) t.Tick();
    EXPECT_FALSE(second->IsCanceling() || second->State() == EntityActionState::Done);
    t.Tick(2);
    // The end of the hold stops the current action too; the cancel may have finished by now, so
    // both states count.
    EXPECT_TRUE(second->IsCanceling() || second->State() == EntityActionState::Done);
    EXPECT_FALSE(sentry.Get<RepeatOnceComponent>().Running());
}

TEST_F(AccountAndTriggerGroupsTest, SoundsNeedTheirComponentAtEachCall) {
    SimEntity& sentry = *t.Make("sentry", t.owner);
    EXPECT_NO_THROW(SoundCycleGroup(*context, sentry).Play()) << "no sound player here: nothing";
    // Building the group without the component succeeds here, unlike the account and admission
    // groups; only Play looks for it.
    SoundCycleGroup without(*context, *t.factory);
    EXPECT_THROW(without.Play(), NullReferenceError);
}

} // namespace AccountAndTriggerGroupsTests
} // namespace Veltor::Common
