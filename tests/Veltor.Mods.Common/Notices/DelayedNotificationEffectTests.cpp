/*
 * Runs delayed notifications as effects of a ticking world and checks what they leave behind in
 * two world parts: a recorder of played notices and a list of timed highlights. The effect goes
 * into the world with its delay, the world's ticks drive it, and the tests then read both parts. A
 * last test uses the highlight list without a world, to separate adding a marker from making it
 * the current position.
 */
#include "Veltor.Mods.Common/Notices/DelayedNotificationEffect.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

#include "../Helpers/RulesWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace DelayedNotificationEffectTests {

class RecordedNotices final : public Object, public ParticipantNotices {
public:
    void PlayNotification(const ParticipantObject& participant, std::string_view channel, std::string_view notification,
                          std::string_view faction) override {
        // Joins the four arguments with bars, so one string comparison covers participant,
        // channel, notification and faction. No participant is filtered out here.
        played.push_back(participant.InternalName() + "|" + std::string(channel) + "|" + std::string(notification) +
                         "|" + std::string(faction));
    }
    void ShowTextNotification(const ParticipantObject&, std::string_view) override {}
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<RecordedNotices>("RecordedNotices").Interface<ParticipantNotices>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

    std::vector<std::string> played;
};

struct NoticeWorld {
    NoticeWorld() {
        // The factories have to be queued before Start, because the lookups below expect the parts
        // on the world entity once it has run.
        rules.worldParts.push_back([] { return std::make_unique<TimedHighlightList>(); });
        rules.worldParts.push_back([] { return std::make_unique<RecordedNotices>(); });
        rules.Start();
        highlights = rules.World().WorldEntity()->GetOrDefault<TimedHighlightList>();
        notices = rules.World().WorldEntity()->GetOrDefault<RecordedNotices>();
    }
    Testing::RulesWorld rules;
    TimedHighlightList* highlights = nullptr;
    RecordedNotices* notices = nullptr;
};

TEST(DelayedNotificationEffectTest, PlaysOnceAfterItsDelayAndHighlightsForTheShownParticipant) {
    NoticeWorld w;
    ASSERT_NE(w.highlights, nullptr);
    ASSERT_NE(w.notices, nullptr);
    const Int3Position spot{3000, 2000, 0};
    w.rules.World().AddEffect(std::make_unique<DelayedNotificationEffect>(*w.rules.viewer, "Speech", "UnitLost", 2,
                                                                          true, spot, 0x7FFF0000, 250));
    // The delay counts silent ticks: with 2, ticks 1 and 2 play nothing and tick 3 plays.
    for (int tick = 1; tick <= 2; ++tick) {
        w.rules.World().Tick();
        EXPECT_TRUE(w.notices->played.empty()) << "tick " << tick;
    }
    w.rules.World().Tick();
    ASSERT_EQ(w.notices->played.size(), 1u);
    EXPECT_EQ(w.notices->played[0],
              w.rules.viewer->InternalName() + "|Speech|UnitLost|" + w.rules.viewer->FactionName());
    ASSERT_EQ(w.highlights->Markers().size(), 1u);
    EXPECT_EQ(w.highlights->Markers()[0]->Colour, ArgbColor(0x7FFF0000u));
    EXPECT_EQ(w.highlights->Markers()[0]->Duration, 250);
    EXPECT_EQ(w.highlights->LastPosition(), spot);
    // The effect leaves the world in the tick in which it plays, which is why the extra tick below
    // cannot play it again.
    EXPECT_TRUE(w.rules.World().Effects().empty());
    w.rules.World().Tick();
    EXPECT_EQ(w.notices->played.size(), 1u);
}

TEST(DelayedNotificationEffectTest, AnotherParticipantHearsItWithoutAHighlight) {
    NoticeWorld w;
    // Each effect lacks one of the two things a highlight needs: the first asks for one but
    // belongs to the ally, the second belongs to the viewer but does not ask. A delay of 0 makes
    // both play on the first tick.
    w.rules.World().AddEffect(
        std::make_unique<DelayedNotificationEffect>(*w.rules.ally, "Speech", "Ready", 0, true, Int3Position{}, 1, 2));
    w.rules.World().AddEffect(std::make_unique<DelayedNotificationEffect>(*w.rules.viewer, "Speech", "Quiet", 0, false,
                                                                          Int3Position{}, 1, 2));
    w.rules.World().Tick();
    EXPECT_EQ(w.notices->played.size(), 2u);
    EXPECT_TRUE(w.highlights->Markers().empty());
}

TEST(TimedHighlightListTest, TheConditionDecidesTheCurrentPositionOnly) {
    TimedHighlightList list;
    list.Add([] { return false; }, {1, 1, 0}, ArgbColor::Zero, 0);
    EXPECT_FALSE(list.LastPosition().has_value());
    list.Add([] { return true; }, {2, 2, 0}, ArgbColor::Zero, 0);
    // A refused marker leaves the earlier position in place instead of clearing it, so {2, 2, 0}
    // stays current although three markers are held.
    list.Add([] { return false; }, {3, 3, 0}, ArgbColor::Zero, 0);
    EXPECT_EQ(list.LastPosition(), (Int3Position{2, 2, 0}));
    EXPECT_EQ(list.Markers().size(), 3u);
    // An empty function is rejected when it is added, so a marker in the list has a condition that
    // can be called.
    EXPECT_THROW(list.Add({}, {}, ArgbColor::Zero, 0), ArgumentNullError);
}

} // namespace DelayedNotificationEffectTests
} // namespace Veltor::Common
