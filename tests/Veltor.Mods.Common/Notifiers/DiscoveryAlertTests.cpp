/*
 * Covers two things shown to the viewer: the alert when an entity is discovered, and the bar that
 * shows how far a charge has come. The alert tests call the discovery method directly and read the
 * notice recorder and the highlight list, so they need no ticks. The bar tests describe an entity
 * with a set of fixed charges beside the bar and read the value the bar works out from them. In
 * both, the relation between the owner and the viewer decides what comes through.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/ChargeProgressBar.h"
#include "Veltor.Mods.Common/Notifiers/DiscoveryAlert.h"

#include "Veltor.Mods.Common/Interfaces/Presentation/ChargeSource.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

#include "../Helpers/RulesWorld.h"
#include "RecordedNotices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace DiscoveryAlertTests {

using HeardNotices = Testing::RecordedNotices;

// A charge source whose numbers stay as given, so the bar's value can be worked out by hand. Its
// type description lists ChargeSource, which lets it be found by that interface.
class FixedCharge final : public Object, public ChargeSource {
public:
    FixedCharge(int32_t remaining, int32_t total) : remaining(remaining), total(total) {}
    int32_t ChargeRemaining() const override { return remaining; }
    int32_t ChargeTotal() const override { return total; }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FixedCharge>("DiscoveryAlertTestCharge").Interface<ChargeSource>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
    int32_t remaining;
    int32_t total;
};

struct AlertWorld {
    AlertWorld() {
        w.worldParts.push_back([] { return std::make_unique<HeardNotices>(); });
        w.worldParts.push_back([] { return std::make_unique<TimedHighlightList>(); });
        w.Start();
        notices = w.World().WorldEntity()->GetOrDefault<HeardNotices>();
        highlights = w.World().WorldEntity()->GetOrDefault<TimedHighlightList>();
    }
    // The config is handed over at this call, so a test has to set its fields first.
    SimEntity* Alerting(ParticipantObject* owner) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<DiscoveryAlert>(config));
        return w.Unit(owner, {3072, 1024, 0}, std::move(parts));
    }

    Testing::RulesWorld w;
    DiscoveryAlertConfig config;
    HeardNotices* notices = nullptr;
    TimedHighlightList* highlights = nullptr;
};

TEST(DiscoveryAlertTests, OnlyTheViewerIsAlertedAndOnlyOfHostileEntitiesUnlessFriendlyAlertsAreOn) {
    enum class Who { Viewer, Ally };
    struct Case {
        const char* name;
        bool enemyUnit;
        Who discoverer;
        bool allowed;
        bool alertFriendly;
        bool alerted;
    };
    // The first case meets every condition. The next three each spoil one: permission, discoverer
    // or hostility. The last shows that AlertFriendly makes up for the missing hostility.
    for (const Case& c : {Case{"enemy to the viewer", true, Who::Viewer, true, false, true},
                          Case{"not allowed", true, Who::Viewer, false, false, false},
                          Case{"another participant", true, Who::Ally, true, false, false},
                          Case{"a friendly unit", false, Who::Viewer, true, false, false},
                          Case{"a friendly unit, friendly alerts on", false, Who::Viewer, true, true, true}}) {
        AlertWorld t;
        t.config.Notification = "EnemySpotted";
        t.config.TextLine = "Enemy spotted";
        t.config.RadarPing = true;
        t.config.AlertFriendly = c.alertFriendly;
        SimEntity* unit = t.Alerting(c.enemyUnit ? t.w.enemy : t.w.ally);
        ParticipantObject* discoverer = c.discoverer == Who::Viewer ? t.w.viewer : t.w.ally;
        unit->Get<DiscoveryAlert>().OnDiscovered(*unit, *discoverer, c.allowed);
        if (!c.alerted) {
            EXPECT_TRUE(t.notices->said.empty()) << c.name;
            EXPECT_TRUE(t.highlights->Markers().empty()) << c.name;
            continue;
        }
        // The played notification comes before the text line. The recorder writes the channel only
        // for the first, so the two kinds can be told apart.
        EXPECT_EQ(t.notices->said, (std::vector<std::string>{"Multi0:Speech:EnemySpotted", "Multi0:Enemy spotted"}))
            << c.name;
        ASSERT_EQ(t.highlights->Markers().size(), 1u) << c.name;
        const TimedHighlight& ping = *t.highlights->Markers()[0];
        EXPECT_EQ(ping.Position, (Int3Position{3072, 1024, 0}));
        // The colour and the duration of 50 are not set by the test, so they are the config's
        // defaults.
        EXPECT_EQ(ping.Colour, ArgbColor(0xFFFF0000u));
        EXPECT_EQ(ping.Duration, 50);
        // The ping also becomes the current position, for the enemy's unit as well as for the
        // ally's.
        EXPECT_EQ(t.highlights->LastPosition(), ping.Position);
    }
}

TEST(DiscoveryAlertTests, WithoutARadarPingOnlyTheNoticesAreGiven) {
    AlertWorld t;
    // Only the text is set: the notification name is empty and the radar ping off by default, so
    // one text notice is all that may come out.
    t.config.TextLine = "Spotted";
    SimEntity* unit = t.Alerting(t.w.enemy);
    unit->Get<DiscoveryAlert>().OnDiscovered(*unit, *t.w.viewer, true);
    EXPECT_EQ(t.notices->said, std::vector<std::string>{"Multi0:Spotted"}) << "an empty notification is not played";
    EXPECT_TRUE(t.highlights->Markers().empty());
}

// A world with one described entity, "charger", which has a fixed charge for each pair of
// remaining and total, and the bar. The default stances value of 4 lets the viewer see charges of
// its own side.
struct BarWorld {
    explicit BarWorld(std::vector<std::pair<int32_t, int32_t>> charges, int32_t stances = 4) {
        auto bar = std::make_shared<ChargeProgressBarConfig>();
        bar->VisibleStances = stances;
        std::vector<std::shared_ptr<ComponentConfig>> configs;
        // The factory runs after this loop has moved on, so the numbers are copied into it by
        // value.
        for (auto [remaining, total] : charges)
            configs.push_back(std::make_shared<Testing::MadeBy>(
                [remaining = remaining, total = total] { return std::make_unique<FixedCharge>(remaining, total); }));
        configs.push_back(bar);
        w.AddDescriptor("charger", std::move(configs));
        w.Start();
    }
    float ValueFor(ParticipantObject* owner) { return w.Described("charger", owner)->Get<ChargeProgressBar>().Value(); }
    Testing::RulesWorld w;
};

TEST(ChargeProgressBarTests, TheBarShowsTheChargeNearestToReady) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> charges;
        float value;
    };
    // The value is the done share, (total - remaining) / total, and the largest one wins: {75,
    // 100} gives 0.25 and {10, 40} gives 0.75, so the bar shows 0.75. A total of 0 must count as 0
    // instead of being divided by, and it must not hide a real charge beside it.
    for (const Case& c : {Case{"one charge a quarter done", {{75, 100}}, 0.25f},
                          Case{"the nearest of two", {{75, 100}, {10, 40}}, 0.75f},
                          Case{"a total of 0 counts as not started", {{5, 0}}, 0.0f},
                          Case{"beside a real charge", {{5, 0}, {30, 60}}, 0.5f}, Case{"no charges", {}, 0.0f},
                          Case{"ready", {{0, 100}}, 1.0f}}) {
        BarWorld t(c.charges);
        EXPECT_FLOAT_EQ(t.ValueFor(t.w.viewer), c.value) << c.name;
    }
}

TEST(ChargeProgressBarTests, OnlyViewersOfTheConfiguredRelationsSeeTheCharge) {
    struct Case {
        int32_t stances;
        bool enemyOwner;
        float value;
    };
    // The stances are bits. 4 shows the charge of an ally's unit and 1 that of an enemy's, so 1 |
    // 4 = 5 lets the enemy's half-done charge through as 0.5. A viewer left out reads 0.
    for (const Case& c : {Case{4, false, 0.5f}, Case{4, true, 0.0f}, Case{1 | 4, true, 0.5f}, Case{1, false, 0.0f}}) {
        BarWorld t({{50, 100}}, c.stances);
        SimEntity* unit = t.w.Described("charger", c.enemyOwner ? t.w.enemy : t.w.ally);
        const ChargeProgressBar& bar = unit->Get<ChargeProgressBar>();
        EXPECT_FLOAT_EQ(bar.Value(), c.value) << c.stances << (c.enemyOwner ? " enemy" : " ally");
        // The colour and the flag are the same in all four cases, so they do not depend on whether
        // the charge is visible.
        EXPECT_EQ(bar.ProgressColour(), ArgbColor(0xFFFF00FFu));
        EXPECT_FALSE(bar.ProgressFlag());
    }
}

} // namespace DiscoveryAlertTests
} // namespace Veltor::Common
