/*
 * Calls the event methods of the announcing components and compares the lines that reach the
 * recorder on the world entity with the expected ones. AnnounceWorld builds the world, With sets a
 * component beside a unit, and the test then reads said and voices from notices. Lines name
 * participants by internal name: Multi0 is the viewer, Multi1 the ally, Multi2 the enemy. A voice
 * line that ends in a bare colon means an empty faction. The lists keep growing, so a test clears
 * them before a step it wants to judge alone.
 */
#include "Veltor.Mods.Common/Notifiers/AppearanceNotifier.h"
#include "Veltor.Mods.Common/Notifiers/CaptureNotifier.h"
#include "Veltor.Mods.Common/Notifiers/EventAnnouncer.h"
#include "Veltor.Mods.Common/Notifiers/KillNotifier.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"

#include "../Helpers/RulesWorld.h"
#include "RecordedNotices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace MatchAnnouncementTests {

using Said = std::vector<std::string>;

// The rules world with recorded notices; the viewer (the local participant
// unless a test says otherwise) speaks with the "north" voice, the others
// with none.
struct AnnounceWorld {
    // The viewer's settings and the recorder's factory are in place before Start, because the
    // lookup right after it expects the recorder on the world entity. The notices pointer is
    // borrowed from there and must not be used after w is gone.
    explicit AnnounceWorld(bool viewerIsLocal = true) {
        w.viewerIsLocal = viewerIsLocal;
        w.viewerFaction = "north";
        w.worldParts.push_back([] { return std::make_unique<Testing::RecordedNotices>(); });
        w.Start();
        notices = w.World().WorldEntity()->GetOrDefault<Testing::RecordedNotices>();
    }
    // The component, kept beside a unit of the owner (the operations are
    // driven directly, not by the unit's notifications).
    template <class T>
    T& With(ParticipantObject* owner, std::unique_ptr<T> component) {
        unit = w.Unit(owner, {2048, 2048, 0});
        // The reference is taken before the move, which leaves the parameter empty. It stays good
        // when the vector grows, since the object itself does not move on the heap.
        T& kept = *component;
        components.push_back(std::move(component));
        return kept;
    }

    // Declared before components, so that these are destroyed first, while the world still exists.
    Testing::RulesWorld w;
    Testing::RecordedNotices* notices = nullptr;
    SimEntity* unit = nullptr;
    std::vector<std::unique_ptr<Object>> components;
};

// Only the text is set, so UnitReady is the config's own default. NotifyLocalParticipant changes
// who is addressed, not the voice: the line goes to Multi0 instead of Multi2, yet the voice stays
// the enemy's empty one.
TEST(MatchAnnouncementTests, EventsAreAnnouncedOnlyToAPlayingLocalParticipant) {
    enum class Local { Playing, None, Finished };
    struct Case {
        const char* name;
        Local local;
        bool toLocal;
        Said said;
        Said voices;
    };
    // The owner is the enemy, whose faction gives the voice.
    const Case cases[] = {
        {"to the owner", Local::Playing, false, {"Multi2:Speech:UnitReady", "Multi2:ready"}, {"Multi2:"}},
        {"to the local participant", Local::Playing, true, {"Multi0:Speech:UnitReady", "Multi0:ready"}, {"Multi0:"}},
        {"no local participant (a replay)", Local::None, false, {}, {}},
        {"no local participant, to the local one", Local::None, true, {}, {}},
        {"a local participant that has finished", Local::Finished, false, {}, {}},
        {"a finished local participant, to it", Local::Finished, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // None keeps the viewer as a participant but not as the local one; Finished keeps him
        // local and gives him an outcome before the event arrives.
        AnnounceWorld t(c.local != Local::None);
        EventAnnouncerConfig config;
        config.TextNotification = "ready";
        config.NotifyLocalParticipant = c.toLocal;
        EventAnnouncer& announcer = t.With(t.w.enemy, std::make_unique<EventAnnouncer>(&config));
        if (c.local == Local::Finished) t.w.viewer->SetOutcome(1);
        announcer.OnEvent(*t.unit);
        EXPECT_EQ(t.notices->said, c.said);
        EXPECT_EQ(t.notices->voices, c.voices);
    }
}

// Here the announcer is a part of the unit, so the world's own adding of the entity drives it.
// Exactly one line for the removal and return shows that leaving the world says nothing.
TEST(MatchAnnouncementTests, EachEntryIntoTheWorldIsAnnouncedInTheOwnersVoice) {
    AnnounceWorld t;
    EventAnnouncerConfig config;
    config.NotifyLocalParticipant = true;
    std::vector<std::unique_ptr<Object>> parts;
    parts.push_back(std::make_unique<EventAnnouncer>(&config));
    SimEntity* unit = t.w.Unit(t.w.viewer, {2048, 2048, 0}, std::move(parts));
    // Creating the unit may already have announced it, so the lists are emptied before the entry
    // under test.
    t.notices->said.clear();
    t.notices->voices.clear();
    t.w.World().RemoveEntity(*unit);
    t.w.World().AddEntity(*unit);
    EXPECT_EQ(t.notices->said, Said{"Multi0:Speech:UnitReady"});
    EXPECT_EQ(t.notices->voices, Said{"Multi0:north"});
}

// A kill is told by the step from a lesser state to Wrecked. The attacker is a parameter so that a
// test can also name the victim itself.
DamageEvent Kill(SimEntity* attacker) {
    DamageEvent event;
    event.Damage = DamageRecord({}, 100);
    event.Attacker = attacker;
    event.NewState = DamageState::Wrecked;
    event.PreviousState = DamageState::Battered;
    return event;
}

// The quiet time is measured from the last kill, announced or not. The kill at 4000 comes 3000
// after the first and is silent, but moves LastNotice to 4000; the one at 9100 comes 5100 after
// that and is heard. The first, at 1000, is heard although the clock is still that low, so a fresh
// notifier does not count time zero as a kill.
TEST(MatchAnnouncementTests, KillsAreAnnouncedOncePerQuietInterval) {
    AnnounceWorld t;
    KillNotifierConfig config;
    int64_t now = 0;
    KillNotifier& notifier = t.With(t.w.viewer, std::make_unique<KillNotifier>(config));
    notifier.Clock().SetClock([&now] { return now; });
    SimEntity* killer = t.unit;
    SimEntity* victim = t.w.Unit(t.w.enemy, {1024, 1024, 0});
    struct Step {
        int64_t at;
        bool announced;
    };
    for (const Step& step : {Step{1000, true}, Step{4000, false}, Step{9100, true}}) {
        now = step.at;
        t.notices->said.clear();
        notifier.OnDamageDealt(*killer, *victim, Kill(killer));
        EXPECT_EQ(t.notices->said, step.announced ? Said{"Multi0:Speech:EnemyUnitKilled"} : Said{}) << step.at;
        EXPECT_EQ(notifier.Clock().LastNotice(), step.at) << "every kill counts as the last one";
    }
    // The voices are not cleared between steps, so the last entry belongs to the kill at 9100.
    EXPECT_EQ(t.notices->voices.back(), "Multi0:north");

    // Long after: a death the victim caused itself, and damage that did not
    // kill, are not kills of this entity.
    now = 100000;
    t.notices->said.clear();
    // The entity passed as the dealer is still the killer; the event's own attacker, the victim,
    // is what rules this kill out.
    notifier.OnDamageDealt(*killer, *victim, Kill(victim));
    DamageEvent wound = Kill(killer);
    wound.NewState = DamageState::Crippled;
    notifier.OnDamageDealt(*killer, *victim, wound);
    EXPECT_TRUE(t.notices->said.empty());
    EXPECT_EQ(notifier.Clock().LastNotice(), 9100) << "ignored events do not hold the next notice back";
}

// The new owner is told first, speech before text, then the old owner. Written lines have no
// voice, so four lines give two voices. With both flags off, Multi0 hears the old owner's empty
// voice; with both on, Multi2 hears "north".
TEST(MatchAnnouncementTests, BothOwnersHearTheCaptureInTheChosenVoices) {
    struct Case {
        const char* name;
        bool captureVoiceFromNew;
        bool lossVoiceFromNew;
        Said voices;
    };
    const Case cases[] = {
        {"defaults: each in its own voice", true, false, {"Multi0:north", "Multi2:"}},
        {"both in the old owner's voice", false, false, {"Multi0:", "Multi2:"}},
        {"both in the new owner's voice", true, true, {"Multi0:north", "Multi2:north"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnnounceWorld t;
        CaptureNotifierConfig config;
        config.TextNotification = "taken";
        config.LossNotification = "BuildingLost";
        config.LossTextNotification = "lost";
        config.CaptureVoiceFromNewOwner = c.captureVoiceFromNew;
        config.LossVoiceFromNewOwner = c.lossVoiceFromNew;
        CaptureNotifier& notifier = t.With(t.w.enemy, std::make_unique<CaptureNotifier>(config));
        SimEntity* captor = t.w.Unit(t.w.viewer, {1024, 1024, 0});
        // Both owners are given as arguments; the unit itself still belongs to the enemy during
        // the call.
        notifier.OnCaptured(*t.unit, *captor, t.w.enemy, t.w.viewer, {});
        EXPECT_EQ(t.notices->said, (Said{"Multi0:Speech:BuildingCaptured", "Multi0:taken", "Multi2:Speech:BuildingLost",
                                         "Multi2:lost"}));
        EXPECT_EQ(t.notices->voices, c.voices);
    }

    AnnounceWorld t;
    CaptureNotifierConfig config;
    CaptureNotifier& notifier = t.With(t.w.enemy, std::make_unique<CaptureNotifier>(config));
    notifier.OnCaptured(*t.unit, *t.unit, nullptr, t.w.viewer, {});
    EXPECT_EQ(t.notices->said, Said{"Multi0:Speech:BuildingCaptured"})
        << "no old owner, no loss notice; unset lines are left out";
}

// Relationships is a bit mask: 1 matches enemies and 4 allies, so the default 7 includes allies,
// as 7 & 4 is not zero. The viewer's own units follow NotifyOwnEntities instead: with mask 1 they
// are announced when it is on and silent when it is off.
TEST(MatchAnnouncementTests, AppearancesAreAnnouncedByTheOwnersRelationToTheViewer) {
    enum class Owner { Enemy, Ally, Viewer };
    struct Case {
        const char* name;
        int32_t relationships;
        bool ownEntities;
        Owner owner;
        bool viewerIsLocal;
        Said said;
    };
    const Case cases[] = {
        {"enemies only: an enemy", 1, true, Owner::Enemy, true, {"Multi2:Speech:Spotted"}},
        {"enemies only: an ally", 1, true, Owner::Ally, true, {}},
        {"enemies only: the viewer's own", 1, true, Owner::Viewer, true, {"Multi0:Speech:Spotted"}},
        {"enemies only, not own entities: the viewer's own", 1, false, Owner::Viewer, true, {}},
        {"allies: an ally", 4, false, Owner::Ally, true, {"Multi1:Speech:Spotted"}},
        {"default relations: an ally", 7, false, Owner::Ally, true, {"Multi1:Speech:Spotted"}},
        {"no local participant: the shown one is the viewer", 1, false, Owner::Enemy, false, {"Multi2:Speech:Spotted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnnounceWorld t(c.viewerIsLocal);
        AppearanceNotifierConfig config;
        config.Notification = "Spotted";
        config.Relationships = c.relationships;
        config.NotifyOwnEntities = c.ownEntities;
        ParticipantObject* owner = c.owner == Owner::Enemy ? t.w.enemy : c.owner == Owner::Ally ? t.w.ally : t.w.viewer;
        AppearanceNotifier& notifier = t.With(owner, std::make_unique<AppearanceNotifier>(&config));
        notifier.OnEvent(*t.unit);
        EXPECT_EQ(t.notices->said, c.said);
        // Set in the silent rows too, which is what lets a silent event use up OnlyOnce.
        EXPECT_TRUE(notifier.Notified());
    }
}

TEST(MatchAnnouncementTests, OnlyOnceSilencesEverySecondAppearance) {
    for (bool onlyOnce : {false, true}) {
        AnnounceWorld t;
        AppearanceNotifierConfig config;
        config.Notification = "Spotted";
        config.Relationships = 1;
        config.OnlyOnce = onlyOnce;
        AppearanceNotifier& notifier = t.With(t.w.enemy, std::make_unique<AppearanceNotifier>(&config));
        notifier.OnEvent(*t.unit);
        notifier.OnEvent(*t.unit);
        EXPECT_EQ(t.notices->said.size(), onlyOnce ? 1u : 2u) << onlyOnce;
    }

    // The first event counts even when it announced nothing.
    AnnounceWorld t;
    AppearanceNotifierConfig config;
    config.Notification = "Spotted";
    config.Relationships = 1;
    config.OnlyOnce = true;
    AppearanceNotifier& notifier = t.With(t.w.ally, std::make_unique<AppearanceNotifier>(&config));
    notifier.OnEvent(*t.unit);
    // Under the enemy this unit would match mask 1 and be announced, so the silence that follows
    // can only come from the first event, spent while the ally owned it.
    t.unit->SetOwner(t.w.enemy);
    notifier.OnEvent(*t.unit);
    EXPECT_TRUE(t.notices->said.empty());
}

} // namespace MatchAnnouncementTests
} // namespace Veltor::Common
