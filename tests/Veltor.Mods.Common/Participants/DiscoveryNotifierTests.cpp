/*
 * Ticks a DiscoveryNotifier on the viewer's participant entity by hand and compares what it
 * reports with lines of text. Units placed for the tests carry a Heard, and the enemy's own entity
 * carries an OwnerHeard. Both append to the one log in DiscoveryWorld, so the log also shows the
 * order of the calls. A test places units, calls Tick and empties the log with Take, so that the
 * next comparison starts from nothing.
 */
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Participants/DiscoveryNotice.h"
#include "Veltor.Mods.Common/Participants/DiscoveryNotifier.h"
#include "Veltor.Mods.Common/Participants/DiscoveryObserver.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DiscoveryNotifierTests {

using Log = std::vector<std::string>;

// Records "<entity id> <discoverer> <allowed>" for every report it hears.
class Heard final : public Object, public DiscoveryNotice, public DiscoveryObserver {
public:
    Heard(Log& log, std::string kind) : log_(&log), kind_(std::move(kind)) {}
    std::string_view NoticeName() const override { return "unit"; }
    std::string_view NoticeKind() const override { return kind_; }
    void OnDiscovered(SimEntity& discovered, ParticipantObject& discoverer, bool allowed) override {
        log_->push_back(std::to_string(discovered.ID()) + " " + discoverer.InternalName() + (allowed ? " yes" : " no"));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<Heard>("DiscoveryTestHeard").Interface<DiscoveryNotice>().Interface<DiscoveryObserver>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
    std::string kind_;
};

// Its lines start with "owner", which keeps a report to the owning participant's entity apart from
// a report to the unit itself when both concern the same ID.
class OwnerHeard final : public Object, public DiscoveryObserver {
public:
    explicit OwnerHeard(Log& log) : log_(&log) {}
    void OnDiscovered(SimEntity& discovered, ParticipantObject& discoverer, bool allowed) override {
        log_->push_back("owner " + std::to_string(discovered.ID()) + " " + discoverer.InternalName() +
                        (allowed ? " yes" : " no"));
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<OwnerHeard>("DiscoveryTestOwnerHeard").Interface<DiscoveryObserver>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Log* log_;
};

// Builds the text a Heard writes when the viewer is the discoverer; Multi0 is the viewer's
// internal name. Unit 7 with an allowed notice gives "7 Multi0 yes".
std::string Line(const SimEntity* e, bool allowed) {
    return std::to_string(e->ID()) + " Multi0" + (allowed ? " yes" : " no");
}

// The viewer scans every tick; the enemy's entities report to the log.
struct DiscoveryWorld {
    explicit DiscoveryWorld(int32_t cooldown) {
        config.ScanInterval = 1;
        config.NoticeCooldown = cooldown;
        // Has to be in place before Start, because the last line of this constructor already
        // fetches the notifier from the viewer's entity. The enemy's entity, by contrast, is built
        // explicitly below.
        rules.viewerParts.push_back([this] { return std::make_unique<DiscoveryNotifier>(&config); });
        rules.Start();
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<OwnerHeard>(log));
        rules.enemy->BuildParticipantEntity(std::move(parts));
        notifier = rules.viewer->ParticipantEntity()->GetOrDefault<DiscoveryNotifier>();
    }
    // Without an owner argument the unit belongs to the enemy. All units share one position, so
    // their place cannot explain a difference in what is reported.
    SimEntity* Foreign(const std::string& kind, ParticipantObject* owner = nullptr) {
        std::vector<std::unique_ptr<Object>> more;
        more.push_back(std::make_unique<Heard>(log, kind));
        return rules.Unit(owner != nullptr ? owner : rules.enemy, Int3Position(2048, 2048, 0), std::move(more));
    }
    void Tick() { notifier->Tick(*rules.viewer->ParticipantEntity()); }
    // Hands out the lines so far and leaves the same vector empty, so the pointers held by the
    // listening parts stay valid.
    Log Take() { return std::exchange(log, {}); }

    // The log and the config are declared before rules and therefore destroyed after it, since
    // parts inside that world hold a pointer to the log and the notifier is given the address of
    // the config.
    Log log;
    DiscoveryNotifierConfig config;
    Testing::RulesWorld rules;
    DiscoveryNotifier* notifier = nullptr;
};

TEST(DiscoveryNotifierTest, AnEntityIsReportedAgainOnlyAfterAScanWithoutIt) {
    DiscoveryWorld w(0);
    SimEntity* blinking = w.Foreign("tank");
    SimEntity* steady = w.Foreign("jeep");
    w.Foreign("tank", w.rules.ally); // allies are never reported
    w.Tick();
    // The owner's line follows directly after the first unit's, before the second unit is
    // reported, and it says "no" although that unit got "yes".
    EXPECT_EQ(w.Take(), (Log{Line(blinking, true), "owner " + std::to_string(blinking->ID()) + " Multi0 no",
                             Line(steady, true)}));

    // One scan without the unit is enough to make it new again. The steady jeep stays in view
    // throughout and produces no second line.
    blinking->Get<Testing::Spot>().visible = false;
    w.Tick();
    EXPECT_TRUE(w.Take().empty());
    blinking->Get<Testing::Spot>().visible = true;
    w.Tick();
    EXPECT_EQ(w.Take(), Log{Line(blinking, true)}); // the owner is told once only
    w.Tick();
    EXPECT_TRUE(w.Take().empty());
}

// With a cooldown of 3, the first scan allows one notice per kind: the first tank and the jeep get
// "yes", the second tank "no". The next two scans then allow none, the third allows one and starts
// the wait again, so the fourth is refused.
TEST(DiscoveryNotifierTest, OneAllowedNoticePerKeyAndScanThenTheCooldown) {
    DiscoveryWorld w(3);
    SimEntity* first = w.Foreign("tank");
    SimEntity* second = w.Foreign("tank");
    SimEntity* other = w.Foreign("jeep");
    w.Tick();
    EXPECT_EQ(w.Take(), (Log{Line(first, true), "owner " + std::to_string(first->ID()) + " Multi0 no",
                             Line(second, false), Line(other, true)}));
    EXPECT_EQ(w.notifier->CooldownCountdown(), 3);

    // Cooling down: a newcomer is reported without a notice until the count
    // has run below 1.
    std::vector<bool> allowed;
    for (int i = 0; i < 4; ++i) {
        SimEntity* late = w.Foreign("truck");
        w.Tick();
        const Log heard = w.Take();
        // Exactly one line means that the units seen earlier are not reported again and that the
        // owner is not told a second time.
        ASSERT_EQ(heard.size(), 1u);
        allowed.push_back(heard[0] == Line(late, true));
    }
    EXPECT_EQ(allowed, (std::vector<bool>{false, false, true, false}));
}

TEST(DiscoveryNotifierTest, NothingCountsWhileTheOwnerSeesEverythingOrNoLongerPlays) {
    DiscoveryWorld w(0);
    w.Foreign("tank");
    w.rules.visibility->SetDisabled(true);
    for (int i = 0; i < 3; ++i) w.Tick();
    EXPECT_TRUE(w.Take().empty());
    // The countdown has not moved in three ticks, so the first tick after visibility is enabled
    // again scans at once.
    EXPECT_EQ(w.notifier->ScanCountdown(), 0);
    w.rules.visibility->SetDisabled(false);
    w.Tick();
    // One line from the tank and one from its owner: the tank was not marked as seen during the
    // idle ticks.
    EXPECT_EQ(w.Take().size(), 2u);
}

} // namespace DiscoveryNotifierTests
} // namespace Veltor::Common
