/*
 * Checks when the attack and damage notifiers speak, by handing them made-up hits and reading what
 * a listener on the world entity heard. NoticeWorld supplies the listener, the highlight list,
 * units to act as attackers and a clock that stands still until a test assigns now. Notified
 * builds a unit with one notifier tied to that clock, and Hit makes the event passed to OnDamaged.
 */
#include "Veltor.Mods.Common/Notifiers/AttackNotifier.h"
#include "Veltor.Mods.Common/Notifiers/DamageNotifier.h"

#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace NotifierTests {

// Drops the channel and the voice, so a spoken and a written notice with the same words look alike
// in said.
class HeardNotices final : public Object, public ParticipantNotices {
public:
    void PlayNotification(const ParticipantObject& p, std::string_view, std::string_view name,
                          std::string_view) override {
        said.push_back(p.InternalName() + ":" + std::string(name));
    }
    void ShowTextNotification(const ParticipantObject& p, std::string_view text) override {
        said.push_back(p.InternalName() + ":" + std::string(text));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<HeardNotices>("NotifierTestNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    std::vector<std::string> said;
};

struct NoticeWorld {
    // Both factories must be registered before Start, since the pointers are looked up on the
    // world entity straight after it.
    NoticeWorld() {
        w.worldParts.push_back([] { return std::make_unique<HeardNotices>(); });
        w.worldParts.push_back([] { return std::make_unique<TimedHighlightList>(); });
        w.Start();
        notices = w.World().WorldEntity()->GetOrDefault<HeardNotices>();
        highlights = w.World().WorldEntity()->GetOrDefault<TimedHighlightList>();
        enemyUnit = w.Unit(w.enemy, {1024, 1024, 0});
        allyUnit = w.Unit(w.ally, {1024, 1024, 0});
    }
    template <class T, class C>
    SimEntity* Notified(ParticipantObject* owner, const C& config) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<T>(config));
        SimEntity* e = w.Unit(owner, {4096, 4096, 0}, std::move(parts));
        // The clock captures this and reads now at each call, so assigning now moves the time for
        // the notifiers already built. The NoticeWorld must therefore stay at its address.
        e->Get<T>().Clock().SetClock([this] { return now; });
        return e;
    }
    // Carries no damage kinds and leaves the health states at their defaults; only the attacker
    // and the amount vary.
    static DamageEvent Hit(SimEntity* attacker, int32_t amount) {
        DamageEvent event;
        event.Damage = DamageRecord({}, amount);
        event.Attacker = attacker;
        return event;
    }

    Testing::RulesWorld w;
    HeardNotices* notices = nullptr;
    TimedHighlightList* highlights = nullptr;
    SimEntity* enemyUnit = nullptr;
    SimEntity* allyUnit = nullptr;
    int64_t now = 0;
};

// The interval must be exceeded, not just reached: after the notice at 0, a hit at 30000 is silent
// and one at 30001 speaks. The silent hit does not restart the wait, or the next, 1 later, would
// be silent too. One notice adds two lines, speech and text, and one marker.
TEST(NotifierTests, OneAttackNoticePerIntervalAndTheFirstHitAtClockZeroCounts) {
    NoticeWorld s;
    AttackNotifierConfig config;
    config.OwnText = "under attack";
    SimEntity* unit = s.Notified<AttackNotifier>(s.w.viewer, config);
    auto& notifier = unit->Get<AttackNotifier>();
    notifier.OnDamaged(*unit, NoticeWorld::Hit(s.enemyUnit, 10));
    EXPECT_EQ(s.notices->said, (std::vector<std::string>{"Multi0:UnitUnderAttack", "Multi0:under attack"}));
    EXPECT_EQ(s.highlights->Markers().size(), 1u);
    s.now = 30000;
    notifier.OnDamaged(*unit, NoticeWorld::Hit(s.enemyUnit, 10));
    EXPECT_EQ(s.notices->said.size(), 2u);
    s.now = 30001;
    notifier.OnDamaged(*unit, NoticeWorld::Hit(s.enemyUnit, 10));
    EXPECT_EQ(s.notices->said.size(), 4u);
    EXPECT_EQ(s.highlights->Markers().size(), 2u);
    EXPECT_EQ(notifier.Clock().LastNotice(), 30001);
}

TEST(NotifierTests, WhoHitsAndHowMuchDecideTheNotice) {
    struct Case {
        const char* name;
        int owner;    // 0 local, 1 its ally
        int attacker; // 0 none, 1 enemy, 2 ally, 3 world, 4 own side
        int32_t amount;
        std::vector<std::string> attackSaid;
        bool damageNoticed;
    };
    // The attack notice needs an attacker that is neither the world nor the owner's side, and an
    // ally's hit must do damage: 5 speaks, 0 does not. The damage notice accepts no attacker and
    // an amount of 0, but drops own-side hits and healing, so the enemy's -5 triggers the first
    // notifier and not the second.
    const Case cases[] = {
        {"enemy hit on own unit", 0, 1, 5, {"Multi0:UnitUnderAttack"}, true},
        {"ally's heal of 0", 0, 2, 0, {}, true},
        {"ally's hit of 5", 0, 2, 5, {"Multi0:UnitUnderAttack"}, true},
        {"healing by an enemy", 0, 1, -5, {"Multi0:UnitUnderAttack"}, false},
        {"no attacker", 0, 0, 5, {}, true},
        {"the world", 0, 3, 5, {}, true},
        {"own side", 0, 4, 5, {}, false},
        {"enemy hit on an ally's unit", 1, 1, 5, {"Multi0:ally help"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoticeWorld s;
        AttackNotifierConfig attack;
        attack.AllyNotification = "ally help";
        DamageNotifierConfig damage;
        ParticipantObject* owner = c.owner == 0 ? s.w.viewer : s.w.ally;
        SimEntity* attacked = s.Notified<AttackNotifier>(owner, attack);
        SimEntity* damaged = s.Notified<DamageNotifier>(owner, damage);
        SimEntity* own = s.w.Unit(owner, {2048, 2048, 0});
        // Indexed by Case::attacker. Entry 2 is an ally of whoever owns the unit, hence a viewer's
        // unit when the owner is the ally.
        SimEntity* attackers[] = {nullptr, s.enemyUnit, c.owner == 0 ? s.allyUnit : s.w.Unit(s.w.viewer, {0, 0, 0}),
                                  s.w.World().WorldEntity(), own};
        attacked->Get<AttackNotifier>().OnDamaged(*attacked, NoticeWorld::Hit(attackers[c.attacker], c.amount));
        EXPECT_EQ(s.notices->said, c.attackSaid);
        // Both notifiers write to the same list, so it is emptied before the second one is asked.
        s.notices->said.clear();
        damaged->Get<DamageNotifier>().OnDamaged(*damaged, NoticeWorld::Hit(attackers[c.attacker], c.amount));
        EXPECT_EQ(!s.notices->said.empty(), c.damageNoticed);
    }
}

TEST(NotifierTests, FilteredDamageTypesGiveNoDamageNotice) {
    NoticeWorld s;
    DamageNotifierConfig config;
    // The filter names the kinds to leave out. The filtered hit does not use up the interval
    // either: the plain hit after it, at the same clock time 0, is still announced.
    config.DamageTypeFilter = DamageKindSet{"Fire"};
    SimEntity* unit = s.Notified<DamageNotifier>(s.w.viewer, config);
    DamageEvent fire = NoticeWorld::Hit(s.enemyUnit, 5);
    fire.Damage = DamageRecord(DamageKindSet{"Fire"}, 5);
    unit->Get<DamageNotifier>().OnDamaged(*unit, fire);
    EXPECT_TRUE(s.notices->said.empty());
    unit->Get<DamageNotifier>().OnDamaged(*unit, NoticeWorld::Hit(s.enemyUnit, 5));
    EXPECT_EQ(s.notices->said, std::vector<std::string>{"Multi0:UnitDamaged"});
}

TEST(NotifierTests, TheLocalClockNeverReachesTheWorldsHash) {
    AttackNotifierConfig attack;
    DamageNotifierConfig damage;
    NoticeWorld early, late;
    late.now = 987654321;
    for (NoticeWorld* s : {&early, &late}) {
        SimEntity* a = s->Notified<AttackNotifier>(s->w.viewer, attack);
        SimEntity* d = s->Notified<DamageNotifier>(s->w.viewer, damage);
        a->Get<AttackNotifier>().OnDamaged(*a, NoticeWorld::Hit(s->enemyUnit, 5));
        d->Get<DamageNotifier>().OnDamaged(*d, NoticeWorld::Hit(s->enemyUnit, 5));
        // Proves that the two worlds really hold different times, 0 and 987654321; without it,
        // equal hashes could just mean that nothing was stored.
        EXPECT_EQ(a->Get<AttackNotifier>().Clock().LastNotice(), s->now);
    }
    EXPECT_EQ(early.w.World().SyncHash(), late.w.World().SyncHash());
}

} // namespace NotifierTests
} // namespace Veltor::Common
