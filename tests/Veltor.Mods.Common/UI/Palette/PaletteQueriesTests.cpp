/*
 * Checks the answers that palettes and countdown lists are drawn from: clock frames, the order and
 * visibility of ability timers, countdown text and colour, production icons, and key and pointer
 * matching. Plain calculations run through tables of cases, while timers and queues are read from
 * small simulated worlds. TimersWorld is ready once constructed; a ProductionPaletteWorld is
 * started, given its entities and then settled before its queues are read.
 */
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Input/KeyChordRef.h"
#include "Veltor.Game/Settings/LaunchArguments.h"
#include "Veltor.Game/Settings/SettingsStartup.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Mods.Common/Production/ProductionItem.h"
#include "Veltor.Mods.Common/Production/StructureConfig.h"
#include "Veltor.Mods.Common/UI/Palette/PaletteQueries.h"

#include "Veltor.Mods.Common/Abilities/ChargeWorld.h"
#include "ProductionPaletteWorld.h"
#include "TestSupport/Content/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace Veltor::Common::Testing {
namespace PaletteQueriesTests {

TEST(PaletteQueriesTest, ItemClocksRunFromTheFirstFrameToTheLast) {
    struct Case {
        int32_t frames, total, left, expected;
    };
    // The finished share of the build is scaled to the last frame index and cut down: 3 of 5 ticks
    // on 32 frames give 3 * 31 / 5 = 18. A total of 0 must give frame 0 rather than a division by
    // zero.
    const Case cases[] = {{32, 5, 5, 0}, {32, 5, 2, 18}, {32, 5, 0, 31}, {32, 0, 0, 0}, {1, 5, 2, 0}};
    for (const Case& c : cases) {
        ProductionItem item(nullptr, "tank", 0, nullptr, {});
        item.SetFramesTotal(c.total);
        item.SetFramesLeft(c.left);
        EXPECT_EQ(PaletteQueries::ItemClockFrame(item, c.frames), c.expected) << c.total << " " << c.left;
    }
}

TEST(PaletteQueriesTest, TimerClocksFollowTheRemainingCharge) {
    struct Case {
        int32_t chargeTicks, remaining;
        ZeroChargeFrame rule;
        int32_t expected;
    };
    // Remaining charge counts in hundredths of a tick, so 250 ticks start at 25000; with 12550
    // left, 12450 * 31 / 25000 gives frame 15. The rule decides these results only where the
    // charge length is 0 and there is no share to compute.
    const Case cases[] = {
        {250, 25000, ZeroChargeFrame::First, 0},
        {250, 12550, ZeroChargeFrame::First, 15},
        {250, 0, ZeroChargeFrame::Last, 31},
        {250, -99, ZeroChargeFrame::First, 31},
        {0, 0, ZeroChargeFrame::First, 0},
        {0, 0, ZeroChargeFrame::Last, 31},
        // More than one charge left, or far past it: the faces at the ends.
        {250, 50000, ZeroChargeFrame::First, 0},
        {250, -30000, ZeroChargeFrame::Last, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaletteQueries::ChargeClockFrame(c.chargeTicks, c.remaining, 32, c.rule), c.expected)
            << c.chargeTicks << " " << c.remaining;

    ChargeWorld t;
    t.Start();
    t.Caster();
    ChargeTimer& timer = *t.Timer();
    EXPECT_EQ(PaletteQueries::TimerClockFrame(timer, 32, ZeroChargeFrame::First), 0) << "a fresh charge";
    // The expected frame is worked out from the timer's own remaining value, so the check does not
    // depend on how many of the 125 ticks were counted.
    t.Tick(125);
    EXPECT_EQ(PaletteQueries::TimerClockFrame(timer, 32, ZeroChargeFrame::First),
              PaletteQueries::ChargeClockFrame(250, timer.Remaining(), 32, ZeroChargeFrame::First));
}

// Four more abilities beside the shared one (ordering 9999): "early"
// (ordering 2), "blocked" (ordering 1, its prerequisite unmet), "late" and
// "later" (ordering 5 both), each on its own caster kind.
struct TimersWorld : ChargeWorld {
    TimersWorld() {
        // The masks decide who sees a countdown: 4 admits the viewer and the ally, 7 the enemy
        // too, and 0 keeps the timer off the list. "blocked" gets 7 so that its mask cannot be
        // what hides it.
        ability->DisplayRelations = 4;
        Add("early", 2, {}, 4);
        Add("blocked", 1, {"radar"}, 7);
        Add("late", 5, {}, 0);
        Add("later", 5, {}, 7);
        Start();
        for (const char* kind : {"caster", "early-caster", "blocked-caster", "late-caster", "later-caster"})
            Make(kind, w.viewer);
        Registry().Update();
        Tick(); // the timers learn that their sources are enabled
    }
    // The name becomes the command name, by which TimerFor finds the timer, and with "-caster"
    // added the entity kind that carries the ability.
    void Add(const std::string& name, int32_t ordering, std::vector<std::string> prerequisites, int32_t relations) {
        auto config = std::make_shared<PlainAbilityConfig>();
        config->CommandName = name;
        config->ChargeTicks = 100;
        config->Ordering = ordering;
        config->Prerequisites = std::move(prerequisites);
        config->DisplayRelations = relations;
        config->EvaluateDefaultConditions();
        w.AddDescriptor(name + "-caster",
                        {std::make_shared<MadeBy>([] { return std::make_unique<Spot>(Int3Position()); }), config});
        extra.push_back(config);
    }
    std::vector<std::shared_ptr<PlainAbilityConfig>> extra;
};

std::vector<std::string> KeysOf(const std::vector<ChargeTimer*>& timers) {
    std::vector<std::string> keys;
    for (const ChargeTimer* timer : timers) keys.push_back(timer->Key());
    return keys;
}

TEST(PaletteQueriesTest, RowsAndIconsLeaveBlockedTimersOutAndKeepTiesInOrder) {
    TimersWorld t;
    ASSERT_TRUE(t.manager->TimerFor("blocked")->IsBlocked());
    const std::string shared = t.ability->CommandName;
    const std::vector<TimerRow> rows = PaletteQueries::BarRows(*t.manager);
    // Stops on a wrong count, because the loop indexes the four expected keys by row number and a
    // fifth row would read past their end.
    ASSERT_EQ(rows.size(), 4U);
    const std::vector<std::string> order{"early", "late", "later", shared};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Key, order[i]);
        EXPECT_EQ(rows[i].Timer, t.manager->TimerFor(order[i]));
        EXPECT_EQ(rows[i].Index, static_cast<int32_t>(i)) << "numbered after the blocked timer left";
    }
    EXPECT_EQ(KeysOf(PaletteQueries::PaletteTimers(*t.manager)), order);
}

TEST(PaletteQueriesTest, TheCountdownListShowsTimersWithDisplayRelationsToThoseTheyAdmit) {
    TimersWorld t;
    const std::vector<ChargeTimer*> timers = PaletteQueries::CountdownTimers(t.World());
    // Unlike the bar rows, this list does not follow the ordering: the shared timer with 9999
    // comes before "early" with 2, just as their casters were made.
    EXPECT_EQ(KeysOf(timers), (std::vector<std::string>{t.ability->CommandName, "early", "later"}))
        << "neither the blocked timer nor one without display relations";
    ChargeTimer& allies = *t.manager->TimerFor("early");
    ChargeTimer& everyone = *t.manager->TimerFor("later");
    struct Case {
        ParticipantObject* RulesWorld::*viewer;
        bool alliesSee;
    };
    for (const Case& c :
         {Case{&RulesWorld::viewer, true}, Case{&RulesWorld::ally, true}, Case{&RulesWorld::enemy, false}}) {
        // CountdownVisibleTo is given only the timer, so the participant it judges by is the
        // world's local one, which changes in each round.
        t.World().SetLocalParticipant(t.w.*c.viewer);
        EXPECT_EQ(PaletteQueries::CountdownVisibleTo(allies), c.alliesSee);
        EXPECT_TRUE(PaletteQueries::CountdownVisibleTo(everyone));
    }

    // The casters all belong to this participant, so its outcome alone empties the list, even of
    // "later", which the enemy could see as well.
    t.w.viewer->SetOutcome(2);
    EXPECT_TRUE(PaletteQueries::CountdownTimers(t.World()).empty()) << "a participant that no longer plays";
}

TEST(PaletteQueriesTest, RelationsAreShownWhenTheyLieInTheMask) {
    // The relation is a bit that must be set in the mask: 2 is missing from 5 (4 + 1) but part of
    // 7 (4 + 2 + 1).
    EXPECT_TRUE(PaletteQueries::RelationShown(4, 4));
    EXPECT_FALSE(PaletteQueries::RelationShown(1, 4));
    EXPECT_FALSE(PaletteQueries::RelationShown(2, 5));
    EXPECT_TRUE(PaletteQueries::RelationShown(2, 7));
}

TEST(PaletteQueriesTest, CountdownLinesTellTheTimeRoundedUpAndBlinkWhenReady) {
    // Remaining charge is cut to whole ticks before the seconds are rounded up: 2550 is 25 ticks
    // of 40 ms, exactly 1 s, while 2600 is 26 ticks, 1040 ms, and shows 2 s.
    EXPECT_EQ(PaletteQueries::CountdownTimeText(2550, 40), "0:01");
    EXPECT_EQ(PaletteQueries::CountdownTimeText(2600, 40), "0:02");
    EXPECT_EQ(PaletteQueries::CountdownTimeText(0, 40), "0:00");
    const ArgbColor own{0xFF102030u};
    struct Case {
        bool ready;
        int32_t frame;
        uint32_t expected;
    };
    // The pairs 24 / 25 and 99 / 100 pin both sides of a colour change.
    const Case cases[] = {{true, 24, 0xFF102030u},  {true, 25, 0xFFFFFFFFu},  {true, 99, 0xFFFFFFFFu},
                          {true, 100, 0xFF102030u}, {true, -30, 0xFF102030u}, {false, 30, 0xFF102030u}};
    for (const Case& c : cases)
        EXPECT_EQ(PaletteQueries::CountdownColour(c.ready, c.frame, own).Argb, c.expected) << c.ready << " " << c.frame;

    ResetSettingsForTesting();
    InitializeSettings(LaunchArguments());
    const ::Veltor::Testing::MemoryFileSystem lines{
        {"countdown.ftl", "charge-countdown = { $player }: { $ability } { $time }\n"}};
    const std::vector<std::string> manifest = {"countdown.ftl"};
    Localization::Shared().Initialize("en", manifest, lines);
    {
        // The inner block destroys the world before the settings are reset below.
        TimersWorld t;
        ChargeTimer& timer = *t.manager->TimerFor("early");
        // Frame 30 lies past the change to white at 25, so getting the participant's own colour
        // shows that readiness is taken into account.
        const CountdownLine line = PaletteQueries::CountdownLineOf(timer, 30);
        EXPECT_EQ(line.Colour, t.w.viewer->CurrentColour()) << "not ready yet";
        EXPECT_EQ(line.Text, t.w.viewer->PlayerName() + ": " + timer.FirstText() + " " +
                                 PaletteQueries::CountdownTimeText(timer.Remaining(), t.World().Timestep()));
    }
    ResetSettingsForTesting();
}

TEST(PaletteQueriesTest, ProductionIconsComeInPaletteOrder) {
    EXPECT_TRUE(PaletteQueries::ProductionIcons(nullptr).empty());
    EXPECT_EQ(&PaletteQueries::NoIcons(), &PaletteQueries::NoIcons());
    ProductionPaletteWorld t;
    t.Start();
    SimEntity* factory = t.Make("factory", t.w.ally);
    t.Settle();
    std::vector<std::string> names;
    for (const EntityDescriptor* d : PaletteQueries::ProductionIcons(&factory->Get<ProductionQueue>()))
        names.push_back(d->Name());
    // The world defines "tank" before "jeep", so this is not the order of definition but that of
    // the palette order, 1 before 2.
    EXPECT_EQ(names, (std::vector<std::string>{"jeep", "tank"}));
    EXPECT_FALSE(PaletteQueries::QueueHasFinishedItem(factory->Get<ProductionQueue>()));
}

TEST(PaletteQueriesTest, AQueueHoldsAFinishedItemOnceAStructureWaitsForPlacement) {
    ProductionPaletteWorld t;
    // A finished structure stays in the queue until it is placed, which gives the query something
    // to find. The vehicle type lets the factory's own queue build it.
    auto wall = std::make_shared<ProducibleConfig>();
    wall->QueueTypes = {"vehicle"};
    wall->BuildDuration = 2;
    t.w.AddDescriptor("wall", {wall, std::make_shared<StructureConfig>()});
    t.Start();
    SimEntity* factory = t.Make("factory", t.w.ally);
    t.Settle();
    ProductionQueue& queue = factory->Get<ProductionQueue>();
    CommandRecord start =
        CommandRecord::CreateBasic(std::string(ProductionQueue::StartCommand), factory->shared_from_this(), false);
    start.SetTargetText("wall");
    start.SetExtraData(1);
    factory->DeliverCommand(start);
    // Shows that the command was accepted; with an empty queue the next check would pass for the
    // wrong reason.
    ASSERT_EQ(queue.QueuedItems().size(), 1U);
    EXPECT_FALSE(PaletteQueries::QueueHasFinishedItem(queue));
    for (int i = 0; i < 4; ++i) t.w.World().Tick();
    EXPECT_TRUE(PaletteQueries::QueueHasFinishedItem(queue));
}

TEST(PaletteQueriesTest, SlotKeysNamesKeysAndPointers) {
    // Slots count from 0 but key names from 1, so index 11 ends in 12.
    EXPECT_EQ(PaletteQueries::SlotKeyText("Slot", 0), "Slot1");
    EXPECT_EQ(PaletteQueries::SlotKeyText("", 11), "12");
    EXPECT_TRUE(PaletteQueries::NameMatches("tank", "tank"));
    EXPECT_FALSE(PaletteQueries::NameMatches("tank", "Tank"));

    KeyboardInput press;
    press.KeyCode = static_cast<Keycode>('q');
    press.Modifiers = ModifierKeys::Shift;
    const KeyChordRef plainQ([] { return KeyChord(static_cast<Keycode>('q'), ModifierKeys::None); });
    EXPECT_FALSE(PaletteQueries::KeyBindingMatches(std::nullopt, press)) << "an icon without a binding";
    EXPECT_FALSE(PaletteQueries::KeyBindingMatches(plainQ, press));
    EXPECT_TRUE(PaletteQueries::KeyBindingMatches(plainQ, PaletteQueries::WithoutFirstModifier(press)));

    const IntRect icon(10, 10, 20, 20);
    // The far edges are excluded: 20 pixels from 10 cover 10 to 29, so 29 is inside and 30 is not.
    EXPECT_TRUE(PaletteQueries::ContainsPointer(icon, Int2Pair(10, 29)));
    EXPECT_FALSE(PaletteQueries::ContainsPointer(icon, Int2Pair(30, 10)));
}

} // namespace PaletteQueriesTests
} // namespace Veltor::Common::Testing
