/*
 * Runs short Lua chunks against the DateTime, Utils, Facing, Colour, Lighting and UserInterface
 * tables and compares the answers with fixed numbers or with the C++ component behind the table.
 * Most tests do this through a TableWorld, which starts a rules world, sets its frame length and
 * then opens a script context over it. That order matters: rule configs go in before the start,
 * the timestep before the context, and the context is disposed before the world goes. The host
 * clock, the TZ variable and the widget root belong to the whole process, so tests that change
 * them put them back.
 */
#include "Veltor.Mods.Common/Scripting/Globals/ScriptColourGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptDateTimeGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptFacingGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptLabelGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptLightingGlobals.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptUtilityGlobals.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Session/MatchStartTime.h"
#include "Veltor.Game/Session/SessionGlobalSettings.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptValueConversions.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Services/ContainerWidget.h"
#include "Veltor.Game/Services/WidgetRoot.h"
#include "Veltor.Game/Support/Types/TypeRegistry.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenFlashEffect.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenFlashEffectConfig.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffect.h"
#include "Veltor.Mods.Common/Drawing/ScreenEffects/ScreenTintEffectConfig.h"
#include "Veltor.Mods.Common/Helpers/ClockText.h"
#include "Veltor.Mods.Common/Match/MatchDeadline.h"
#include "Veltor.Mods.Common/Match/MatchDeadlineConfig.h"
#include "Veltor.Mods.Common/Scripting/Globals/ScriptCellGlobals.h"
#include "Veltor.Mods.Common/UI/Displays/TextLabelControl.h"

#include "../../Helpers/RulesWorld.h"

#include "GlobalTableTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {
namespace ScriptDateTimeAndUtilityGlobalsTests {

// A world of 40 ms frames, with a time limit component when asked, and the
// date and time, utility, facing and colour tables over it.
struct TableWorld {
    explicit TableWorld(bool withDeadline, int32_t timestep = 40,
                        std::vector<std::shared_ptr<ComponentConfig>> worldConfigs = {}) {
        // Configs are listed before Start, so that the world entity it makes carries their
        // components; the deadline goes in ahead of the caller's own configs.
        if (withDeadline) rules.worldRuleConfigs.push_back(std::make_shared<MatchDeadlineConfig>());
        for (auto& config : worldConfigs) rules.worldRuleConfigs.push_back(std::move(config));
        rules.Start();
        // The timestep has to be set before the context is made, because making the date and time
        // table with a timestep below 1 throws.
        rules.World().SetTimestep(timestep);
        types.Add<ScriptDateTimeGlobals>();
        types.Add<ScriptUtilityGlobals>();
        types.Add<ScriptFacingGlobals>();
        types.Add<ScriptColourGlobals>();
        types.Add<ScriptLightingGlobals>();
        types.Add<ScriptLabelGlobals>();
        types.Add<ScriptCellGlobals>();
        context = std::make_unique<ScriptContext>(rules.World(), nullptr, types, std::vector<std::string>{},
                                                  GlobalTableTesting::QuietOptions());
    }
    ~TableWorld() {
        if (context) context->Dispose();
    }

    std::vector<ScriptValue> Run(const std::string& code) { return context->Runtime()->Run(code, "test"); }
    double Number(const std::string& code) { return Run("return " + code).at(0).AsNumber(); }
    std::string Text(const std::string& code) { return LuaRuntime::TextOf(Run("return " + code).at(0)); }
    std::string ErrorOf(const std::string& code) { return GlobalTableTesting::ErrorOf(*context, code); }
    // A script number is a double, and casting a negative one straight to uint32_t is undefined.
    // Going through int64_t keeps the low 32 bits either way: -16711936 and 4278255360 both give
    // 0xFF00FF00.
    uint32_t Colour(const std::string& code) { return static_cast<uint32_t>(static_cast<int64_t>(Number(code))); }

    Testing::RulesWorld rules;
    TypeRegistry types;
    // Declared last so that it is destroyed first: it was built over the world in rules and the
    // registry in types.
    std::unique_ptr<ScriptContext> context;
};

TEST(ScriptDateTimeGlobalsTest, TicksFollowTheTimestep) {
    TableWorld world(false);
    EXPECT_EQ(world.Number("DateTime.SecondsToTicks(1)"), 25);
    EXPECT_EQ(world.Number("DateTime.MinutesToTicks(1)"), 1500);
    world.rules.World().Tick();
    world.rules.World().Tick();
    EXPECT_EQ(world.Number("DateTime.CurrentFrame"), world.rules.World().FrameNumber());
}

TEST(ScriptDateTimeGlobalsTest, TimestepBelowOneIsAContentErrorNamingTheSpeed) {
    // Built by hand because TableWorld would set a timestep of 40. No script is run: the error has
    // to come from making the context.
    Testing::RulesWorld rules;
    rules.Start();
    TypeRegistry types;
    types.Add<ScriptDateTimeGlobals>();
    try {
        ScriptContext context(rules.World(), nullptr, types, {}, GlobalTableTesting::QuietOptions());
        ADD_FAILURE() << "a timestep of 0 was taken";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("timestep"), std::string::npos) << e.what();
    }
}

TEST(ScriptDateTimeGlobalsTest, TimeLimitIsTheEndFrameAndZeroClearsIt) {
    TableWorld world(true);
    while (world.rules.World().FrameNumber() < 50) world.rules.World().Tick();
    // Scripts set a duration but read back an end frame: at frame 50 a limit of 100 ends at 50 +
    // 100 = 150. Remaining is the distance to that end.
    world.Run("DateTime.TimeLimit = 100");
    EXPECT_EQ(world.Number("DateTime.TimeLimit"), 150);
    MatchDeadline& deadline = world.rules.World().WorldEntity()->Get<MatchDeadline>();
    EXPECT_EQ(deadline.Remaining(), 100);
    world.rules.World().Tick(); // counts down from the new end frame
    EXPECT_EQ(deadline.Remaining(), 99);
    EXPECT_EQ(world.Number("DateTime.TimeLimit"), 150);
    // Zero is a special case, not a duration of no frames: at frame 51 the sum would otherwise
    // read 51 + 0 = 51.
    world.Run("DateTime.TimeLimit = 0");
    EXPECT_EQ(world.Number("DateTime.TimeLimit"), 0);
    EXPECT_EQ(deadline.Limit(), 0);

    EXPECT_TRUE(world.Run("return DateTime.TimeLimitNotification").at(0).IsNil());
    world.Run("DateTime.TimeLimitNotification = 'hurry'");
    EXPECT_EQ(world.Text("DateTime.TimeLimitNotification"), "hurry");
    EXPECT_EQ(deadline.Notification(), std::optional<std::string>("hurry"));
}

TEST(ScriptDateTimeGlobalsTest, WithoutATimeLimitGettersReadNothingAndSettersRaise) {
    TableWorld world(false);
    // Reading without the component has an ordinary answer, 0 or nil; writing raises, because
    // there is no component to take the value.
    EXPECT_EQ(world.Number("DateTime.TimeLimit"), 0);
    EXPECT_TRUE(world.Run("return DateTime.TimeLimitNotification").at(0).IsNil());
    const std::string limit = world.ErrorOf("DateTime.TimeLimit = 10");
    const std::string notification = world.ErrorOf("DateTime.TimeLimitNotification = 'x'");
    EXPECT_NE(limit, "(no error)");
    EXPECT_NE(notification, "(no error)");
    EXPECT_NE(limit, notification) << "each setter says what it could not set";
}

// The date and time are the host's at the match's start, in its time zone,
// plus the match time since: no device clock takes part.
TEST(ScriptDateTimeGlobalsTest, LocalDateAndTimeAreTheMatchStartPlusTheMatchTime) {
    TableWorld world(false);
    // 2026-10-31 12:07:42 UTC on a host an hour east of UTC.
    world.rules.World().SetMatchStart(MatchStartTime{1793448462, 3600});
    EXPECT_EQ(world.Run("return DateTime.IsOctober31").at(0).AsBoolean(), true);
    EXPECT_EQ(world.Number("DateTime.LocalYear"), 2026);
    EXPECT_EQ(world.Number("DateTime.LocalMonth"), 10);
    EXPECT_EQ(world.Number("DateTime.LocalDay"), 31);
    EXPECT_EQ(world.Number("DateTime.LocalHour"), 13);
    EXPECT_EQ(world.Number("DateTime.LocalMinute"), 7);
    EXPECT_EQ(world.Number("DateTime.LocalSecond"), 42);
    // 25 frames of 40 ms are one second.
    const int32_t from = world.rules.World().FrameNumber();
    while (world.rules.World().FrameNumber() < from + 25) world.rules.World().Tick();
    EXPECT_EQ(world.Number("DateTime.LocalSecond"), 43);

    // A minute before midnight in UTC is past it an hour east.
    world.rules.World().SetMatchStart(MatchStartTime{1793491199 - 60, 3600});
    // The stamp is 23:58:59 UTC on 31 October, so an hour east it is 00:58:59 on 1 November. The
    // second already played does not carry it past hour 0.
    EXPECT_EQ(world.Run("return DateTime.IsOctober31").at(0).AsBoolean(), false);
    EXPECT_EQ(world.Number("DateTime.LocalMonth"), 11);
    EXPECT_EQ(world.Number("DateTime.LocalDay"), 1);
    EXPECT_EQ(world.Number("DateTime.LocalHour"), 0);
    // Before the epoch the fields still read from 0 up.
    world.rules.World().SetMatchStart(MatchStartTime{-86400 - 1, 0});
    // The match time of the 25 frames above counts here. The stamp alone is 23:59:59 on 30
    // December 1969, and the played second carries it to midnight, so dropping those ticks would
    // change the day and hour.
    EXPECT_EQ(world.Number("DateTime.LocalYear"), 1969);
    EXPECT_EQ(world.Number("DateTime.LocalMonth"), 12);
    EXPECT_EQ(world.Number("DateTime.LocalDay"), 31);
    EXPECT_EQ(world.Number("DateTime.LocalHour"), 0);
}

// What the host stamps: its clock, with the offset of its time zone.
TEST(ScriptDateTimeGlobalsTest, TheHostStampsItsClockAndTimeZoneIntoTheSetUp) {
    // The memory behind getenv may change with a later setenv, so the value is copied; after that
    // the pointer only tells whether TZ was set at all.
    const char* saved = std::getenv("TZ");
    const std::string savedZone = saved != nullptr ? saved : "";
    MatchStartTime::SetHostClockSource([] { return int64_t{1793448462}; });
    SessionGlobalSettings settings;
    setenv("TZ", "UTC0", 1);
    MatchStartTime::Stamp(settings);
    EXPECT_EQ(settings.StartTime, 1793448462);
    EXPECT_EQ(settings.StartUtcOffset, 0);
    // POSIX counts zone offsets westwards, so JST-9 lies nine hours east of UTC and the offset is
    // +32400 seconds. The second stamp must notice that the variable has changed.
    setenv("TZ", "JST-9", 1);
    MatchStartTime::Stamp(settings);
    EXPECT_EQ(settings.StartUtcOffset, 9 * 3600);
    // The set-up keeps both through its text.
    const SessionGlobalSettings read = SessionGlobalSettings::Deserialize(settings.Serialize().Node());
    EXPECT_EQ(read.StartTime, 1793448462);
    EXPECT_EQ(read.StartUtcOffset, 9 * 3600);
    MatchStartTime::SetHostClockSource({});
    if (saved != nullptr)
        setenv("TZ", savedZone.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library keeps its own record of the zone, so it has to read the restored TZ again.
    tzset();
}

TEST(ScriptUtilityGlobalsTest, MatchesStopWhereTheAnswerIsKnown) {
    TableWorld world(false);
    world.Run("calls = 0; function count(v) calls = calls + 1; return v end");
    // In Lua only false and nil count as no, so 1 and 2 are matches. {1, 2, false, 3} stops at its
    // third element and never passes 3 on. The last function returns no value for 2, which counts
    // as false and ends the walk after two calls.
    const struct {
        const char* code;
        bool result;
        int32_t calls;
    } cases[] = {
        {"Utils.AnyMatch({}, count)", false, 0},
        {"Utils.AllMatch({}, count)", true, 0},
        {"Utils.AnyMatch({false, 1, 2}, count)", true, 2},
        {"Utils.AllMatch({1, 2, false, 3}, count)", false, 3},
        {"Utils.AllMatch({1, 2, 3}, function(v) calls = calls + 1; if v == 2 then return end return true end)", false,
         2},
    };
    for (const auto& c : cases) {
        world.Run("calls = 0");
        EXPECT_EQ(world.Run(std::string("return ") + c.code).at(0).AsBoolean(), c.result) << c.code;
        EXPECT_EQ(world.Number("calls"), c.calls) << c.code;
    }
    world.Run("seen = {}; Utils.ForEach({3, 4}, function(v) seen[#seen + 1] = v end)");
    EXPECT_EQ(world.Number("#seen"), 2);
    EXPECT_NE(world.ErrorOf("Utils.ForEach(nil, count)"), "(no error)");
    EXPECT_NE(world.ErrorOf("Utils.ForEach({1}, nil)"), "(no error)");
    EXPECT_NE(world.ErrorOf("Utils.ForEach({1}, function() error('inner') end)").find("inner"), std::string::npos);
}

TEST(ScriptUtilityGlobalsTest, TablesAreBuiltWithoutHoles) {
    TableWorld world(false);
    // In low the bare 'c' takes index 1, so the whole-number keys are -7, 0 and 1. The keys -0.5
    // and y are not indexes and must stay out of the results.
    world.Run("t = {10, 20, 30}; low = {[-7] = 'a', [0] = 'b', [-0.5] = 'x', y = 'z', 'c'}");
    const struct {
        const char* code;
        const char* joined;
    } cases[] = {
        {"Utils.Where({1, 2, 3, 4}, function(v) return v % 2 == 0 end)", "2,4"},
        {"Utils.FirstN(2, {5, 6, 7})", "5,6"},
        {"Utils.FirstN(9, {5, 6})", "5,6"},
        {"Utils.FromIndex(t, 1)", "10,20,30"},
        {"Utils.FromIndex(t, 3)", "30"},
        {"Utils.FromIndex(t, 4)", ""},
        // Indexes below 1 count too, in order; a start far below costs no
        // walk over the empty indexes in between.
        {"Utils.FromIndex(low, -7)", "a,b,c"},
        {"Utils.FromIndex(low, -6)", "b,c"},
        {"Utils.FromIndex(low, -2147483648)", "a,b,c"},
        {"Utils.FromIndex(t, -2147483648)", "10,20,30"},
        {"Utils.Concat({1, 2}, {3})", "1,2,3"},
    };
    // table.concat starts at index 1 and raises on a nil, so the results must be numbered afresh:
    // FromIndex(low, -6) passes over 'a' and puts 'b' at 1 and 'c' at 2.
    for (const auto& c : cases)
        EXPECT_EQ(world.Text(std::string("table.concat(") + c.code + ", ',')"), c.joined) << c.code;
}

TEST(ScriptUtilityGlobalsTest, RandomChoicesDrawFromTheSharedRandom) {
    TableWorld world(false);
    // A twin world starts its shared random alike and makes the reference
    // draws.
    TableWorld twin(false);
    MtRandom& reference = twin.rules.World().SharedRandom();
    // A range of one value, or one whose high end is below its low end, gives the low end without
    // a draw. Otherwise the next call would not line up with the reference's first draw.
    EXPECT_EQ(world.Number("Utils.RandomInteger(5, 5)"), 5);
    EXPECT_EQ(world.Number("Utils.RandomInteger(9, 2)"), 9);
    EXPECT_EQ(world.Number("Utils.RandomInteger(3, 10)"), reference.Next(3, 10)) << "nothing drawn before";
    // The unsigned cast keeps the remainder between 0 and 2 even for a negative draw: -1 becomes
    // 4294967295, and that % 3 is 0. Remainders 0, 1 and 2 pick 4, 5 and 6.
    const int32_t index = static_cast<int32_t>(static_cast<uint32_t>(reference.Next()) % 3);
    EXPECT_EQ(world.Number("Utils.RandomElement({4, 5, 6})"), 4 + index);

    EXPECT_EQ(world.Number("#Utils.Shuffle({1, 2, 3, 4, 5})"), 5);
    EXPECT_EQ(world.Number("(function() local s = 0; for _, v in ipairs(Utils.Shuffle({1, 2, 3, 4, 5})) do s = s + v "
                           "end return s end)()"),
              15);
    EXPECT_NE(world.ErrorOf("Utils.RandomElement({})"), "(no error)");
}

TEST(ScriptUtilityGlobalsTest, FilterByFlagAddsTheNeighbours) {
    TableWorld world(false);
    // With true the eight cells around are added, 1 + 8 = 9; with false the four that share a
    // side, 1 + 4 = 5. Two cells side by side give 5 + 5 = 10 less the 2 they have in common, so
    // duplicates are listed once.
    EXPECT_EQ(world.Number("#Utils.FilterByFlag({Cell.New(3, 3)}, true)"), 9);
    EXPECT_EQ(world.Number("#Utils.FilterByFlag({Cell.New(3, 3)}, false)"), 5);
    EXPECT_EQ(world.Number("#Utils.FilterByFlag({Cell.New(3, 3), Cell.New(4, 3)}, false)"), 8);
}

TEST(ScriptUtilityGlobalsTest, FormatTicksRoundsFortyMillisecondTicksUpToSeconds) {
    // A 20 ms world shows the difference: 26 ticks of 40 ms are 1040 ms and round up to 2 seconds,
    // while at 20 ms they would be 520 ms and give 1.
    TableWorld world(false, 20); // the match's own speed does not count
    const struct {
        int32_t ticks;
        int32_t seconds;
    } cases[] = {{0, 0}, {1, 1}, {25, 1}, {26, 2}, {1500, 60}, {1501, 61}};
    for (const auto& c : cases)
        EXPECT_EQ(world.Text("Utils.FormatTicks(" + std::to_string(c.ticks) + ", true)"),
                  FormatClockText(c.seconds, true))
            << c.ticks;
}

TEST(ScriptFacingGlobalsTest, FacingsAreEighthsOfATurnAndUnitsWrap) {
    TableWorld world(false);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(world.Number("Facing.Facing" + std::to_string(i * 128) + ".Angle"), i * 128);
    // Angles wrap into 0 to 1023, negative ones too: -128 + 1024 = 896. The smallest int32 is a
    // multiple of 1024 and so gives 0.
    const struct {
        int32_t units;
        int32_t angle;
    } cases[] = {{1024, 0}, {-128, 896}, {1025, 1}, {-2147483647 - 1, 0}, {2147483647, 1023}};
    for (const auto& c : cases)
        EXPECT_EQ(world.Number("Facing.FromUnits(" + std::to_string(c.units) + ").Angle"), c.angle) << c.units;
}

TEST(ScriptColourGlobalsTest, ChannelsAreClampedAndHexParses) {
    TableWorld world(false);
    // The arguments run red, green, blue, alpha, while the result packs alpha highest: 300 clamps
    // to FF, -5 to 00, 128 is 80 and 999 clamps to FF.
    EXPECT_EQ(world.Colour("Colour.FromArgbBytes(300, -5, 128, 999)"), 0xFFFF0080u);
    EXPECT_EQ(world.Colour("Colour.FromChannelFloats(255, 0, 999)"), 0xFFFF00FFu);
    // Eight digits are read as RRGGBBAA, so the last pair, 78, moves to the top byte; six digits
    // get FF there and come out opaque.
    EXPECT_EQ(world.Colour("Colour.FromHex('12345678')"), 0x78123456u);
    EXPECT_EQ(world.Colour("Colour.FromHex('A0B0C0')"), 0xFFA0B0C0u);
    for (const char* bad : {"'nonsense'", "''", "'12345'", "nil"})
        EXPECT_NE(world.ErrorOf(std::string("return Colour.FromHex(") + bad + ")"), "(no error)") << bad;
}

TEST(ScriptColourGlobalsTest, NamedColoursMatchTheTable) {
    TableWorld world(false);
    const auto& named = ScriptColourGlobals::NamedColours;
    ASSERT_EQ(named.size(), 36u);
    EXPECT_EQ(named.back().first, "White");
    for (const auto& [name, argb] : named) EXPECT_EQ(world.Colour("Colour." + std::string(name)), argb) << name;
    EXPECT_EQ(world.Colour("Colour.Aqua"), world.Colour("Colour.Cyan"));
    EXPECT_EQ(world.Colour("Colour.Fuchsia"), world.Colour("Colour.Magenta"));
    // The loop takes its expected values from the table itself; this literal checks one entry
    // independently of it.
    EXPECT_EQ(world.Colour("Colour.SkyBlue"), 0xFF87CEEBu);
}

std::shared_ptr<ScreenFlashEffectConfig> FlashNamed(const std::string& key, int32_t duration) {
    auto config = std::make_shared<ScreenFlashEffectConfig>();
    config->FlashKey = key;
    config->FlashDuration = duration;
    return config;
}

TEST(ScriptLightingGlobalsTest, FlashStartsEveryFlashOfTheName) {
    TableWorld world(false, 40, {FlashNamed("red", 20), FlashNamed("blue", 30), FlashNamed("red", 8)});
    std::vector<ScreenFlashEffect*> flashes;
    for (ScreenFlashEffect& flash : world.rules.World().WorldEntity()->All<ScreenFlashEffect>())
        flashes.push_back(&flash);
    ASSERT_EQ(flashes.size(), 3u);
    // Without a duration each red flash uses its own, 20 and 8. An explicit 5 then overrides the
    // 30 that the blue config asks for.
    world.Run("Lighting.Flash('red')");
    EXPECT_EQ(flashes[0]->Remaining(), 20);
    EXPECT_EQ(flashes[1]->Remaining(), 0);
    EXPECT_EQ(flashes[2]->Remaining(), 8);
    world.Run("Lighting.Flash('blue', 5)");
    EXPECT_EQ(flashes[1]->Remaining(), 5);
    // A name that no flash has is no error and starts nothing. 'Red' is such a name, so flash 0
    // keeps its 20 instead of dropping to 5.
    EXPECT_EQ(world.ErrorOf("Lighting.Flash('green', 5)"), "(no error)");
    EXPECT_EQ(world.ErrorOf("Lighting.Flash('Red', 5)"), "(no error)");
    EXPECT_EQ(flashes[0]->Remaining(), 20) << "names match exactly";
}

TEST(ScriptLightingGlobalsTest, TintFactorsReadBackAsSingleFloats) {
    auto tint = std::make_shared<ScreenTintEffectConfig>();
    TableWorld world(false, 40, {tint});
    for (const char* factor : {"Red", "Green", "Blue", "Ambient"}) {
        world.Run(std::string("Lighting.") + factor + " = 0.5");
        EXPECT_EQ(world.Number(std::string("Lighting.") + factor), 0.5) << factor;
        // 0.5 is exact in a float, but 0.1 is not: stored as a float and widened again it is about
        // 0.100000001, so the expected value has to be 0.1f and not 0.1.
        world.Run(std::string("Lighting.") + factor + " = 0.1");
        EXPECT_EQ(world.Number(std::string("Lighting.") + factor), static_cast<double>(0.1f)) << factor;
    }
    const auto& effect = world.rules.World().WorldEntity()->Get<ScreenTintEffect>();
    EXPECT_EQ(effect.TintFactor(ScreenTintControl::Factor::Green), 0.1f);
}

TEST(ScriptLightingGlobalsTest, WithoutATintEveryFactorReadsOne) {
    TableWorld world(false);
    for (const char* factor : {"Red", "Green", "Blue", "Ambient"}) {
        // Unlike the time limit, a factor with no effect to take it raises nothing: the 0.25 is
        // dropped and 1 is read.
        world.Run(std::string("Lighting.") + factor + " = 0.25");
        EXPECT_EQ(world.Number(std::string("Lighting.") + factor), 1.0) << factor;
    }
}

TEST(ScriptLabelGlobalsTest, SetTextReplacesTheLabelsTextAndColour) {
    // The widget root is one object for the whole process, so it is emptied here and again at the
    // end to keep the tests apart.
    WidgetRoot::Instance().Reset();
    TableWorld world(false);
    // The widgets are looked up when SetText is called, not when the context is made: the same
    // context fails twice and then works once the panel and the label are there.
    EXPECT_NE(world.ErrorOf("UserInterface.SetText('x')"), "(no error)") << "no panel";
    auto panel = std::make_shared<ContainerWidget>();
    panel->Id = std::string(ScriptLabelGlobals::PanelId);
    WidgetRoot::Instance().Root().AddChild(panel);
    EXPECT_NE(world.ErrorOf("UserInterface.SetText('x')"), "(no error)") << "no label";
    auto label = std::make_shared<TextLabelControl>();
    label->Id = std::string(ScriptLabelGlobals::LabelId);
    panel->AddChild(label);

    // The colour is a signed 32-bit ARGB number: -16711936 has the bits 0xFF00FF00, opaque green.
    world.Run("UserInterface.SetText('Hold the bridge', -16711936)");
    ASSERT_TRUE(label->TextSource && label->TextColourSource);
    EXPECT_EQ(label->TextSource(), std::optional<std::string>("Hold the bridge"));
    EXPECT_EQ(label->TextColourSource(), ArgbColor(0xFF00FF00u));
    world.Run("UserInterface.SetText('Done')");
    EXPECT_EQ(label->TextSource(), std::optional<std::string>("Done"));
    EXPECT_EQ(label->TextColourSource(), ArgbColor(0xFFFFFFFFu)) << "opaque white without a colour";
    WidgetRoot::Instance().Reset();
}

} // namespace ScriptDateTimeAndUtilityGlobalsTests
} // namespace Veltor::Common
