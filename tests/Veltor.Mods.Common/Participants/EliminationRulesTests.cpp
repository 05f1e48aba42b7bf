/*
 * Checks the functions behind the elimination rules: who counts as an enemy of an entity's owner,
 * which team number a participant has, and how an outcome notice is given at once or through the
 * delayed queue. For the notices, NoticeWorld puts a Notices part on the world, which turns each
 * call into a line of text that the tests compare. The delayed queue is shared beyond a single
 * test, so NoticeWorld replaces it both before and after use.
 */
#include "Veltor.Mods.Common/Participants/EliminationRules.h"

#include "Veltor.Game/Session/SessionInfo.h"
#include "Veltor.Game/Simulation/WorldCommandManager.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Participants/IndexedEntryListConfig.h"

#include "../Helpers/RulesWorld.h"

#include "../Match/MatchWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace EliminationRulesTests {

using Testing::RulesWorld;

// Sounds are written as "hears" and texts as "reads", so one log shows both kinds of notice and
// their order. The notification's first string argument is ignored.
class Notices final : public Object, public ParticipantNotices {
public:
    explicit Notices(std::vector<std::string>& log) : log_(log) {}
    void PlayNotification(const ParticipantObject& p, std::string_view, std::string_view name,
                          std::string_view faction) override {
        log_.push_back(p.InternalName() + " hears " + std::string(name) + " (" + std::string(faction) + ")");
    }
    void ShowTextNotification(const ParticipantObject& p, std::string_view text) override {
        log_.push_back(p.InternalName() + " reads " + std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Notices>("EliminationTestNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::vector<std::string>& log_;
};

TEST(EliminationRulesTest, EnemiesArePlayingParticipantsThatAreNoAllies) {
    RulesWorld w;
    w.Start();
    SimEntity* base = w.Unit(w.viewer, Int3Position(2048, 2048, 0));
    EXPECT_FALSE(IsEliminationEnemy(*base, *w.viewer));
    EXPECT_FALSE(IsEliminationEnemy(*base, *w.ally));
    EXPECT_TRUE(IsEliminationEnemy(*base, *w.enemy));
    EXPECT_TRUE(IsStillPlaying(*w.enemy));
    // The same entity and participant gave true just before, so the outcome is read at the time of
    // the call.
    w.enemy->SetOutcome(2);
    EXPECT_FALSE(IsEliminationEnemy(*base, *w.enemy)) << "a finished participant no longer counts";
    EXPECT_FALSE(IsStillPlaying(*w.enemy));
    // A decided ally must not turn into an enemy either.
    w.ally->SetOutcome(2);
    EXPECT_FALSE(IsEliminationEnemy(*base, *w.ally));
    EXPECT_TRUE(IsOwnedBy(*base, *w.viewer));
    // Ownership is stricter than alliance: an ally does not own the viewer's unit.
    EXPECT_FALSE(IsOwnedBy(*base, *w.ally));
}

TEST(EliminationRulesTest, TheGroupIsTheClientsTeamOrNoneWithoutAClient) {
    Testing::SessionManager sessions;
    SessionClient client;
    client.Index = 0; // the viewer's
    client.SlotValueB = 3;
    sessions.session.Clients.push_back(client);
    RulesWorld w;
    // Set before Start, and sessions is declared before the world so that it outlives it.
    w.commands = &sessions;
    w.Start();
    EXPECT_EQ(GroupNumberOf(*w.viewer), 3);
    // Clearing the list after the first answer shows that the number is looked up on each call and
    // not remembered from the start.
    sessions.session.Clients.clear();
    EXPECT_EQ(GroupNumberOf(*w.viewer), 0);
    RulesWorld alone;
    alone.Start();
    EXPECT_EQ(GroupNumberOf(*alone.viewer), 0);
}

struct NoticeWorld {
    NoticeWorld() {
        ReplaceSharedDelayedActionQueue();
        texts.WonNotification = "Won";
        texts.WonText = "You have won.";
        texts.LostNotification = "Lost";
        texts.LostText = "You have lost.";
        w.viewerFaction = "north";
        w.worldParts.push_back([this] { return std::make_unique<Notices>(log); });
        w.Start();
    }
    // Runs before the members are destroyed, so actions still queued are dropped while the world
    // and log they may use exist.
    ~NoticeWorld() { ReplaceSharedDelayedActionQueue(); }
    RulesWorld w;
    IndexedEntryListConfig texts;
    std::vector<std::string> log;
};

TEST(EliminationRulesTest, OnlyTheLocalParticipantHearsItsOutcomeWhileTheWorldAllows) {
    NoticeWorld t;
    // The flag picks the won or the lost texts. An empty function as the last argument sets no
    // condition, and the viewer's faction is passed along with the sound.
    GiveOutcomeNotice(*t.w.viewer, t.texts, true, {});
    EXPECT_EQ(t.log, (std::vector<std::string>{"Multi0 hears Won (north)", "Multi0 reads You have won."}));
    t.log.clear();
    GiveOutcomeNotice(*t.w.ally, t.texts, false, {});
    // The viewer would hear this one, but the condition returns false for the world and blocks
    // both the sound and the text.
    GiveOutcomeNotice(*t.w.viewer, t.texts, false, [](const SimulationWorld&) { return false; });
    EXPECT_TRUE(t.log.empty());
}

TEST(EliminationRulesTest, NoticesWaitInTheDelayedQueueUnlessSuppressed) {
    for (bool suppressed : {false, true}) {
        NoticeWorld t;
        OutcomeNoticeSettings settings;
        // Even a delay of 0 does not give the notice inside the call; it still waits until the
        // queue is run. Two lines are then expected, the sound and the text, or none when
        // suppressed.
        settings.NoticeDelay = 0;
        settings.SuppressNotices = suppressed;
        QueueOutcomeNotice(*t.w.viewer, t.texts, false, settings, {});
        EXPECT_TRUE(t.log.empty()) << "nothing before the queue runs";
        RunDueDelayedActions();
        EXPECT_EQ(t.log.size(), suppressed ? 0u : 2u);
    }
}

} // namespace EliminationRulesTests
} // namespace Veltor::Common
