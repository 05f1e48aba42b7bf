/*
 * Drives two entity parts by commands: one places a marker highlight with a notice, the other
 * gives a notice some ticks after a command arms it. A test attaches the part to a unit, delivers
 * a command and ticks the world, because the effect of a command shows only at the end of that
 * frame. The results are read from the notice recorder and the highlight list on the world entity.
 * Two shorter tests check the arming names and the removal of highlights without a world.
 */
#include "Veltor.Mods.Common/Notifiers/DelayedCommandNotice.h"
#include "Veltor.Mods.Common/Notifiers/MapMarker.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Notices/TimedHighlightList.h"

#include "../Helpers/RulesWorld.h"
#include "RecordedNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Veltor::Common {
namespace CommandNoticeTests {

using SaidNotices = Testing::RecordedNotices;

struct CommandWorld {
    CommandWorld() {
        w.worldParts.push_back([] { return std::make_unique<SaidNotices>(); });
        w.worldParts.push_back([] { return std::make_unique<TimedHighlightList>(); });
        w.Start();
        notices = w.World().WorldEntity()->GetOrDefault<SaidNotices>();
        highlights = w.World().WorldEntity()->GetOrDefault<TimedHighlightList>();
    }
    // Places a unit that carries one extra part of type T built from the config. T has to be named
    // by the caller, while C follows from the argument.
    template <class T, class C>
    SimEntity* With(ParticipantObject* owner, const C& config) {
        std::vector<std::unique_ptr<Object>> parts;
        parts.push_back(std::make_unique<T>(config));
        return w.Unit(owner, {2048, 2048, 0}, std::move(parts));
    }
    // Builds a command aimed at a position. Left out, the position is the zero position, which is
    // still a target, unlike CommandTarget::None.
    static CommandRecord Command(std::string name, SimEntity* subject, Int3Position at = {}) {
        return CommandRecord::CreateWithTarget(std::move(name), subject->shared_from_this(),
                                               CommandTarget::Position(at), false);
    }

    Testing::RulesWorld w;
    SaidNotices* notices = nullptr;
    TimedHighlightList* highlights = nullptr;
};

TEST(CommandNoticeTests, ASecondMarkerReplacesTheFirstHighlight) {
    CommandWorld s;
    MapMarkerConfig config;
    SimEntity* unit = s.With<MapMarker>(s.w.viewer, config);
    auto& marker = unit->Get<MapMarker>();
    // This command has a valid position too, so it is the name alone that keeps it from placing a
    // marker.
    unit->DeliverCommand(CommandWorld::Command("Stop", unit, {1024, 1024, 0}));
    s.w.World().Tick();
    EXPECT_TRUE(s.highlights->Markers().empty());

    unit->DeliverCommand(CommandWorld::Command(std::string(MapMarkerConfig::MarkerCommand), unit, {1024, 1024, 0}));
    EXPECT_TRUE(s.highlights->Markers().empty()); // placed at the end of the frame
    s.w.World().Tick();
    ASSERT_EQ(s.highlights->Markers().size(), 1u);
    // The test leaves the config untouched, so this notification name and the duration of 750
    // checked below are its defaults.
    EXPECT_EQ(s.notices->said, std::vector<std::string>{"Multi0:Speech:MarkerPlaced"});
    const TimedHighlight* first = marker.CurrentHighlight();

    // The same unit marks a second place. Its old highlight has to leave the list as the new one
    // enters, so the count stays at 1 and the current position moves along.
    unit->DeliverCommand(CommandWorld::Command(std::string(MapMarkerConfig::MarkerCommand), unit, {3072, 1024, 0}));
    s.w.World().Tick();
    ASSERT_EQ(s.highlights->Markers().size(), 1u);
    EXPECT_NE(marker.CurrentHighlight(), first);
    EXPECT_EQ(s.highlights->Markers()[0]->Position, (Int3Position{3072, 1024, 0}));
    EXPECT_EQ(s.highlights->Markers()[0]->Duration, 750);
    EXPECT_EQ(s.highlights->LastPosition(), (Int3Position{3072, 1024, 0}));
}

TEST(CommandNoticeTests, AnEnemysMarkerIsNotAnnouncedToTheViewer) {
    CommandWorld s;
    MapMarkerConfig config;
    SimEntity* unit = s.With<MapMarker>(s.w.enemy, config);
    unit->DeliverCommand(CommandWorld::Command(std::string(MapMarkerConfig::MarkerCommand), unit, {1024, 1024, 0}));
    s.w.World().Tick();
    EXPECT_TRUE(s.notices->said.empty());
    // The enemy's highlight is still added to the list; its condition only keeps it from becoming
    // the viewer's current position, and no notice is spoken.
    ASSERT_EQ(s.highlights->Markers().size(), 1u);
    EXPECT_FALSE(s.highlights->LastPosition().has_value());
}

TEST(CommandNoticeTests, AMarkerCommandWithoutATargetMarksNothing) {
    CommandWorld s;
    MapMarkerConfig config;
    SimEntity* unit = s.With<MapMarker>(s.w.viewer, config);
    // The name is the right one but there is no position to mark, so neither a highlight nor a
    // notice may come out of it.
    unit->DeliverCommand(CommandRecord::CreateWithTarget(std::string(MapMarkerConfig::MarkerCommand),
                                                         unit->shared_from_this(), CommandTarget::None, false));
    s.w.World().Tick();
    EXPECT_TRUE(s.highlights->Markers().empty());
    EXPECT_TRUE(s.notices->said.empty());
}

TEST(CommandNoticeTests, TheNoticeComesOnTheEleventhTickAfterArming) {
    CommandWorld s;
    DelayedCommandNoticeConfig config;
    config.Notification = "Ready";
    SimEntity* unit = s.With<DelayedCommandNotice>(s.w.viewer, config);
    auto& notice = unit->Get<DelayedCommandNotice>();
    // "Stop" is not among the built-in arming names, so the part must stay unarmed even after the
    // frame has ended.
    unit->DeliverCommand(CommandWorld::Command("Stop", unit));
    s.w.World().Tick();
    EXPECT_FALSE(notice.Armed());

    unit->DeliverCommand(CommandWorld::Command("Deploy", unit));
    s.w.World().Tick(); // armed at the end of this frame
    ASSERT_TRUE(notice.Armed());
    // The tick that armed the notice does not count towards the wait. Ten further ticks stay
    // silent and the eleventh speaks.
    for (int tick = 1; tick <= 10; ++tick) s.w.World().Tick();
    EXPECT_TRUE(s.notices->said.empty());
    s.w.World().Tick();
    EXPECT_EQ(s.notices->said, std::vector<std::string>{"Multi0:Speech:Ready"});
    // Speaking disarms the part and puts the counter back to 0, so it is in its resting state
    // again.
    EXPECT_FALSE(notice.Armed());
    EXPECT_EQ(notice.Counter(), 0);
}

TEST(CommandNoticeTests, CommandNamesFromTheRulesReplaceTheBuiltInOnes) {
    DelayedCommandNoticeConfig config;
    for (const char* name : {"Deploy", "ReturnToBase", "Repair"}) EXPECT_TRUE(config.Arms(name)) << name;
    EXPECT_FALSE(config.Arms("Stop"));
    // Names given by the rules take the place of the whole built-in list instead of adding to it,
    // so "Deploy" stops arming.
    config.CommandNames = {"Stop"};
    EXPECT_TRUE(config.Arms("Stop"));
    EXPECT_FALSE(config.Arms("Deploy"));
}

TEST(CommandNoticeTests, HighlightsAreRemovedByTheirHandle) {
    TimedHighlightList list;
    auto a = list.Add([] { return true; }, {1, 1, 0}, ArgbColor::Zero, 0);
    auto b = list.Add([] { return true; }, {2, 2, 0}, ArgbColor::Zero, 0);
    list.Remove(a.get());
    // Removing a highlight that is already gone must do nothing. The local handle keeps the object
    // alive, so the pointer is still valid for this second call.
    list.Remove(a.get());
    ASSERT_EQ(list.Markers().size(), 1u);
    EXPECT_EQ(list.Markers()[0], b);
}

} // namespace CommandNoticeTests
} // namespace Veltor::Common
