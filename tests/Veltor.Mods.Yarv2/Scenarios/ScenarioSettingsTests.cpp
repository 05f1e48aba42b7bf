/*
 * These tests pin how four groups of scenario settings are read from text values. Most tests build
 * a small map of keys and values, wrap it in a lookup and hand it to a group's Read, so the
 * process environment matters only in the test that sets it. Bad numbers and modes quietly become
 * a default or the nearest bound, while a bad reference track in an enabled first group throws.
 * The tests that need a usable track take it from a fixture, which writes the file before each
 * test body runs.
 */
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingText.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettings.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsB.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsC.h"
#include "Veltor.Mods.Yarv2/Scenarios/ScenarioSettingsD.h"
#include "TestSupport/Files/TempDirectory.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace Veltor::Yarv2 {
namespace ScenarioSettingsTests {

using Values = std::map<std::string, std::string, std::less<>>;

ScenarioSettingLookup Lookup(Values values) { return ScenarioSettingLookup::FromValues(std::move(values)); }

// The whole text has to match: eight digits, a dash and six digits, so "20260102-030405" passes
// and the same text with a prefix does not.
bool IsTimeStamp(const std::string& text) { return std::regex_match(text, std::regex("[0-9]{8}-[0-9]{6}")); }

// A group-1 lookup with a reference track that exists.
class FlightSettings : public ::testing::Test {
protected:
    // The temporary stream is destroyed at the end of the statement, so the row is written and the
    // file closed before a test body reads the path.
    FlightSettings() { std::ofstream(track_.string()) << "0,0,0,0,0,0,0,0,0,0\n"; }

    // Adds the two values the first group needs before it reads anything else. emplace leaves an
    // existing key alone, so a test that passes its own flag or track keeps it.
    Values With(Values values) const {
        values.emplace(ScenarioSettings::EnabledKey, "true");
        values.emplace(ScenarioSettings::ReferenceTrackKey, track_.string());
        return values;
    }

    ::Veltor::Testing::TempDirectory directory_;
    // Has to stay declared below directory_: members are initialized in declaration order, and
    // this initializer already uses the directory.
    std::filesystem::path track_ = directory_ / "track.csv";
};

TEST(ScenarioSettingsTest, DisabledGroupsKeepTheirDisabledForm) {
    const ScenarioSettingLookup nothing = Lookup({});
    const ScenarioSettings one = ScenarioSettings::Read(nothing);
    EXPECT_FALSE(one.Enabled);
    EXPECT_EQ(one.StepTickLimit, 900);
    EXPECT_EQ(one.RunName, "");
    // Comparing with an empty string also demands that the optional holds a value. A disabled
    // group carries "" here, while CreateEnabled leaves the optional empty.
    EXPECT_EQ(one.ReferenceTrackPath, std::string());
    const ScenarioSettingsB two = ScenarioSettingsB::Read(nothing);
    EXPECT_FALSE(two.Enabled);
    EXPECT_EQ(two.StepTickLimit, 300);
    const ScenarioSettingsC three = ScenarioSettingsC::Read(nothing);
    EXPECT_FALSE(three.Enabled);
    // The disabled third group has zeros, not the built-in 40, 250 and 20 that an enabled one
    // falls back to.
    EXPECT_EQ(three.Repetitions + three.ObserveTicks + three.CaseTickLimit + three.BatchSize, 0);
    EXPECT_TRUE(three.NameFilter.empty());
    EXPECT_FALSE(ScenarioSettingsD::Read(nothing).Enabled);

    // An enable flag that is not a boolean is off, and nothing else is read:
    // not even a broken reference track.
    for (const char* flag : {"1", "yes", "", "false", "truee"})
        EXPECT_FALSE(ScenarioSettings::Read(Lookup({{std::string(ScenarioSettings::EnabledKey), flag},
                                                    {std::string(ScenarioSettings::ReferenceTrackKey), "relative"}}))
                         .Enabled)
            << flag;
}

TEST_F(FlightSettings, TickLimitsAreClampedAndFallBackToTheirDefault) {
    // The first group's limit runs from 100 to 2500 with 900 as default. Outer blanks and a sign
    // are accepted, so " 42 " is read as 42 and then raised to 100. Text that is no int32 number
    // takes the default instead of a bound: 99999999999 gives 900, not 2500.
    const std::pair<const char*, int32_t> cases[] = {
        {"5000", 2500},       {"abc", 900}, {" 42 ", 100}, {"+700", 700}, {"-5", 100},
        {"99999999999", 900}, {"", 900},    {"1 2", 900},  {"0x10", 900},
    };
    for (const auto& [text, expected] : cases) {
        const ScenarioSettings settings =
            ScenarioSettings::Read(Lookup(With({{std::string(ScenarioSettings::StepTickLimitKey), text}})));
        EXPECT_TRUE(settings.Enabled);
        EXPECT_EQ(settings.StepTickLimit, expected) << text;
    }
    // The second group has its own lower bound, so 5 becomes 60. The flag "True" also shows that
    // letter case does not matter when a group is enabled.
    EXPECT_EQ(ScenarioSettingsB::Read(Lookup({{std::string(ScenarioSettingsB::EnabledKey), "True"},
                                              {std::string(ScenarioSettingsB::StepTickLimitKey), "5"}}))
                  .StepTickLimit,
              60);
}

TEST_F(FlightSettings, RunNamesKeepLettersDigitsDashAndUnderscoreUpToEighty) {
    const std::string hundred(100, 'a');
    // Characters outside the kept set are dropped, not replaced: "my run/1.two" loses its space,
    // slash and dot and closes up. Losing dots and slashes is also what turns "../../etc" into a
    // plain folder name.
    const std::pair<std::string, std::string> cases[] = {
        {"my run/1.two", "myrun1two"},   {"../../etc", "etc"}, {" a-b_c ", "a-b_c"},
        {"caf\xC3\xA9", "caf\xC3\xA9"}, // a letter beyond ASCII stays
        {hundred, std::string(80, 'a')},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ScenarioSettings::Read(Lookup(With({{std::string(ScenarioSettings::RunNameKey), text}}))).RunName,
                  expected);
        // The second and third groups need only their flag to be enabled; the reference track
        // belongs to the first group alone, hence the bare lookups without With.
        EXPECT_EQ(ScenarioSettingsB::Read(Lookup({{std::string(ScenarioSettingsB::EnabledKey), "true"},
                                                  {std::string(ScenarioSettingsB::RunNameKey), text}}))
                      .RunName,
                  expected);
        // The third group follows the other two: capped as well.
        EXPECT_EQ(ScenarioSettingsC::Read(Lookup({{std::string(ScenarioSettingsC::EnabledKey), "true"},
                                                  {std::string(ScenarioSettingsC::RunNameKey), text}}))
                      .RunName,
                  expected);
    }
    // Blank names and names of only removed characters take the time stamp
    // in every group, so no run writes into the shared results folder.
    for (const char* text : {"", "   ", "/. /"}) {
        // "/. /" is not blank, but nothing of it survives the filter, so the fallback has to be
        // decided after the characters are removed.
        EXPECT_TRUE(IsTimeStamp(
            ScenarioSettings::Read(Lookup(With({{std::string(ScenarioSettings::RunNameKey), text}}))).RunName));
        EXPECT_TRUE(IsTimeStamp(ScenarioSettingsC::Read(Lookup({{std::string(ScenarioSettingsC::EnabledKey), "true"},
                                                                {std::string(ScenarioSettingsC::RunNameKey), text}}))
                                    .RunName))
            << text;
    }
    // Here the name key is absent altogether, which has to end in the same time stamp as a blank
    // name.
    EXPECT_TRUE(
        IsTimeStamp(ScenarioSettingsB::Read(Lookup({{std::string(ScenarioSettingsB::EnabledKey), "true"}})).RunName));
}

TEST_F(FlightSettings, TheReferenceTrackMustBeAnExistingFileByAbsolutePath) {
    EXPECT_EQ(ScenarioSettings::Read(Lookup(With({}))).ReferenceTrackPath, track_.string());
    // A path that takes a detour is given in its plain form.
    const std::string detour = (directory_.Path() / "sub" / ".." / "track.csv").string();
    // The test creates no "sub" folder, so the detour can only be resolved on the text of the
    // path, before the file is looked for. Opening the raw path would fail on POSIX.
    EXPECT_EQ(ScenarioSettings::Read(Lookup({{std::string(ScenarioSettings::EnabledKey), "true"},
                                             {std::string(ScenarioSettings::ReferenceTrackKey), detour}}))
                  .ReferenceTrackPath,
              track_.string());

    // Blank and relative paths are errors in the setting itself, unlike the absolute paths further
    // down that name no usable file. The path is not trimmed either: with its leading space "
    // /tmp/x" counts as relative and is refused.
    for (const char* path : {"", "  ", "track.csv", "./track.csv", " /tmp/x"})
        EXPECT_THROW(ScenarioSettings::Read(Lookup({{std::string(ScenarioSettings::EnabledKey), "true"},
                                                    {std::string(ScenarioSettings::ReferenceTrackKey), path}})),
                     InvalidOperationError)
            << path;
    EXPECT_THROW(ScenarioSettings::Read(Lookup({{std::string(ScenarioSettings::EnabledKey), "true"}})),
                 InvalidOperationError);

    // Missing, a directory or a pipe: not a file that can be read without
    // waiting, so it is refused by name.
    const std::filesystem::path pipe = directory_ / "pipe";
    // Opening a pipe for reading blocks until a writer appears, so a Read that opened the path
    // before checking its type would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<std::filesystem::path> refused = {directory_ / "missing.csv", directory_.Path(), pipe};
    for (const std::filesystem::path& path : refused) {
        try {
            ScenarioSettings::Read(Lookup({{std::string(ScenarioSettings::EnabledKey), "true"},
                                           {std::string(ScenarioSettings::ReferenceTrackKey), path.string()}}));
            // Reached only when Read accepted the path. The try block replaces EXPECT_THROW
            // because the file name inside the error is checked too.
            ADD_FAILURE() << path;
        } catch (const FileNotFoundError& error) {
            // The error carries the normalized path, the same plain form that a successful read
            // returns.
            EXPECT_EQ(error.FileName(), path.lexically_normal().string());
        }
    }
}

TEST(ScenarioSettingsTest, CreateEnabledGivesTheBuiltInGroups) {
    // No lookup is involved, so the group is enabled without a reference track, which Read would
    // refuse, and its run name is the fixed built-in one instead of a time stamp.
    const ScenarioSettings one = ScenarioSettings::CreateEnabled();
    EXPECT_TRUE(one.Enabled);
    EXPECT_EQ(one.StepTickLimit, 900);
    EXPECT_EQ(one.RunName, ScenarioSettingText::BuiltInRunName);
    EXPECT_FALSE(one.ReferenceTrackPath.has_value());
    const ScenarioSettingsB two = ScenarioSettingsB::CreateEnabled(5000); // unclamped
    EXPECT_EQ(two.StepTickLimit, 5000);
    // The comparison is strict: a limit of 5000 is below 5001 but not below 5000.
    EXPECT_TRUE(two.LimitBelow(5001));
    EXPECT_FALSE(two.LimitBelow(5000));
    // The argument sets only the repetitions; the other three numbers keep their built-in values.
    const ScenarioSettingsC three = ScenarioSettingsC::CreateEnabled(7);
    EXPECT_EQ(three.Repetitions, 7);
    EXPECT_EQ(three.ObserveTicks, 40);
    EXPECT_EQ(three.CaseTickLimit, 250);
    EXPECT_EQ(three.BatchSize, 20);
    EXPECT_EQ(three.ConstOne(), 1);
}

TEST(ScenarioSettingsTest, SurveyNumbersAndNameFilter) {
    // One read covers each way a number can end up: 0 is raised to 1, 999 is lowered to 250, the
    // absent case limit becomes 250 and the unreadable batch size becomes 20.
    const ScenarioSettingsC settings = ScenarioSettingsC::Read(Lookup({
        {std::string(ScenarioSettingsC::EnabledKey), "true"},
        {std::string(ScenarioSettingsC::RepetitionsKey), "0"},
        {std::string(ScenarioSettingsC::ObserveTicksKey), "999"},
        {std::string(ScenarioSettingsC::BatchSizeKey), "x"},
        {std::string(ScenarioSettingsC::NameFilterKey), " Tank ,, ,JEEP , "},
    }));
    EXPECT_EQ(settings.Repetitions, 1);
    EXPECT_EQ(settings.ObserveTicks, 250);
    EXPECT_EQ(settings.CaseTickLimit, 250);
    EXPECT_EQ(settings.BatchSize, 20);
    // The filter is split at commas, then each part is trimmed and lowercased and blank parts are
    // dropped. " Tank ,, ,JEEP , " therefore leaves two names.
    EXPECT_EQ(settings.NameFilter, (ScenarioSettingsC::NameSet{"jeep", "tank"}));
    EXPECT_TRUE(ScenarioSettingsC::ParseNameFilter("").empty());
    EXPECT_TRUE(ScenarioSettingsC::ParseNameFilter(std::nullopt).empty());
}

TEST(ScenarioSettingsTest, MassSpawnRunsOnlyForTheAllowedCounts) {
    // This group has no separate flag: the count itself switches it on, and only when it is one of
    // the allowed values. 301 is not rounded to 300 but leaves the group disabled.
    const std::pair<const char*, bool> cases[] = {{"300", true},  {"1000", true}, {" 100 ", true}, {"600", true},
                                                  {"301", false}, {"0", false},   {"abc", false}};
    for (const auto& [count, enabled] : cases) {
        const ScenarioSettingsD settings =
            ScenarioSettingsD::Read(Lookup({{std::string(ScenarioSettingsD::CountKey), count}}));
        EXPECT_EQ(settings.Enabled, enabled) << count;
        EXPECT_EQ(settings.EntityType, enabled ? std::string(ScenarioSettingsD::BuiltInEntityType) : "") << count;
    }
    // Modes, the pause flag and the entity type ignore letter case, and the blanks around " pairs"
    // and the type are trimmed. The underscore in the type stays.
    const ScenarioSettingsD settings = ScenarioSettingsD::Read(Lookup({
        {std::string(ScenarioSettingsD::CountKey), "300"},
        {std::string(ScenarioSettingsD::OrderModeKey), " pairs"},
        {std::string(ScenarioSettingsD::CameraModeKey), "MAPCORNER"},
        {std::string(ScenarioSettingsD::PauseKey), "TRUE"},
        {std::string(ScenarioSettingsD::EntityTypeKey), "  Heavy_Tank "},
    }));
    EXPECT_EQ(settings.EntityCount, 300);
    EXPECT_EQ(settings.OrderMode, MassSpawnOrderMode::Pairs);
    EXPECT_EQ(settings.CameraMode, MassSpawnCameraMode::MapCorner);
    EXPECT_TRUE(settings.PauseAtEnd);
    EXPECT_EQ(settings.EntityType, "heavy_tank");
    // Only the count decides whether the group runs, so an unknown order mode falls back to None,
    // an absent camera mode to Entities, and "1" is no boolean and leaves the pause off.
    const ScenarioSettingsD fallback = ScenarioSettingsD::Read(Lookup({
        {std::string(ScenarioSettingsD::CountKey), "100"},
        {std::string(ScenarioSettingsD::OrderModeKey), "sideways"},
        {std::string(ScenarioSettingsD::PauseKey), "1"},
    }));
    EXPECT_EQ(fallback.OrderMode, MassSpawnOrderMode::None);
    EXPECT_EQ(fallback.CameraMode, MassSpawnCameraMode::Entities);
    EXPECT_FALSE(fallback.PauseAtEnd);
}

TEST(ScenarioSettingsTest, TheSmallHelpersOfTheImpactGroup) {
    EXPECT_EQ(ScenarioSettingsB::ConstSixteen(), 16);
    EXPECT_EQ(ScenarioSettingsB::ConstTwo(), 2);
    // The rows agree with b lying in 0 to 15 and a being at least 2 * (b + 1). For b = 15 that
    // needs 32, so 32 fits and 31 does not; 40 would be large enough for b = 16, but 16 is out of
    // range.
    const std::tuple<int32_t, int32_t, bool> fits[] = {{2, 0, true},    {1, 0, false},   {32, 15, true},
                                                       {40, 16, false}, {10, -1, false}, {31, 15, false}};
    for (const auto& [a, b, expected] : fits) EXPECT_EQ(ScenarioSettingsB::FitsPairs(a, b), expected) << a << "," << b;
    EXPECT_TRUE(ScenarioSettingsB::IsZero(0));
    EXPECT_FALSE(ScenarioSettings::IsZero(1));
}

TEST(ScenarioSettingsTest, TheProgramReadsItsSettingsFromThePrefixedEnvironment) {
    ::setenv("VELTOR_SCENARIO_IMPACTS", "true", 1);
    ::setenv("VELTOR_SCENARIO_IMPACTS_TICK_LIMIT", "77", 1);
    // Must be read before the variables are unset. 77 lies above the lower bound of 60 and differs
    // from the default of 300, so it can only come from the environment.
    const ScenarioSettingsB settings = ScenarioSettingsB::Read(ScenarioSettingLookup::Environment());
    ::unsetenv("VELTOR_SCENARIO_IMPACTS");
    ::unsetenv("VELTOR_SCENARIO_IMPACTS_TICK_LIMIT");
    EXPECT_TRUE(settings.Enabled);
    EXPECT_EQ(settings.StepTickLimit, 77);
    // The lookup is asked for the bare key and adds the prefix itself. With the variable unset the
    // answer is an empty optional, not an empty string.
    EXPECT_FALSE(ScenarioSettingLookup::Environment()("IMPACTS").has_value());
}

} // namespace ScenarioSettingsTests
} // namespace Veltor::Yarv2
